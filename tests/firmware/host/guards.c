/* Headers of pixkor-convert in one unit with a firmware's own lcd.h (guard
 * LCD_H) and with each other: lcd-characters.h (--name lcd), pfeile.h and
 * zeichen.h (both with the default name, characters 0, 1, 3 and 2, 5),
 * sets.h (several files). LCD(X), PFEILE(X) and ZEICHEN(X) list the
 * characters. */
#include "lcd.h"
#include "lcd-characters.h"
#include "pfeile.h"
#include "zeichen.h"
#include "sets.h"

#define LOAD_LCD(k) Lcd_define_char(&handle, k, lcd##k);
#define LOAD_PIXKOR(k) Lcd_define_char(&handle, k, pixkor##k);

int main(void)
{
    Lcd_HandleTypeDef handle = {0};
    LCD(LOAD_LCD)
    PFEILE(LOAD_PIXKOR)
    ZEICHEN(LOAD_PIXKOR)
    Lcd_define_char(&handle, 0, balken[0]);
    return 0;
}
