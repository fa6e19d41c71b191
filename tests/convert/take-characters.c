/* A second unit of the program in compile-header: it passes its arrays
   without a cast to a parameter uint8_t[], as LiquidCrystal's createChar
   takes them. */
#include CHARACTERS_HEADER

uint8_t *ram_character(int segment);

static uint8_t *take(uint8_t rows[])
{
    return rows;
}

uint8_t *ram_character(int segment)
{
    uint8_t *characters[8];
    characters[0] = take(pixkor0);
    characters[1] = take(pixkor1);
    characters[2] = take(pixkor2);
    characters[3] = take(pixkor3);
    characters[4] = take(pixkor4);
    characters[5] = take(pixkor5);
    characters[6] = take(pixkor6);
    characters[7] = take(pixkor7);
    return characters[segment];
}
