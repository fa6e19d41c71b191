/* A second unit of firmware.c's firmware: it includes the same header and
 * uses none of its arrays. */
#include <stdint.h>

#include CHARACTERS_HEADER
