#pragma once

// What a system provides for a command-line program: its standard streams as
// plain bytes (no line-end translation anywhere), and its entry, which hands
// the arguments as UTF-8 to the program's own function.

#include "files.h"

#include <cstddef>
#include <string>
#include <string_view>

// All of standard input. More than `limit` bytes is refused (TooLarge)
// without reading more than that.
FileResult ReadStandardInput(std::size_t limit, std::string &bytes);
FileResult WriteStandardOutput(std::string_view bytes);
// UTF-8 text; a console shows its umlauts as such.
void WriteStandardError(std::string_view text);
