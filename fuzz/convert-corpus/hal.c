/*
 * Sample C input for the C reader: disabled, short, cast, separated and unrelated arrays, plus
 * upload calls.
 */
#include "lcd.h"
#if 0
uint8_t old[8] = {1, 2, 3, 4, 5, 6, 7, 8};
#endif
static uint8_t arrow[8] = {0x04, 0x0E, 0x15, 0x04, 0x04, 0x04, 0x04};
uint8_t bars[2][8] = {{1, 1, 1, 1, 1, 1, 1, 1}, {(uint8_t)3U, 3, 3, 3, 3, 3, 3, 0b1'1}};
int notes[8] = {262, 294, 330, 349, 392, 440, 494, 523};
void init(void) { Lcd_define_char(&lcd, 5, arrow); hd44780_upload_character(&h, 2, bars[0]); }
