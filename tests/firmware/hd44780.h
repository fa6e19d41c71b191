/* A small 4-bit HD44780 driver for an ATmega328P, wired as LiquidCrystal's
 * examples wire an Arduino Uno: RS to pin 12 (PB4), E to pin 11 (PB3), D4 to
 * D7 to pins 5, 4, 3 and 2 (PD5 to PD2), R/W to ground. */
#ifndef FIRMWARE_HD44780_H
#define FIRMWARE_HD44780_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

void lcd_init(void);
/* Character `location` (0 to 7) from eight rows in RAM, as createChar() takes them. */
void lcd_create_char(uint8_t location, uint8_t charmap[]);
/* The same from eight rows in flash, read with pgm_read_byte. */
void lcd_create_char_P(uint8_t location, const uint8_t *charmap);
/* Every byte of the character memory set to `value`. */
void lcd_fill_characters(uint8_t value);
/* Pin 13's LED (PB5) on and off: the display now holds what is to be seen. */
void lcd_shown(void);

#ifdef __cplusplus
}
#endif

#endif
