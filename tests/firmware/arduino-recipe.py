"""A command line of the Arduino AVR core's build, as the Arduino IDE makes it
from the core's platform.txt and boards.txt for a board: the recipe's
{placeholders} filled from the platform's keys, the board's build.* keys and
the values given, and printed one argument a line.

    arduino-recipe.py PLATFORM-FOLDER BOARD RECIPE [key=value...]

RECIPE is a key of platform.txt such as recipe.cpp.o.pattern; key=value pairs
give the IDE's own values (includes, source_file, object_file, ...) and may
override any key."""
import re
import shlex
import sys


def properties(path, prefix=""):
    keys = {}
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line and not line.startswith("#") and "=" in line:
            key, value = line.split("=", 1)
            if key.startswith(prefix):
                keys[key[len(prefix):]] = value
    return keys


folder, board, recipe, *given = sys.argv[1:]
keys = properties(f"{folder}/platform.txt")
keys.update(properties(f"{folder}/boards.txt", board + "."))
# What the IDE itself knows: the architecture (the platform's folder name)
# and its version (1.8.19).
keys["build.arch"] = "AVR"
keys["runtime.ide.version"] = "10819"
keys.update(value.split("=", 1) for value in given)

text = keys[recipe]
for _ in range(10):
    text = re.sub(r"\{([^{}]+)\}", lambda found: keys.get(found.group(1), found.group(0)), text)
if re.search(r"\{[^{}]+\}", text):
    sys.exit(f"{recipe}: unknown keys in {text}")
print("\n".join(shlex.split(text)))
