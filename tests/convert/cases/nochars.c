/*
 * Prints one number; its only brace list holds four values, not eight.
 */
#include <stdio.h>

int main(void)
{
    int rows[4] = {1, 2, 3, 4};
    printf("%d\n", rows[0]);
    return 0;
}
