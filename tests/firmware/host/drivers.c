#include "lcd.h"
#include "characters.h"

#define HAL(k) Lcd_define_char(&handle, k, glyph##k);
#define ESP_IDF(k) hd44780_upload_character(&display, k, glyph##k);

void load_drivers(void)
{
    Lcd_HandleTypeDef handle = {0};
    hd44780_t display = {0};
    CHARACTERS(HAL)
    CHARACTERS(ESP_IDF)
}
