"""The characters of a Pixkor definition file, read here on their own, and what
a display's character memory (CGRAM) holds once a firmware loaded them.

    definition.py loads FILE        the rows of each character the file includes,
                                    "k: r0 ... r7" in decimal, one a line
    definition.py loads --set FILE  the same for a set: characters 0 up to the
                                    highest one included, those left out blank
    definition.py cgram [--set] FILE
                                    all eight characters of a CGRAM filled with
                                    255 before the file's characters were loaded

The file: a first line ending in "Segmente=" and eight 0/1 digits (digit k says
whether character k is included), then a line "Lcddefchar k, %bbbbb, ..." with
eight rows of five bits each for the characters.
"""
import re
import sys

UNLOADED = 255


def read(path):
    """{character: [eight row values]} of the characters the file includes."""
    text = open(path, "rb").read().decode("utf-8")
    lines = text.splitlines()
    included = re.search(r"Segmente=([01]{8})$", lines[0]).group(1)
    rows = {}
    for line in lines[1:]:
        found = re.fullmatch(r"Lcddefchar ([0-7])((?:, %[01]{5}){8})", line)
        if found:
            rows[int(found.group(1))] = [int(bits, 2) for bits in re.findall(r"%([01]{5})", found.group(2))]
    characters = {k: rows[k] for k in range(8) if included[k] == "1"}
    if not characters or len(characters) != included.count("1"):
        sys.exit(f"{path}: not a definition file this reader knows")
    return characters


def loads(path, as_set=False):
    """The characters a firmware loads from the file: those included, or for
    a set every character up to the highest one, blank where left out."""
    characters = read(path)
    if as_set:
        return {k: characters.get(k, [0] * 8) for k in range(max(characters) + 1)}
    return characters


def show(characters):
    for k, rows in characters.items():
        print(f"{k}:", *rows)


if __name__ == "__main__":
    command, *arguments = sys.argv[1:]
    as_set = "--set" in arguments
    path = [a for a in arguments if a != "--set"][0]
    loaded = loads(path, as_set)
    if command == "loads":
        show(loaded)
    elif command == "cgram":
        show({k: loaded.get(k, [UNLOADED] * 8) for k in range(8)})
    else:
        sys.exit(f"unknown command {command}")
