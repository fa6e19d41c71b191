/*
 * Passes each character that CHARACTERS lists, glyphK, first to LiquidCrystal's and then to
 * FlashReadingLcd's createChar.
 */
#include "lcd.h"
#include "characters.h"

#define LIQUID_CRYSTAL(k) liquidCrystal.createChar(k, glyph##k);
#define FLASH_READING(k) flashReading.createChar(k, glyph##k);

void load_classes(void)
{
    LiquidCrystal liquidCrystal;
    FlashReadingLcd flashReading;
    CHARACTERS(LIQUID_CRYSTAL)
    CHARACTERS(FLASH_READING)
}
