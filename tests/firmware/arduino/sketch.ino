// A sketch that loads the characters of pixkor-convert's headers through
// each display library: the RAM arrays (characters.h, arrays glyphK) with
// createChar, the flash arrays (flash-characters.h, arrays flashglyphK) with
// the flash-reading overload and createChar_P; then the sets of sets.cpp.
// Each time the display holds a whole lot, lcd_shown() lets the simulator
// look; loop() stops the simulation. CHARACTERS(X) lists the characters.
#include <avr/sleep.h>

#include "characters.h"
#include "flash-characters.h"
#include "displays.h"
#include "hd44780.h"

void loadSets(LiquidCrystal &display);

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);
LiquidCrystal_I2C lcdI2c(0x27, 16, 2);
FlashReadingLcd flashLcd;

#define LIQUID_CRYSTAL(k) lcd.createChar(k, glyph##k);
#define LIQUID_CRYSTAL_I2C(k) lcdI2c.createChar(k, glyph##k);
#define FLASH_READING_FROM_RAM(k) flashLcd.createChar(k, glyph##k);
#define FLASH_READING_FROM_FLASH(k) flashLcd.createChar(k, flashglyph##k);
#define FLASH_READING_P(k) flashLcd.createChar_P(k, flashglyph##k);
#define SHOW(load)               \
    lcd_fill_characters(0xFF);   \
    CHARACTERS(load)             \
    lcd_shown();

void setup() {
    lcd.begin(16, 2);
    SHOW(LIQUID_CRYSTAL)
    lcdI2c.init();
    SHOW(LIQUID_CRYSTAL_I2C)
    SHOW(FLASH_READING_FROM_RAM)
    SHOW(FLASH_READING_FROM_FLASH)
    SHOW(FLASH_READING_P)
    loadSets(lcd);
}

void loop() {
    cli();
    sleep_cpu();
}
