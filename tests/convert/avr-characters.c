/* The header in a program for an ATmega328P: the arrays reach a port, so
   that the compiler keeps them; with FLASH defined (a header made with
   --flash) they are read from flash. */
#include "characters.h"

#include <avr/io.h>
#include <avr/pgmspace.h>

int main(void)
{
    const uint8_t *characters[8] = {pixkor0, pixkor1, pixkor2, pixkor3, pixkor4, pixkor5, pixkor6, pixkor7};
    uint8_t character, row;
    DDRB = 0xFF;
    for (character = 0; character < 8; ++character)
        for (row = 0; row < 8; ++row)
#ifdef FLASH
            PORTB = pgm_read_byte(&characters[character][row]);
#else
            PORTB = characters[character][row];
#endif
    return 0;
}
