#pragma once

// Scanning that the readers of C, Python and drawings share: characters,
// names, numbers as the languages write them, lines, and how the characters
// a source holds find their numbers.

#include "../definition/definitionformat.h"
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

// A list between its brackets at `open` and `close`, its items split at the
// commas (a trailing comma adds none) and read as rows.
struct NumberList {
    std::size_t items = 0;
    std::size_t numbers = 0;                    // the items that are numbers
    std::optional<std::string_view> notANumber; // the first item that is not
    FoundCharacter character;                   // its first eight items as rows, on its line
};
NumberList ReadNumberList(std::string_view code, std::size_t open, std::size_t close, const LineIndex &lines);
// Why a list is no character, for its warning: an item that is no number,
// or not eight rows. Empty when neither.
std::string NumberListFault(const NumberList &list, bool eightRows);
// The warning for a list or literal skipped: what it is, then why.
SourceMessage Skipped(int line, std::string_view what, std::string_view why);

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
