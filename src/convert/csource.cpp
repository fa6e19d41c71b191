// Characters out of C source.

#include "conversions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsWordCharacter(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The source with comments, strings and character constants blanked out;
// line ends stay, so positions and lines are those of the source. A "'"
// between two digits is a digit separator (0b0001'0000) and stays.
std::string Code(std::string_view source)
{
    std::string code(source);
    std::size_t at = 0;
    const auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < code.size(); ++i)
            if (code[i] != '\n')
                code[i] = ' ';
    };
    while (at < code.size()) {
        const char c = code[at];
        const char next = at + 1 < code.size() ? code[at + 1] : '\0';
        if (c == '/' && next == '/') {
            const std::size_t end = code.find('\n', at);
            blank(at, end == std::string::npos ? code.size() : end);
            at = end == std::string::npos ? code.size() : end;
        } else if (c == '/' && next == '*') {
            const std::size_t end = code.find("*/", at + 2);
            const std::size_t stop = end == std::string::npos ? code.size() : end + 2;
            blank(at, stop);
            at = stop;
        } else if (c == '"' || (c == '\'' && !(at > 0 && IsHexDigit(code[at - 1]) && IsWordCharacter(next)))) {
            // To the closing quote; an unclosed one ends at the line's end.
            std::size_t end = at + 1;
            while (end < code.size() && code[end] != c && code[end] != '\n')
                end += code[end] == '\\' ? 2 : 1;
            const std::size_t stop = end < code.size() && code[end] == c ? end + 1 : std::min(end, code.size());
            blank(at, stop);
            at = stop;
        } else {
            ++at;
        }
    }
    return code;
}

// An integer as C writes it, with an Arduino B00100 too: decimal, 0x, 0b,
// octal, with U and L suffixes and digit separators.
std::optional<std::uint64_t> IntegerOf(std::string_view text)
{
    std::string digits;
    for (char c : text)
        if (c != '\'')
            digits += c;
    int base = 10;
    std::string_view rest = digits;
    if (rest.size() > 1 && rest[0] == 'B') {
        base = 2;
        rest.remove_prefix(1);
        if (rest.size() > 8)
            return std::nullopt;
    } else {
        int suffix = 0;
        while (suffix < 3 && !rest.empty() && std::string_view("uUlL").find(rest.back()) != std::string_view::npos) {
            rest.remove_suffix(1);
            ++suffix;
        }
        if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X'))
            base = 16, rest.remove_prefix(2);
        else if (rest.size() > 2 && rest[0] == '0' && (rest[1] == 'b' || rest[1] == 'B'))
            base = 2, rest.remove_prefix(2);
        else if (rest.size() > 1 && rest[0] == '0')
            base = 8, rest.remove_prefix(1);
    }
    if (rest.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : rest) {
        int digit = 0;
        if (IsDigit(c))
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        if (digit >= base || value > (std::numeric_limits<std::uint64_t>::max() - digit) / base)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// An item meant as a number: it begins with a digit, or is an Arduino B
// followed by digits. Casts in front of it are dropped.
std::optional<std::string_view> NumberText(std::string_view item)
{
    item = Trimmed(item);
    while (item.starts_with('(')) {
        const std::size_t close = item.find(')');
        if (close == std::string_view::npos)
            return std::nullopt;
        for (char c : item.substr(1, close - 1))
            if (!IsWordCharacter(c) && !IsSpace(c) && c != '*')
                return std::nullopt;
        item = Trimmed(item.substr(close + 1));
    }
    if (item.empty())
        return std::nullopt;
    if (IsDigit(item[0]))
        return item;
    if (item.size() > 1 && item[0] == 'B' && item.substr(1).find_first_not_of("0123456789") == std::string_view::npos)
        return item;
    return std::nullopt;
}

// The array name that a list at `open` initialises: the name before the
// first "[" of the declarator in front of " = {", or the last word before
// "=" without one. Empty for a list inside another, or one without "=".
std::string_view ArrayName(std::string_view code, std::size_t open)
{
    std::size_t at = open;
    while (at > 0 && IsSpace(code[at - 1]))
        --at;
    if (at == 0 || code[at - 1] != '=')
        return {};
    const std::size_t equals = at - 1;
    const std::size_t boundary = code.find_last_of(";{},", equals);
    const std::size_t start = boundary == std::string_view::npos ? 0 : boundary + 1;
    const std::string_view declarator = code.substr(start, equals - start);
    std::size_t end = declarator.find('[');
    if (end == std::string_view::npos)
        end = declarator.size();
    while (end > 0 && IsSpace(declarator[end - 1]))
        --end;
    std::size_t begin = end;
    while (begin > 0 && IsWordCharacter(declarator[begin - 1]))
        --begin;
    return declarator.substr(begin, end - begin);
}

struct FoundCharacter {
    int line = 0;
    int segment = -1; // named by the array, or -1
    std::array<int, RowCount> rows{};
};

std::string Quoted(std::string_view text)
{
    return "\xE2\x80\x9E" + std::string(text) + "\xE2\x80\x9C";
}

} // namespace

CSourceCharacters ReadCSource(std::string_view source)
{
    CSourceCharacters result;
    const std::string code = Code(source);
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t at = 0; at < code.size(); ++at)
        if (code[at] == '\n')
            lineStarts.push_back(at + 1);
    const auto lineOf = [&](std::size_t position) {
        return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), position) - lineStarts.begin());
    };

    std::vector<FoundCharacter> found;
    std::array<int, SegmentCount> namedAt{}; // line of the array that names each segment, 0 for none
    for (std::size_t open = code.find('{'); open != std::string::npos; open = code.find('{', open + 1)) {
        const std::size_t close = code.find_first_of("{}", open + 1);
        if (close == std::string::npos || code[close] != '}')
            continue;
        std::vector<std::size_t> itemStarts{open + 1};
        for (std::size_t at = open + 1; at < close; ++at)
            if (code[at] == ',')
                itemStarts.push_back(at + 1);
        itemStarts.push_back(close + 1);
        std::vector<std::string_view> items;
        for (std::size_t i = 0; i + 1 < itemStarts.size(); ++i)
            items.push_back(std::string_view(code).substr(itemStarts[i], itemStarts[i + 1] - 1 - itemStarts[i]));
        if (items.size() == RowCount + 1 && Trimmed(items.back()).empty())
            items.pop_back(); // {1, 2, ..., 8,}
        if (items.size() != RowCount)
            continue;
        std::array<std::string_view, RowCount> numbers;
        bool allNumbers = true;
        for (int row = 0; row < RowCount && allNumbers; ++row) {
            const std::optional<std::string_view> number = NumberText(items[row]);
            allNumbers = number.has_value();
            if (number)
                numbers[row] = *number;
        }
        if (!allNumbers)
            continue;

        FoundCharacter character;
        character.line = lineOf(open);
        for (int row = 0; row < RowCount; ++row) {
            const int line = lineOf(static_cast<std::size_t>(numbers[row].data() - code.data()));
            const std::optional<std::uint64_t> value = IntegerOf(numbers[row]);
            if (!value) {
                result.error = SourceMessage{line, Quoted(numbers[row]) + " ist keine Zahl."};
                return result;
            }
            if (*value >= 1u << ColumnCount)
                result.warnings.push_back({line, "Warnung: " + Quoted(numbers[row])
                                                     + " hat Bits über den unteren fünf; sie fallen weg."});
            character.rows[row] = static_cast<int>(*value & ((1u << ColumnCount) - 1));
        }
        if (found.size() == SegmentCount) {
            result.error = SourceMessage{character.line, "Ein neuntes Zeichen; das Display hat nur acht."};
            return result;
        }
        const std::string_view name = ArrayName(code, open);
        if (!name.empty() && name.back() >= '0' && name.back() <= '7') {
            character.segment = name.back() - '0';
            if (namedAt[character.segment]) {
                result.error = SourceMessage{character.line, "Zeichen " + std::to_string(character.segment)
                                                                 + " steht schon in Zeile "
                                                                 + std::to_string(namedAt[character.segment]) + "."};
                return result;
            }
            namedAt[character.segment] = character.line;
        }
        found.push_back(character);
    }
    if (found.empty()) {
        result.error = SourceMessage{0, "Keine Zeichen gefunden: keine Liste von genau acht Zahlen in { }."};
        return result;
    }

    std::array<bool, SegmentCount> taken{};
    for (int segment = 0; segment < SegmentCount; ++segment)
        taken[segment] = namedAt[segment] != 0;
    for (FoundCharacter &character : found) {
        if (character.segment < 0) {
            character.segment = 0;
            while (taken[character.segment])
                ++character.segment;
            taken[character.segment] = true;
        }
        result.grid.includeFlags[character.segment] = true;
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                result.grid.setPixel(character.segment, column, row,
                                     (character.rows[row - 1] >> (ColumnCount - column)) & 1);
    }
    return result;
}
