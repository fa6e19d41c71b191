# Stand-ins of MicroPython and CircuitPython display libraries, with their
# published method signatures, each loading a character into one HD44780
# (Hd44780) as the library does: the CGRAM address command, then the rows.


class Hd44780:
    SET_CGRAM_ADDRESS = 0x40

    def __init__(self):
        self.cgram = bytearray(64)
        self.address = 0

    def command(self, value):
        assert value & 0xC0 == self.SET_CGRAM_ADDRESS, "not a CGRAM address: %r" % value
        self.address = value & 0x3F

    def data(self, value):
        # A library hands the display one byte: an int from 0 to 255.
        assert isinstance(value, int) and 0 <= value <= 255, "not a byte: %r" % (value,)
        self.cgram[self.address] = value
        self.address = (self.address + 1) & 0x3F

    def fill(self, value):
        for i in range(64):
            self.cgram[i] = value

    def show(self):
        for k in range(8):
            print("%d: %s" % (k, " ".join(str(row) for row in self.cgram[8 * k:8 * k + 8])))
        print()


class LcdApi:
    """python_lcd (lcd_api.py)."""

    LCD_CGRAM = 0x40

    def __init__(self, display):
        self.display = display

    def custom_char(self, location, charmap):
        location &= 0x7
        self.display.command(self.LCD_CGRAM | (location << 3))
        for i in range(8):
            self.display.data(charmap[i])


class CharLCD:
    """RPLCD."""

    LCD_SETCGRAMADDR = 0x40

    def __init__(self, display):
        self.display = display

    def create_char(self, location, bitmap):
        assert 0 <= location <= 7, "Only locations 0-7 are valid."
        assert len(bitmap) == 8, "Bitmap should have exactly 8 rows."
        self.display.command(self.LCD_SETCGRAMADDR | location << 3)
        for row in bitmap:
            self.display.data(row)


class Character_LCD:
    """CircuitPython (adafruit_character_lcd)."""

    _LCD_SETCGRAMADDR = 0x40

    def __init__(self, display):
        self.display = display

    def create_char(self, location, pattern):
        location &= 0x7
        self.display.command(self._LCD_SETCGRAMADDR | (location << 3))
        for i in range(8):
            self.display.data(pattern[i])
