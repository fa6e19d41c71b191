/* HD44780 characters made by pixkor-convert: arrays in the flash of an AVR, for
 * createChar_P(n, NAME) and the const (flash) overloads of libraries. */
#ifndef PIXKOR_PIXKOR_7D4882F4_H
#define PIXKOR_PIXKOR_7D4882F4_H

#include <stdint.h>
#include <avr/pgmspace.h>

#ifndef PIXKOR_UNUSED
#if defined(__GNUC__) || defined(__clang__)
#define PIXKOR_UNUSED __attribute__((unused))
#else
#define PIXKOR_UNUSED
#endif
#endif

/* pixkor1:
 *   ..#..
 *   .###.
 *   #.#.#
 *   ..#..
 *   ..#..
 *   ..#..
 *   ..#..
 *   .....
 */
static const PIXKOR_UNUSED uint8_t pixkor1[8] PROGMEM = {0b00100, 0b01110, 0b10101, 0b00100, 0b00100, 0b00100, 0b00100, 0b00000};

/* pixkor6:
 *   .....
 *   ..#..
 *   ..#..
 *   ..#..
 *   ..#..
 *   #.#.#
 *   .###.
 *   ..#..
 */
static const PIXKOR_UNUSED uint8_t pixkor6[8] PROGMEM = {0b00000, 0b00100, 0b00100, 0b00100, 0b00100, 0b10101, 0b01110, 0b00100};

#endif /* PIXKOR_PIXKOR_7D4882F4_H */
