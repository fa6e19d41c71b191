#pragma once

// pixkor-convert's conversions, on bytes. One table of output formats and one
// of readers: the command line, its help, the manual's lists and the tests
// take the formats from them, so a new format is one row and one function.

#include "../editing/gridsnapshot.h"
#include "scanning.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How a row's value is written in C and MicroPython.
enum class NumberStyle { Hex, Binary, Decimal, Arduino };

struct Style {
    std::string_view name;
    NumberStyle style;
    std::string_view example; // the value 4 in this style
};
extern const std::array<Style, 4> Styles;

struct OutputOptions {
    NumberStyle style = NumberStyle::Hex;
    std::string name = "pixkor"; // of the arrays, before the character's number
    bool flash = false;          // C arrays in the flash of an AVR
};

// The characters of one input; `name`, for a set among several, names its
// table (a C and Python name).
struct CharacterSet {
    std::string name;
    GridSnapshot grid;
};

struct OutputFormat {
    std::string_view name;
    // Writes the included characters of one set, or a table per set when the
    // format takes several.
    std::string (*build)(const std::vector<CharacterSet> &sets, const OutputOptions &options);
    std::vector<NumberStyle> styles; // the styles it takes; none: it writes no numbers
    bool takesSets;                  // several inputs, one table each
    bool takesFlash;
    std::string_view help; // one line for --help and the manual
};
extern const std::vector<OutputFormat> OutputFormats;
const OutputFormat *FindOutputFormat(std::string_view name);
// "--to c und --to micropython": the formats that take several inputs.
std::string FormatsTakingSets();

struct Reader {
    std::string_view name; // the output format that writes what it reads
    bool (*recognise)(std::string_view bytes);
    ReadResult (*read)(std::string_view bytes);
    std::string_view defaultFormat; // without --to
    std::string_view help;          // how the manual describes this input
};
// In the order they are asked; the last, C source, takes anything.
extern const std::vector<Reader> Readers;
const Reader &ReaderFor(std::string_view bytes);

// A row as a number: column 1 is the value 16, column 5 the value 1.
int RowValue(const GridSnapshot &grid, int segment, int row);
// A file's name without folder and extension, made a name in C and Python.
std::string SetName(std::string_view path);

struct ConvertInput {
    std::string_view bytes;
    std::string name; // how the messages name it
};

struct ConvertOptions {
    std::optional<std::string> format; // none: the first input's reader's default
    OutputOptions output;
};

struct Conversion {
    bool ok = false;
    bool usage = false; // refused for the command line, not for an input
    std::string format; // the output format chosen
    std::string output;
    // Warnings and the error, one line each ending in LF, naming the input.
    std::string messages;
};
Conversion Convert(const std::vector<ConvertInput> &inputs, const ConvertOptions &options);
Conversion Convert(std::string_view input, std::string_view inputName, const ConvertOptions &options);
