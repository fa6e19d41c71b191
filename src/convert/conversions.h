#pragma once

// pixkor-convert's conversions, on bytes: a definition file or C source in,
// a definition file, C, Lcddefchar lines, MicroPython or a drawing out.

#include "../editing/gridsnapshot.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class OutputFormat { Pixkor, C, Lcddefchar, MicroPython, Text };
// How a row's value is written in C and MicroPython: 0x04, 0b00100, 4, B00100.
enum class NumberStyle { Hex, Binary, Decimal, Arduino };

// A row as a number: column 1 is the value 16, column 5 the value 1.
int RowValue(const GridSnapshot &grid, int segment, int row);

// Each builder writes the included segments in ascending order; `name` is
// the arrays' name before the segment number.
std::string BuildCHeader(const GridSnapshot &grid, NumberStyle style, std::string_view name);
std::string BuildMicroPython(const GridSnapshot &grid, NumberStyle style, std::string_view name);
// One definition line per included segment, each ended by LF.
std::string BuildDefinitionLines(const GridSnapshot &grid);
// The segments side by side, each headed by its number; # on, . off.
std::string BuildTextPicture(const GridSnapshot &grid);

// A definition file begins, after an optional byte-order mark and white
// space, with an apostrophe (its header line) or with "Lcddefchar" (a file
// whose header line was deleted). C source can begin with neither.
bool IsDefinitionFile(std::string_view bytes);

struct SourceMessage {
    int line = 0; // 0: the message is about the whole input
    std::string text;
};

// The characters of C source: every brace-enclosed list of exactly eight
// integers. An array whose name ends in 0 to 7 goes to that segment, the
// others to the lowest segments that no such name claims, in the order they
// appear; every character found is included. Comments, strings and character
// constants are skipped.
struct CSourceCharacters {
    GridSnapshot grid;
    std::vector<SourceMessage> warnings;
    std::optional<SourceMessage> error;
};
CSourceCharacters ReadCSource(std::string_view source);

struct ConvertOptions {
    std::optional<OutputFormat> format; // none: c for a definition file, pixkor for C source
    NumberStyle style = NumberStyle::Hex;
    std::string name = "pixkor";
};

struct Conversion {
    bool ok = false;
    std::string output;
    // Warnings and the error, one line each ending in LF, naming the input.
    std::string messages;
};
// `inputName` is how the messages name the input.
Conversion Convert(std::string_view input, std::string_view inputName, const ConvertOptions &options);
