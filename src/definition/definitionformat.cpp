#include "definitionformat.h"

#include <algorithm>
#include <vector>

namespace {

// The "ö" is spelled as its UTF-8 bytes so the file's bytes do not depend on
// how a compiler reads this source file.
constexpr std::string_view HeaderText = "'Diese Zeile nicht l\xC3\xB6" "schen! Segmente=";
constexpr std::string_view LineKeyword = "Lcddefchar ";
constexpr std::string_view FlagsKeyword = "segmente";   // compared in lower case

bool IsLineEnd(char byte)
{
    return byte == '\n' || byte == '\r' || byte == '\0';
}

// How many bytes the character at the start of bytes takes: a well-formed
// UTF-8 sequence is one character, and every byte of anything else is one
// character of its own, as QString::fromUtf8 gives each its own replacement
// character. So "Segmente=1" "\xE2\x82" "1" has its second "1" at position 4.
std::size_t CharacterLength(std::string_view bytes)
{
    const auto lead = static_cast<unsigned char>(bytes[0]);
    std::size_t continuations = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        if (lead == 0xE0)
            low = 0xA0;   // no overlong forms
        if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;  // nothing above U+10FFFF
    }
    if (bytes.size() <= continuations)
        return 1;
    for (std::size_t i = 1; i <= continuations; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < low || byte > high)
            return 1;
        low = 0x80;
        high = 0xBF;
    }
    return continuations + 1;
}

// The next line from position on, one character per character: the reader
// only looks at ASCII characters, so every other character is kept as its
// first byte, which is no ASCII character. A line ends at CR, LF or NUL;
// CR LF needs no pairing, as the empty line between the two names no segment.
// The line end is taken too.
std::string NextLine(std::string_view bytes, std::size_t &position)
{
    std::string line;
    while (position < bytes.size() && !IsLineEnd(bytes[position])) {
        line += bytes[position];
        position += CharacterLength(bytes.substr(position));
    }
    ++position;
    return line;
}

char AsciiLower(char ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
    return lower;
}

// The flags stand between the first "=" and the next one, counted from the
// first "Segmente" in any letter case when there is one, else from the
// line's start. Spaces at the line's ends could only be flags that are no "1".
void ReadIncludeFlags(std::string_view line, GridSnapshot &grid)
{
    const std::size_t keyword = Lower(line).find(FlagsKeyword);
    std::string_view text = line.substr(keyword == std::string::npos ? 0 : keyword);
    const std::size_t equals = text.find('=');
    std::string_view flags = equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    flags = flags.substr(0, flags.find('='));
    for (int segment = 0; segment < SegmentCount; ++segment)
        grid.includeFlags[segment] = static_cast<std::size_t>(segment) < flags.size() && flags[segment] == '1';
}

// "Segmente" in any letter case with an "=" after it.
bool IsHeaderLine(std::string_view line)
{
    const std::size_t keyword = Lower(line).find(FlagsKeyword);
    return keyword != std::string::npos && line.find('=', keyword) != std::string_view::npos;
}

// Fields split at every space, after the spaces at the line's start; spaces
// at its end only add empty fields, which read like missing ones.
std::vector<std::string_view> Fields(std::string_view line)
{
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (std::size_t space = line.find(' '); space != std::string_view::npos; space = line.find(' ', start)) {
        fields.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

std::string_view WithoutCommas(std::string_view field)
{
    field.remove_prefix(std::min(field.find_first_not_of(','), field.size()));
    return field.substr(0, field.find_last_not_of(',') + 1);
}

// The segment a field names: tabs, an optional sign, "$" for hexadecimal or
// "%" for binary, then digits up to the first that does not fit. -1 when the
// field has no digit, so that a blank line or a comment does not wipe segment
// 0, or when the number lies outside 0..7, where the grid has no segment.
int SegmentNumber(std::string_view field)
{
    std::size_t at = 0;
    const auto nextIs = [&](char ch) { return at < field.size() && field[at] == ch; };
    while (nextIs('\t'))
        ++at;
    const bool negative = nextIs('-');
    if (negative || nextIs('+'))
        ++at;
    int radix = 10;
    if (nextIs('$') || nextIs('%')) {
        radix = nextIs('$') ? 16 : 2;
        ++at;
    }
    int number = -1;
    for (; at < field.size(); ++at) {
        const int digit = DigitValue(field[at]);
        if (digit < 0 || digit >= radix)
            break;
        // Anything above 7 names no segment: the value stops at 8, however
        // many digits follow.
        number = std::min(std::max(number, 0) * radix + digit, SegmentCount);
    }
    if (number < 0 || number >= SegmentCount || (negative && number != 0))
        return -1;
    return number;
}

// The segment a line names in its field 2, -1 for none.
int SegmentOf(const std::vector<std::string_view> &fields)
{
    return fields.size() < 2 ? -1 : SegmentNumber(WithoutCommas(fields[1]));
}

// A line that tells a definition file from any other text: "Lcddefchar" in
// any letter case, and a segment.
bool IsDefinitionLine(const std::vector<std::string_view> &fields)
{
    return Lower(fields[0]) == Lower(LineKeyword.substr(0, LineKeyword.find(' '))) && SegmentOf(fields) >= 0;
}

// "Lcddefchar <segment>, %rrrrr, ...": field 1 is not looked at; in row field
// r + 2 the characters after the first (normally the "%") are the columns.
void ReadDataLine(std::string_view line, GridSnapshot &grid)
{
    const std::vector<std::string_view> fields = Fields(line);
    const auto field = [&](std::size_t index) {
        return index <= fields.size() ? WithoutCommas(fields[index - 1]) : std::string_view();
    };
    const int segment = SegmentOf(fields);
    if (segment < 0)
        return;
    for (int row = 1; row <= RowCount; ++row) {
        const std::string_view digits = field(row + 2);
        for (int column = 1; column <= ColumnCount; ++column)
            grid.setPixel(segment, column, row,
                          static_cast<std::size_t>(column) < digits.size() && digits[column] == '1');
    }
}

void AppendUtf8(std::string &text, char32_t code)
{
    const auto byte = [&](unsigned value) { text += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | code >> 6);
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | code >> 12);
        byte(0x80 | (code >> 6 & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | code >> 18);
        byte(0x80 | (code >> 12 & 0x3F));
        byte(0x80 | (code >> 6 & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

// UTF-16 after its byte-order mark as UTF-8. A surrogate without its partner
// becomes U+FFFD, and an odd last byte, a character cut short, is dropped.
std::string Utf8OfUtf16(std::string_view bytes, bool bigEndian)
{
    const auto unit = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? first << 8 | second : second << 8 | first;
    };
    std::string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t code = unit(at);
        if (code >= 0xD800 && code <= 0xDFFF) {
            const char32_t low = at + 3 < bytes.size() ? unit(at + 2) : 0;
            if (code <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            } else {
                code = 0xFFFD;
            }
        }
        AppendUtf8(text, code);
    }
    return text;
}

// The text of a file: UTF-16 with its byte-order mark as UTF-8 in `decoded`,
// anything else as it is.
std::string_view TextOf(std::string_view bytes, std::string &decoded)
{
    if (!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF"))
        return bytes;
    decoded = Utf8OfUtf16(bytes.substr(2), bytes[0] == '\xFE');
    return decoded;
}

// Nothing but white space, after a byte-order mark: an empty file.
bool IsBlank(std::string_view text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

int DigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

std::string BuildDefinitionLine(const GridSnapshot &grid, int segment)
{
    std::string line(LineKeyword);
    line += std::to_string(segment);
    for (int row = 1; row <= RowCount; ++row) {
        line += ", %";
        for (int column = 1; column <= ColumnCount; ++column)
            line += grid.pixel(segment, column, row) ? '1' : '0';
    }
    return line;
}

std::string BuildDefinitionFile(const GridSnapshot &grid)
{
    std::string file(HeaderText);
    for (int segment = 0; segment < SegmentCount; ++segment)
        file += grid.includeFlags[segment] ? '1' : '0';
    file += "\r\n";
    for (int segment = 0; segment < SegmentCount; ++segment) {
        if (!grid.includeFlags[segment])
            continue;
        file += BuildDefinitionLine(grid, segment);
        file += "\r\n";
    }
    return file;
}

void ReadDefinitionBytes(std::string_view bytes, GridSnapshot &grid)
{
    std::string decoded;
    bytes = TextOf(bytes, decoded);
    std::size_t position = 0;
    ReadIncludeFlags(NextLine(bytes, position), grid);
    while (position < bytes.size())
        ReadDataLine(NextLine(bytes, position), grid);
}

// The header as the first line, or, where it was deleted, a definition line
// anywhere.
bool HoldsDefinitions(std::string_view bytes)
{
    std::string decoded;
    bytes = TextOf(bytes, decoded);
    if (IsBlank(bytes))
        return true;
    std::size_t position = 0;
    if (IsHeaderLine(NextLine(bytes, position)))
        return true;
    position = 0;
    while (position < bytes.size())
        if (IsDefinitionLine(Fields(NextLine(bytes, position))))
            return true;
    return false;
}
