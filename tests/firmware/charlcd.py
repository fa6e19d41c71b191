"""What Linux's charlcd driver (/dev/lcd) does with the bytes written to it,
after the escape codes its documentation and source describe: ESC starts an
escape sequence and a newline ends one unfinished; "[LG" then a character
number 0 to 7, hex digits two to a row (high digit first, other characters
skipped) up to eight rows, and ";" loads a character into CGRAM; a sequence
of 24 characters is given up. Any other byte is shown on the display.

    charlcd.py FILE   prints CGRAM as definition.py's "cgram" does (255 where
                      nothing was loaded), then one line for everything else
                      the bytes did: "shown: ..." or "escape: ..." """
import sys

ESCAPE = 0x1B
ESCAPE_LENGTH = 24


def feed(data):
    cgram = bytearray([255] * 64)
    other = []
    sequence = None
    for byte in data:
        character = chr(byte)
        if character != "\n" and sequence is not None:
            sequence += character
        else:
            sequence = None
            if byte == ESCAPE:
                sequence = ""
            else:
                other.append("shown: %r" % character)
        if sequence is None or len(sequence) < 3 or not sequence.startswith("[L"):
            if sequence is not None and len(sequence) >= ESCAPE_LENGTH:
                other.append("escape: %r" % sequence)
                sequence = None
            continue
        processed = False
        if sequence[2] == "G":
            if ";" in sequence:
                processed = True
                location = ord(sequence[3]) - ord("0") if len(sequence) > 3 else 8
                if 0 <= location <= 7:
                    rows, value, shift = [], 0, 0
                    for digit in sequence[4:]:
                        if len(rows) == 8:
                            break
                        shift ^= 4
                        if digit not in "0123456789abcdefABCDEF":
                            continue
                        value |= int(digit, 16) << shift
                        if shift == 0:
                            rows.append(value)
                            value = 0
                    cgram[8 * location:8 * location + len(rows)] = bytes(rows)
                else:
                    other.append("escape: %r" % sequence)
        else:
            processed = True
            other.append("escape: %r" % sequence)
        if processed or len(sequence) >= ESCAPE_LENGTH:
            sequence = None
    if sequence is not None:
        other.append("unfinished: %r" % sequence)
    return cgram, other


if __name__ == "__main__":
    cgram, other = feed(open(sys.argv[1], "rb").read())
    for k in range(8):
        print("%d:" % k, *cgram[8 * k:8 * k + 8])
    for line in other:
        print(line)
