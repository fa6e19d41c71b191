/* A program of several units that include the headers of pixkor-convert:
 * characters.h (arrays glyphK, made with --name glyph) here and in drivers.c and
 * sets.c, sets.h (tables balken and pfeile) in sets.c; as C, and as C++ with
 * classes.cpp. This unit uses none of their arrays. CHARACTERS(X) lists the
 * characters. */
#include "characters.h"
#include "lcd.h"

int main(void)
{
    load_drivers();
    load_sets();
#ifdef __cplusplus
    load_classes();
#endif
    return 0;
}
