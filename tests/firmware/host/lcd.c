#include "lcd.h"

#include <stdio.h>

void lcd_record(const char *who, uint8_t k, const uint8_t *rows)
{
    int row;
    printf("%s %d:", who, k);
    for (row = 0; row < 8; ++row)
        printf(" %d", rows[row]);
    printf("\n");
}

void Lcd_define_char(Lcd_HandleTypeDef *lcd, uint8_t code, uint8_t bitmap[])
{
    (void)lcd;
    lcd_record("Lcd_define_char", code, bitmap);
}

esp_err_t hd44780_upload_character(const hd44780_t *lcd, uint8_t num, const uint8_t *data)
{
    (void)lcd;
    lcd_record("hd44780_upload_character", num, data);
    return 0;
}
