#include "hd44780.h"

#include <avr/io.h>
#include <avr/pgmspace.h>
#include <util/delay.h>

#define RS PB4
#define E PB3
#define LED PB5
/* PORTD's bits for D4, D5, D6 and D7. */
static const uint8_t data_bit[4] = {PD5, PD4, PD3, PD2};

enum { SET_CGRAM_ADDRESS = 0x40 };

/* The display reads D4 to D7 while E is high. */
static void write_nibble(uint8_t nibble)
{
    uint8_t i;
    for (i = 0; i < 4; ++i) {
        if (nibble & (1 << i))
            PORTD |= 1 << data_bit[i];
        else
            PORTD &= ~(1 << data_bit[i]);
    }
    PORTB |= 1 << E;
    _delay_us(1);
    PORTB &= ~(1 << E);
    _delay_us(1);
}

/* A command (rs 0) or a data byte (rs 1), then the 37 us the display needs. */
static void send(uint8_t value, uint8_t rs)
{
    if (rs)
        PORTB |= 1 << RS;
    else
        PORTB &= ~(1 << RS);
    write_nibble(value >> 4);
    write_nibble(value & 0x0F);
    _delay_us(50);
}

void lcd_init(void)
{
    uint8_t i;
    DDRB |= (1 << RS) | (1 << E) | (1 << LED);
    for (i = 0; i < 4; ++i)
        DDRD |= 1 << data_bit[i];
    _delay_ms(50);
    /* Into 4-bit mode from whatever mode the display is in (data sheet, figure 24). */
    PORTB &= ~(1 << RS);
    write_nibble(0x3);
    _delay_us(4500);
    write_nibble(0x3);
    _delay_us(150);
    write_nibble(0x3);
    _delay_us(150);
    write_nibble(0x2);
    _delay_us(50);
    send(0x28, 0); /* 4 bits, 2 lines, 5x8 dots */
    send(0x0C, 0); /* display on, no cursor */
    send(0x06, 0); /* the address counts up */
}

void lcd_create_char(uint8_t location, uint8_t charmap[])
{
    uint8_t row;
    send(SET_CGRAM_ADDRESS | (location & 7) << 3, 0);
    for (row = 0; row < 8; ++row)
        send(charmap[row], 1);
}

void lcd_create_char_P(uint8_t location, const uint8_t *charmap)
{
    uint8_t row;
    send(SET_CGRAM_ADDRESS | (location & 7) << 3, 0);
    for (row = 0; row < 8; ++row)
        send(pgm_read_byte(charmap + row), 1);
}

void lcd_fill_characters(uint8_t value)
{
    uint8_t location, row;
    for (location = 0; location < 8; ++location) {
        send(SET_CGRAM_ADDRESS | location << 3, 0);
        for (row = 0; row < 8; ++row)
            send(value, 1);
    }
}

void lcd_shown(void)
{
    PORTB |= 1 << LED;
    PORTB &= ~(1 << LED);
}
