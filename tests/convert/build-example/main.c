/* Prints the arrow of characters.lcd as the firmware would send it. */
#include "characters.h"

#include <stdio.h>

int main(void)
{
    int row;
    for (row = 0; row < 8; ++row)
        printf("%d\n", pixkor2[row]);
    return 0;
}
