// Stand-ins of display libraries for Arduino, with their published
// signatures, each driving the one display of hd44780.h.
#ifndef DISPLAYS_H
#define DISPLAYS_H

#include <stdint.h>

// LiquidCrystal, the Arduino library.
class LiquidCrystal {
public:
    LiquidCrystal(uint8_t rs, uint8_t enable, uint8_t d4, uint8_t d5, uint8_t d6, uint8_t d7);
    void begin(uint8_t cols, uint8_t rows);
    void createChar(uint8_t, uint8_t[]);
};

// LiquidCrystal_I2C, for the displays behind a PCF8574.
class LiquidCrystal_I2C {
public:
    LiquidCrystal_I2C(uint8_t lcd_Addr, uint8_t lcd_cols, uint8_t lcd_rows);
    void init();
    void createChar(uint8_t, uint8_t[]);
};

// A library that on AVR reads a const argument from flash: an overload
// beside the RAM one, and createChar_P.
class FlashReadingLcd {
public:
    void createChar(uint8_t, uint8_t[]);
    void createChar(uint8_t, const uint8_t[]);
    void createChar_P(uint8_t, const uint8_t *);
};

#endif
