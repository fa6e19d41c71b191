/*
 * Stands in for the Arduino display classes: constructors ignore their pins and address, setup
 * calls lcd_init, and createChar hands the glyph to the hd44780 routines.
 */
#include "displays.h"

#include "hd44780.h"

LiquidCrystal::LiquidCrystal(uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
void LiquidCrystal::begin(uint8_t, uint8_t) { lcd_init(); }
void LiquidCrystal::createChar(uint8_t location, uint8_t charmap[]) { lcd_create_char(location, charmap); }

LiquidCrystal_I2C::LiquidCrystal_I2C(uint8_t, uint8_t, uint8_t) {}
void LiquidCrystal_I2C::init() { lcd_init(); }
void LiquidCrystal_I2C::createChar(uint8_t location, uint8_t charmap[]) { lcd_create_char(location, charmap); }

void FlashReadingLcd::createChar(uint8_t location, uint8_t charmap[]) { lcd_create_char(location, charmap); }
// A const array takes the same lcd_create_char_P path as createChar_P, while a non-const one goes
// to lcd_create_char.
void FlashReadingLcd::createChar(uint8_t location, const uint8_t charmap[]) { lcd_create_char_P(location, charmap); }
void FlashReadingLcd::createChar_P(uint8_t location, const uint8_t *charmap) { lcd_create_char_P(location, charmap); }
