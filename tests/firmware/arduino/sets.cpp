// A second unit of the sketch: pixkor-convert's headers included before
// Arduino.h, the sets (sets.h, tables balken and pfeile) each loaded in a loop.
#include "characters.h"
#include "flash-characters.h"
#include "sets.h"
#include <Arduino.h>

#include "displays.h"
#include "hd44780.h"

static void loadSet(LiquidCrystal &display, uint8_t set[][8], uint8_t size) {
    lcd_fill_characters(0xFF);
    for (uint8_t i = 0; i < size; ++i)
        display.createChar(i, set[i]);
    lcd_shown();
}

void loadSets(LiquidCrystal &display) {
    loadSet(display, balken, sizeof balken / sizeof balken[0]);
    loadSet(display, pfeile, sizeof pfeile / sizeof pfeile[0]);
}
