/* HD44780 characters made by pixkor-convert: arrays in RAM, for createChar(n, NAME)
 * and every function that takes uint8_t[] or const uint8_t *. */
#ifndef PIXKOR_PIXKOR_C0D927CF_H
#define PIXKOR_PIXKOR_C0D927CF_H

#include <stdint.h>

#ifndef PIXKOR_UNUSED
#if defined(__GNUC__) || defined(__clang__)
#define PIXKOR_UNUSED __attribute__((unused))
#else
#define PIXKOR_UNUSED
#endif
#endif

static PIXKOR_UNUSED uint8_t zeichen[8][8] = {
    /* zeichen[0]:
     *   .....
     *   .#.#.
     *   #####
     *   #####
     *   .###.
     *   ..#..
     *   .....
     *   .....
     */
    {0, 10, 31, 31, 14, 4, 0, 0},
    /* zeichen[1]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* zeichen[2]:
     *   #....
     *   .#...
     *   ..#..
     *   ...#.
     *   ....#
     *   .....
     *   #####
     *   #.#.#
     */
    {16, 8, 4, 2, 1, 0, 31, 21},
    /* zeichen[3]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* zeichen[4]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* zeichen[5]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* zeichen[6]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* zeichen[7]:
     *   #####
     *   #...#
     *   #...#
     *   #...#
     *   #...#
     *   #...#
     *   #...#
     *   #####
     */
    {31, 17, 17, 17, 17, 17, 17, 31},
};

static PIXKOR_UNUSED uint8_t pfeile[7][8] = {
    /* pfeile[0]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* pfeile[1]:
     *   ..#..
     *   .###.
     *   #.#.#
     *   ..#..
     *   ..#..
     *   ..#..
     *   ..#..
     *   .....
     */
    {4, 14, 21, 4, 4, 4, 4, 0},
    /* pfeile[2]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* pfeile[3]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* pfeile[4]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* pfeile[5]: not in the file, empty */
    {0, 0, 0, 0, 0, 0, 0, 0},
    /* pfeile[6]:
     *   .....
     *   ..#..
     *   ..#..
     *   ..#..
     *   ..#..
     *   #.#.#
     *   .###.
     *   ..#..
     */
    {0, 4, 4, 4, 4, 21, 14, 4},
};

#endif /* PIXKOR_PIXKOR_C0D927CF_H */
