/* Prints the eight arrays of a header made by pixkor-convert from a file
   with every character included, one line per character, row 1 first: this
   unit's own through a const uint8_t * parameter, and those of another unit
   (take-characters.c), which hands them out through a uint8_t[] parameter. */
#include CHARACTERS_HEADER
#include CHARACTERS_HEADER /* twice: the include guard holds */

#include <stdio.h>
#include <string.h>

uint8_t *ram_character(int segment);

static void print_character(int segment, const uint8_t *rows)
{
    int row;
    printf("%d:", segment);
    for (row = 0; row < 8; ++row)
        printf(" %d", rows[row]);
    printf(memcmp(rows, ram_character(segment), 8) == 0 ? "\n" : " (the other unit's differ)\n");
}

int main(void)
{
    print_character(0, pixkor0);
    print_character(1, pixkor1);
    print_character(2, pixkor2);
    print_character(3, pixkor3);
    print_character(4, pixkor4);
    print_character(5, pixkor5);
    print_character(6, pixkor6);
    print_character(7, pixkor7);
    return 0;
}
