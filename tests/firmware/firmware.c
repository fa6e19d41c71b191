/* A firmware that loads the characters of a header made by pixkor-convert
 * into the display, as a firmware does, and shows them (lcd_shown) each time
 * the display holds a whole lot; then it stops.
 *
 * Built with -DCHARACTERS_HEADER="file" and one of
 *   -D'CHARACTERS(X)=X(0) X(2) ...'  the arrays NAME0, NAME2, ... of one file,
 *                                    with -DNAME=their name
 *   -D'SETS(X)=X(first) X(second)'   the tables of several files, each loaded
 *                                    in a loop, character i from table[i]
 * and -DFLASH when the arrays are in flash. */
#include <avr/interrupt.h>
#include <avr/sleep.h>
#include <stdint.h>

#include "hd44780.h"
#include CHARACTERS_HEADER

#ifdef FLASH
#define CREATE_CHAR lcd_create_char_P
#else
#define CREATE_CHAR lcd_create_char
#endif

#define JOIN(name, k) name##k
#define ARRAY(name, k) JOIN(name, k)
#define LOAD_CHARACTER(k) CREATE_CHAR(k, ARRAY(NAME, k));
#define LOAD_SET(table)                                              \
    lcd_fill_characters(0xFF);                                       \
    for (i = 0; i < sizeof table / sizeof table[0]; ++i)            \
        CREATE_CHAR(i, table[i]);                                    \
    lcd_shown();

int main(void)
{
    lcd_init();
#ifdef CHARACTERS
    lcd_fill_characters(0xFF);
    CHARACTERS(LOAD_CHARACTER)
    lcd_shown();
#endif
#ifdef SETS
    {
        uint8_t i;
        SETS(LOAD_SET)
    }
#endif
    cli();
    sleep_cpu();
    return 0;
}
