#include "lcd.h"

void LiquidCrystal::createChar(uint8_t location, uint8_t charmap[])
{
    lcd_record("LiquidCrystal::createChar", location, charmap);
}

void FlashReadingLcd::createChar(uint8_t location, uint8_t charmap[])
{
    lcd_record("FlashReadingLcd::createChar(uint8_t, uint8_t[])", location, charmap);
}

void FlashReadingLcd::createChar(uint8_t location, const uint8_t charmap[])
{
    lcd_record("FlashReadingLcd::createChar(uint8_t, const uint8_t[])", location, charmap);
}
