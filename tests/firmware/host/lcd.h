/* A firmware's own lcd.h, with the include guard such a header has: stand-ins
 * of display drivers with their published signatures. Each prints what it
 * received as a line "WHO k: r0 ... r7" (lcd_record), WHO naming the function
 * and, for an overload, which one. */
#ifndef LCD_H
#define LCD_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The STM32 HAL drivers of the community. */
typedef struct {
    int port;
} Lcd_HandleTypeDef;
void Lcd_define_char(Lcd_HandleTypeDef *lcd, uint8_t code, uint8_t bitmap[]);

/* esp-idf-lib's hd44780 component. */
typedef int esp_err_t;
typedef struct {
    int font;
} hd44780_t;
esp_err_t hd44780_upload_character(const hd44780_t *lcd, uint8_t num, const uint8_t *data);

void lcd_record(const char *who, uint8_t k, const uint8_t *rows);

/* The units of the program: drivers.c, sets.c and, in C++, classes.cpp. */
void load_drivers(void);
void load_sets(void);
void load_classes(void);

#ifdef __cplusplus
}

/* Arduino's LiquidCrystal (and LiquidCrystal_I2C, which has the same). */
class LiquidCrystal {
public:
    void createChar(uint8_t, uint8_t[]);
};

/* A library that on AVR reads a const argument from flash, beside the RAM one. */
class FlashReadingLcd {
public:
    void createChar(uint8_t, uint8_t[]);
    void createChar(uint8_t, const uint8_t[]);
};
#endif

#endif
