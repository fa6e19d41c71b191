import machine  # a board
heart = (0x00, 0x0A, 0x1F, 0x1F, 0x0E, 0x04, 0x00, 0x00)
bell = b'\x04\x0e\x0e\x0e\x1f\x00\x04\x00'
bars = [bytes([0b1_0000, 16, 16, 16, 16, 16, 16, 16]), bytearray((0o30, 24, 24, 24, 24, 24, 24, 24))]
lcd.custom_char(3, heart)
