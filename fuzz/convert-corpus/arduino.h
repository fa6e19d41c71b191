/* HD44780 characters made by pixkor-convert: arrays in RAM, for createChar(n, NAME)
 * and every function that takes uint8_t[] or const uint8_t *. */
#ifndef PIXKOR_PIXKOR_8193D6D3_H
#define PIXKOR_PIXKOR_8193D6D3_H

#include <stdint.h>

#ifndef PIXKOR_UNUSED
#if defined(__GNUC__) || defined(__clang__)
#define PIXKOR_UNUSED __attribute__((unused))
#else
#define PIXKOR_UNUSED
#endif
#endif

/* Arduino's binary constants, for a unit without Arduino.h. */
#ifndef B00000
#define B00000 0
#endif
#ifndef B00001
#define B00001 1
#endif
#ifndef B00010
#define B00010 2
#endif
#ifndef B00100
#define B00100 4
#endif
#ifndef B01000
#define B01000 8
#endif
#ifndef B01010
#define B01010 10
#endif
#ifndef B01110
#define B01110 14
#endif
#ifndef B10000
#define B10000 16
#endif
#ifndef B10001
#define B10001 17
#endif
#ifndef B10101
#define B10101 21
#endif
#ifndef B11111
#define B11111 31
#endif

/* pixkor0:
 *   .....
 *   .#.#.
 *   #####
 *   #####
 *   .###.
 *   ..#..
 *   .....
 *   .....
 */
static PIXKOR_UNUSED uint8_t pixkor0[8] = {B00000, B01010, B11111, B11111, B01110, B00100, B00000, B00000};

/* pixkor2:
 *   #....
 *   .#...
 *   ..#..
 *   ...#.
 *   ....#
 *   .....
 *   #####
 *   #.#.#
 */
static PIXKOR_UNUSED uint8_t pixkor2[8] = {B10000, B01000, B00100, B00010, B00001, B00000, B11111, B10101};

/* pixkor7:
 *   #####
 *   #...#
 *   #...#
 *   #...#
 *   #...#
 *   #...#
 *   #...#
 *   #####
 */
static PIXKOR_UNUSED uint8_t pixkor7[8] = {B11111, B10001, B10001, B10001, B10001, B10001, B10001, B11111};

#endif /* PIXKOR_PIXKOR_8193D6D3_H */
