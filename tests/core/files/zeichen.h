/* HD44780 characters made by pixkor-convert, for createChar(). */
#ifndef PIXKOR_H
#define PIXKOR_H

#include <stdint.h>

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
const uint8_t pixkor0[8] = {0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00};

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
const uint8_t pixkor2[8] = {0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x1F, 0x15};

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
const uint8_t pixkor7[8] = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1F};

#endif /* PIXKOR_H */
