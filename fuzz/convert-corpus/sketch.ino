// Two characters for an Arduino sketch; a comment's list {1, 2, 3, 4, 5, 6, 7, 8} is no character.
#include <LiquidCrystal.h>

LiquidCrystal lcd(12, 11, 5, 4, 3, 2);

byte heart[8] = {
  B00000,
  B01010,
  B11111,
  B11111,
  B01110,
  B00100,
  B00000,
  B00000
};

// Some tools write 32 for an empty row.
const uint8_t frame7[8] PROGMEM = {0x1F, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x3F};

void setup() {
  lcd.createChar(0, heart);
  lcd.begin(16, 2);
  lcd.print("{0, 0, 0, 0, 0, 0, 0, 0}");
}

void loop() {}
