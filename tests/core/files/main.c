/* Thermometer on a 16x2 HD44780 display, ATmega328P at 16 MHz. */
#include <avr/io.h>
#include <util/delay.h>

#include "lcd.h"
#include "zeichen.h"

static void show_temperature(int tenths)
{
    lcd_goto(0, 0);
    lcd_print_number(tenths / 10);
    lcd_putc('.');
    lcd_print_number(tenths % 10);
    lcd_putc(0); /* the degree sign, character 0 */
    lcd_putc('C');
}

int main(void)
{
    lcd_init();
    lcd_define_char(0, pixkor0);
    lcd_define_char(2, pixkor2);
    lcd_define_char(7, pixkor7);
    for (;;) {
        show_temperature(adc_read_temperature());
        _delay_ms(500);
    }
}
