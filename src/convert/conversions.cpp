#include "conversions.h"

#include "../definition/definitionformat.h"

#include <array>
#include <cstdint>

namespace {

std::vector<int> IncludedSegments(const GridSnapshot &grid)
{
    std::vector<int> segments;
    for (int segment = 0; segment < SegmentCount; ++segment)
        if (grid.includeFlags[segment])
            segments.push_back(segment);
    return segments;
}

std::string Binary(int value)
{
    std::string digits;
    for (int column = 1; column <= ColumnCount; ++column)
        digits += (value >> (ColumnCount - column)) & 1 ? '1' : '0';
    return digits;
}

std::string Number(int value, NumberStyle style)
{
    switch (style) {
    case NumberStyle::Hex: {
        constexpr std::string_view digits = "0123456789ABCDEF";
        return std::string("0x") + digits[value >> 4] + digits[value & 15];
    }
    case NumberStyle::Binary:
        return "0b" + Binary(value);
    case NumberStyle::Arduino:
        return "B" + Binary(value);
    case NumberStyle::Decimal:
        break;
    }
    return std::to_string(value);
}

std::string RowList(const GridSnapshot &grid, int segment, NumberStyle style)
{
    std::string list;
    for (int row = 1; row <= RowCount; ++row)
        list += (row > 1 ? ", " : "") + Number(RowValue(grid, segment, row), style);
    return list;
}

std::string DrawnRow(const GridSnapshot &grid, int segment, int row)
{
    std::string drawn;
    for (int column = 1; column <= ColumnCount; ++column)
        drawn += grid.pixel(segment, column, row) ? '#' : '.';
    return drawn;
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && UpperCase(text.substr(0, start.size())) == UpperCase(start);
}

} // namespace

int RowValue(const GridSnapshot &grid, int segment, int row)
{
    int value = 0;
    for (int column = 1; column <= ColumnCount; ++column)
        value = value * 2 + (grid.pixel(segment, column, row) ? 1 : 0);
    return value;
}

std::string BuildCHeader(const GridSnapshot &grid, NumberStyle style, std::string_view name)
{
    const std::string guard = UpperCase(name) + "_H";
    std::string text = "/* HD44780 characters made by pixkor-convert, for createChar(). */\n"
                       "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n";
    for (int segment : IncludedSegments(grid)) {
        text += "\n/* " + std::string(name) + std::to_string(segment) + ":\n";
        for (int row = 1; row <= RowCount; ++row)
            text += " *   " + DrawnRow(grid, segment, row) + "\n";
        text += " */\nconst uint8_t " + std::string(name) + std::to_string(segment) + "[8] = {"
            + RowList(grid, segment, style) + "};\n";
    }
    return text + "\n#endif /* " + guard + " */\n";
}

std::string BuildMicroPython(const GridSnapshot &grid, NumberStyle style, std::string_view name)
{
    std::string text = "# HD44780 characters made by pixkor-convert\n";
    for (int segment : IncludedSegments(grid))
        text += std::string(name) + std::to_string(segment) + " = bytearray([" + RowList(grid, segment, style) + "])\n";
    return text;
}

std::string BuildDefinitionLines(const GridSnapshot &grid)
{
    std::string text;
    for (int segment : IncludedSegments(grid))
        text += BuildDefinitionLine(grid, segment) + "\n";
    return text;
}

std::string BuildTextPicture(const GridSnapshot &grid)
{
    const std::vector<int> segments = IncludedSegments(grid);
    std::string text;
    for (int line = 0; line <= RowCount; ++line) {
        std::string drawn;
        for (int segment : segments) {
            const std::string piece = line == 0 ? std::to_string(segment) : DrawnRow(grid, segment, line);
            drawn += (drawn.empty() ? "" : "  ") + piece + std::string(ColumnCount - piece.size(), ' ');
        }
        while (!drawn.empty() && drawn.back() == ' ')
            drawn.pop_back();
        text += drawn + "\n";
    }
    return text;
}

bool IsDefinitionFile(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::size_t start = bytes.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos)
        return false;
    bytes.remove_prefix(start);
    return bytes.starts_with('\'') || StartsWithIgnoringCase(bytes, "Lcddefchar");
}

namespace {

std::string Message(std::string_view inputName, const SourceMessage &message)
{
    std::string text = "pixkor-convert: " + std::string(inputName);
    if (message.line > 0)
        text += ":" + std::to_string(message.line);
    return text + ": " + message.text + "\n";
}

} // namespace

Conversion Convert(std::string_view input, std::string_view inputName, const ConvertOptions &options)
{
    Conversion conversion;
    GridSnapshot grid;
    const bool definitionFile = IsDefinitionFile(input);
    if (definitionFile) {
        ReadDefinitionBytes(input, grid);
        if (IncludedSegments(grid).empty()) {
            conversion.messages = Message(inputName, {0, "Die Datei enthält kein Zeichen: bei keinem steht „Inc“."});
            return conversion;
        }
    } else {
        CSourceCharacters characters = ReadCSource(input);
        for (const SourceMessage &warning : characters.warnings)
            conversion.messages += Message(inputName, warning);
        if (characters.error) {
            conversion.messages += Message(inputName, *characters.error);
            return conversion;
        }
        grid = characters.grid;
    }

    switch (options.format.value_or(definitionFile ? OutputFormat::C : OutputFormat::Pixkor)) {
    case OutputFormat::Pixkor:
        conversion.output = BuildDefinitionFile(grid);
        break;
    case OutputFormat::C:
        conversion.output = BuildCHeader(grid, options.style, options.name);
        break;
    case OutputFormat::Lcddefchar:
        conversion.output = BuildDefinitionLines(grid);
        break;
    case OutputFormat::MicroPython:
        conversion.output = BuildMicroPython(grid, options.style, options.name);
        break;
    case OutputFormat::Text:
        conversion.output = BuildTextPicture(grid);
        break;
    }
    conversion.ok = true;
    return conversion;
}
