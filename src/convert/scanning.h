#pragma once

// Scanning that the readers of C, Python and drawings share: characters,
// names, numbers as the languages write them, lines, and how the characters
// a source holds find their numbers.

#include "../editing/gridsnapshot.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool IsNameCharacter(char c) { return IsNameStart(c) || IsDigit(c); }
inline bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text);
// The text between German quotation marks.
std::string Quoted(std::string_view text);
bool IsName(std::string_view text);

// An integer as C, C++, Python or an Arduino sketch write it: decimal, 0x,
// 0b, 0o, C's leading-0 octal, Arduino's B00100, with digit separators (' and
// _) and C's U and L suffixes. None for anything else or beyond 64 bits.
std::optional<std::uint64_t> IntegerOf(std::string_view text);
// A hexadecimal digit's value, -1 for another character.
int DigitValue(char c);

// An item of a list meant as a number: it begins with a digit, a sign, or is
// an Arduino B followed by digits; casts in front of it, (uint8_t) or
// (byte), are dropped. None for a name or anything else.
std::optional<std::string_view> NumberText(std::string_view item);

// The line (from 1) of a position in a text.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);
    int lineOf(std::size_t position) const;

private:
    std::vector<std::size_t> starts_;
};

struct SourceMessage {
    int line = 0; // 0: the message is about the whole input
    std::string text;
};

// What a reader makes of its input.
struct ReadResult {
    GridSnapshot grid;
    std::vector<SourceMessage> warnings;
    std::optional<SourceMessage> error;
};

// One list of eight rows a source holds, with what decides its character.
struct FoundCharacter {
    int line = 0;
    std::string name;  // the array or variable it initialises, or empty
    bool byName = false; // a name ending in 0..7 may give its character
    std::array<std::uint64_t, RowCount> rows{};
    std::array<std::string_view, RowCount> texts{}; // the rows as written, for warnings
    std::array<int, RowCount> rowLines{};
};

// A call that loads a named array into a character with a literal number:
// createChar(3, heart), create_char, custom_char, hd44780_upload_character,
// Lcd_define_char (the last two after a handle).
struct LoadCall {
    std::string name;
    int character = 0;
};
// The calls in code whose comments and strings are blanked.
std::vector<LoadCall> LoadCalls(std::string_view code);

// Gives each character its number: a load call's literal number first, then
// a name ending in 0..7, then the lowest free numbers in source order. Rows
// above 31 lose their upper bits with a warning. More than eight characters,
// or two for the same number by their names, is an error.
ReadResult PlaceCharacters(const std::vector<FoundCharacter> &found, const std::vector<LoadCall> &calls,
                           std::string_view nothingFound);

// A drawn row: '#' on, '.' or a space off, five columns from `text`.
void SetDrawnRow(GridSnapshot &grid, int segment, int row, std::string_view text);
