# Loads the characters of pixkor-convert's modules into the display through
# each library, as a program on the board does, and prints the display's
# character memory each time it holds a whole lot. The test writes
# characters.py (single file, --name glyph), sets.py (tables balken and
# pfeile) and included.py (CHARACTERS: the numbers of characters.py's arrays).
import characters
import sets
from displays import Character_LCD, CharLCD, Hd44780, LcdApi
from included import CHARACTERS

display = Hd44780()


def show(create):
    display.fill(0xFF)
    for k in CHARACTERS:
        create(k, getattr(characters, "glyph%d" % k))
    display.show()


show(LcdApi(display).custom_char)
show(CharLCD(display).create_char)
show(Character_LCD(display).create_char)
for table in (sets.balken, sets.pfeile):
    display.fill(0xFF)
    for i, rows in enumerate(table):
        LcdApi(display).custom_char(i, rows)
    display.show()
