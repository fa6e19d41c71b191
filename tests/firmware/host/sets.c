/*
 * Loads table balken and then pfeile, character i from table[i], each table starting again at
 * location 0.
 */
#include "characters.h"
#include "sets.h"
#include "lcd.h"

void load_sets(void)
{
    Lcd_HandleTypeDef handle = {0};
    uint8_t i;
    for (i = 0; i < sizeof balken / sizeof balken[0]; ++i)
        Lcd_define_char(&handle, i, balken[i]);
    for (i = 0; i < sizeof pfeile / sizeof pfeile[0]; ++i)
        Lcd_define_char(&handle, i, pfeile[i]);
}
