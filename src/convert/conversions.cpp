/*
 * Holds the tables that drive pixkor-convert: the number styles, the output formats with their
 * builders, and the readers in the order they are tried, the last of which accepts anything.
 * Convert picks the format, given or the first input's reader default, and refuses options that
 * format does not take. It then reads every input through ReaderFor, names each input as a
 * character set after its file and passes the sets to the format's build function. The builders
 * share helpers that turn a character's rows into numbers, drawings and C comments. With one set
 * they write one array per included character; with several sets, one table per input.
 */
#include "conversions.h"

#include "../definition/definitionformat.h"
#include "readers.h"

#include <algorithm>
#include <cstdint>

namespace {

// The indices of the included characters in ascending order; empty when none is included.
std::vector<int> IncludedSegments(const GridSnapshot &grid)
{
    std::vector<int> segments;
    for (int segment = 0; segment < SegmentCount; ++segment)
        if (grid.includeFlags[segment])
            segments.push_back(segment);
    return segments;
}

// A set's table reaches up to its highest included character.
int TableSize(const GridSnapshot &grid)
{
    // Uses back(), so the grid needs at least one included character. For example, characters 1
    // and 6 give a table of size 7, indices 0 to 6.
    return IncludedSegments(grid).back() + 1;
}

// ColumnCount binary digits with column 1 first, so column 1 is the highest bit; where ColumnCount
// is 5, the value 4 gives 00100.
std::string Binary(int value)
{
    std::string digits;
    for (int column = 1; column <= ColumnCount; ++column)
        digits += (value >> (ColumnCount - column)) & 1 ? '1' : '0';
    return digits;
}

// Two uppercase hex digits of the low eight bits only, which lets ContentHash pass the hash
// shifted by 24, 16, 8 and 0 to get its four bytes, most significant first.
std::string HexByte(int value)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    return {digits[(value >> 4) & 15], digits[value & 15]};
}

// Hex always gives two digits (0x04), Binary and Arduino always ColumnCount digits (0b00100,
// B00100), and Decimal no padding (4).
std::string Number(int value, NumberStyle style)
{
    switch (style) {
    case NumberStyle::Hex:
        return "0x" + HexByte(value);
    case NumberStyle::Binary:
        return "0b" + Binary(value);
    case NumberStyle::Arduino:
        return "B" + Binary(value);
    case NumberStyle::Decimal:
        break;
    }
    return std::to_string(value);
}

// One character's row values, top row first, separated by ", ".
std::string RowList(const GridSnapshot &grid, int segment, NumberStyle style)
{
    std::string list;
    for (int row = 1; row <= RowCount; ++row)
        list += (row > 1 ? ", " : "") + Number(RowValue(grid, segment, row), style);
    return list;
}

// One row with # for a lit pixel and . for a dark one, column 1 first.
std::string DrawnRow(const GridSnapshot &grid, int segment, int row)
{
    std::string drawn;
    for (int column = 1; column <= ColumnCount; ++column)
        drawn += grid.pixel(segment, column, row) ? '#' : '.';
    return drawn;
}

// A C comment with the character drawn, each line indented by `indent`.
std::string DrawnComment(const GridSnapshot &grid, int segment, const std::string &title, const std::string &indent)
{
    std::string text = indent + "/* " + title + ":\n";
    for (int row = 1; row <= RowCount; ++row)
        text += indent + " *   " + DrawnRow(grid, segment, row) + "\n";
    return text + indent + " */\n";
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// FNV-1a: the same bytes give the same guard on every system.
std::string ContentHash(std::string_view bytes)
{
    // 2166136261 and 16777619 are the 32-bit FNV offset basis and prime.
    std::uint32_t hash = 2166136261u;
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return HexByte(hash >> 24) + HexByte(hash >> 16) + HexByte(hash >> 8) + HexByte(hash);
}

// Marks an array that a unit may leave unused, so no unit warns.
constexpr std::string_view UnusedMacro = "#ifndef PIXKOR_UNUSED\n"
                                         "#if defined(__GNUC__) || defined(__clang__)\n"
                                         "#define PIXKOR_UNUSED __attribute__((unused))\n"
                                         "#else\n"
                                         "#define PIXKOR_UNUSED\n"
                                         "#endif\n"
                                         "#endif\n";

// Arduino's binary.h spells each B macro so; defined the same way here, a
// later binary.h defines them again without a warning.
std::string ArduinoMacros(const std::vector<CharacterSet> &sets)
{
    // One flag for each possible row value, 2 to the power ColumnCount of them, so each B macro is
    // defined once and only for values the output prints.
    std::array<bool, 1 << ColumnCount> used{};
    for (const CharacterSet &set : sets)
        for (int segment = 0; segment < SegmentCount; ++segment) {
            // Only included characters count; the include test sits in the loop condition, so
            // excluded characters skip the loop.
            for (int row = 1; row <= RowCount && set.grid.includeFlags[segment]; ++row)
                used[RowValue(set.grid, segment, row)] = true;
            // A table's empty rows for characters not in its file.
            used[0] = used[0] || (sets.size() > 1 && !set.grid.includeFlags[segment] && segment < TableSize(set.grid));
        }
    std::string text = "\n/* Arduino's binary constants, for a unit without Arduino.h. */\n";
    // The macros come out in rising value order, whatever order the characters use them in.
    for (int value = 0; value < static_cast<int>(used.size()); ++value) {
        const std::string macro = Number(value, NumberStyle::Arduino);
        if (used[value])
            text += "#ifndef " + macro + "\n#define " + macro + " " + std::to_string(value) + "\n#endif\n";
    }
    return text;
}

std::string BuildC(const std::vector<CharacterSet> &sets, const OutputOptions &options)
{
    // The flash form adds const and PROGMEM and also needs avr/pgmspace.h below.
    const std::string declaration =
        options.flash ? "static const PIXKOR_UNUSED uint8_t " : "static PIXKOR_UNUSED uint8_t ";
    const std::string placement = options.flash ? " PROGMEM = {" : " = {";
    std::string body = "\n#include <stdint.h>\n";
    if (options.flash)
        body += "#include <avr/pgmspace.h>\n";
    body += "\n" + std::string(UnusedMacro);
    // The B macros are needed only when the rows are written in Arduino style.
    if (options.style == NumberStyle::Arduino)
        body += ArduinoMacros(sets);
    // With one input, each included character gets its own NAME+index array and gaps get none; for
    // example, characters 0, 2 and 7 give pixkor0, pixkor2 and pixkor7.
    if (sets.size() == 1) {
        const GridSnapshot &grid = sets[0].grid;
        for (int segment : IncludedSegments(grid)) {
            const std::string name = options.name + std::to_string(segment);
            body += "\n" + DrawnComment(grid, segment, name, "") + declaration + name + "[8]" + placement
                    + RowList(grid, segment, options.style) + "};\n";
        }
    } else {
        // With several inputs, each gets one table named after its set and reaching its highest
        // included character. Characters below that which are not included become rows of a
        // default GridSnapshot, with a note.
        for (const CharacterSet &set : sets) {
            const int size = TableSize(set.grid);
            body += "\n" + declaration + set.name + "[" + std::to_string(size) + "][8]" + placement + "\n";
            for (int segment = 0; segment < size; ++segment) {
                const std::string title = set.name + "[" + std::to_string(segment) + "]";
                if (set.grid.includeFlags[segment])
                    body += DrawnComment(set.grid, segment, title, "    ") + "    {"
                            + RowList(set.grid, segment, options.style) + "},\n";
                else
                    body += "    /* " + title + ": not in the file, empty */\n    {" + RowList({}, 0, options.style)
                            + "},\n";
            }
            body += "};\n";
        }
    }
    // Neither a user's own header (lcd.h: LCD_H) nor another made here shares it.
    const std::string guard = "PIXKOR_" + UpperCase(options.name) + "_" + ContentHash(body) + "_H";
    const std::string use = options.flash ? "arrays in the flash of an AVR, for\n * createChar_P(n, NAME) and the const (flash) overloads of libraries."
                                          : "arrays in RAM, for createChar(n, NAME)\n * and every function that takes uint8_t[] or const uint8_t *.";
    // The guard is hashed over the body alone, so the same options and characters always give the
    // same guard; the first comment and the guard lines wrap the body.
    return "/* HD44780 characters made by pixkor-convert: " + use + " */\n#ifndef " + guard + "\n#define " + guard
           + "\n" + body + "\n#endif /* " + guard + " */\n";
}

std::string BuildMicroPython(const std::vector<CharacterSet> &sets, const OutputOptions &options)
{
    std::string text = "# HD44780 characters made by pixkor-convert\n";
    // With one input, a bytearray for each included character. With several, one list per input,
    // padded like the C tables, with each entry's index in a trailing comment.
    if (sets.size() == 1) {
        for (int segment : IncludedSegments(sets[0].grid))
            text += options.name + std::to_string(segment) + " = bytearray([" + RowList(sets[0].grid, segment, options.style)
                    + "])\n";
        return text;
    }
    for (const CharacterSet &set : sets) {
        text += set.name + " = [\n";
        for (int segment = 0; segment < TableSize(set.grid); ++segment)
            text += "    bytearray([" + RowList(set.grid, segment, options.style) + "]),  # "
                    + std::to_string(segment) + (set.grid.includeFlags[segment] ? "" : ": not in the file, empty")
                    + "\n";
        text += "]\n";
    }
    return text;
}

// Uses only the first set; Convert passes several inputs only to formats that take sets, and this
// one does not.
std::string BuildPixkor(const std::vector<CharacterSet> &sets, const OutputOptions &)
{
    return BuildDefinitionFile(sets[0].grid);
}

// One Lcddefchar line per included character, as BuildDefinitionLine writes it.
std::string BuildLcddefchar(const std::vector<CharacterSet> &sets, const OutputOptions &)
{
    std::string text;
    for (int segment : IncludedSegments(sets[0].grid))
        text += BuildDefinitionLine(sets[0].grid, segment) + "\n";
    return text;
}

std::string BuildText(const std::vector<CharacterSet> &sets, const OutputOptions &)
{
    const GridSnapshot &grid = sets[0].grid;
    const std::vector<int> segments = IncludedSegments(grid);
    std::string text;
    for (int line = 0; line <= RowCount; ++line) {
        std::string drawn;
        for (int segment : segments) {
            const std::string piece = line == 0 ? std::to_string(segment) : DrawnRow(grid, segment, line);
            drawn += (drawn.empty() ? "" : "  ") + piece + std::string(ColumnCount - piece.size(), ' ');
        }
        // Only the index line has padding; cutting it keeps lines from ending in spaces, so "0
        // " becomes "0".
        while (!drawn.empty() && drawn.back() == ' ')
            drawn.pop_back();
        text += drawn + "\n";
    }
    return text;
}

// The Linux charlcd driver's "generator" sequence per character.
std::string BuildCharlcd(const std::vector<CharacterSet> &sets, const OutputOptions &)
{
    std::string text;
    for (int segment : IncludedSegments(sets[0].grid)) {
        // ESC [ L G, then the character's index, its rows as two hex digits each, and ";". For
        // example, index 3 with all rows 31 gives ESC[LG31F1F1F1F1F1F1F1F;.
        text += "\x1B[LG" + std::to_string(segment);
        for (int row = 1; row <= RowCount; ++row)
            text += HexByte(RowValue(sets[0].grid, segment, row));
        text += ";";
    }
    return text;
}

constexpr NumberStyle Hex = NumberStyle::Hex, Bin = NumberStyle::Binary, Dec = NumberStyle::Decimal,
                      Arduino = NumberStyle::Arduino;

// Formats "pixkor-convert: NAME:LINE: TEXT" and leaves out ":LINE" when the line is 0 or less.
std::string Message(std::string_view inputName, const SourceMessage &message)
{
    std::string text = "pixkor-convert: " + std::string(inputName);
    if (message.line > 0)
        text += ":" + std::to_string(message.line);
    return text + ": " + message.text + "\n";
}

} // namespace

// The order matters: Help lists the styles in this order and labels the first one as the default.
const std::array<Style, 4> Styles = {{
    {"hex", Hex, "0x04"},
    {"bin", Bin, "0b00100"},
    {"dec", Dec, "4"},
    {"arduino", Arduino, "B00100"},
}};

// Each entry gives the name, the builder, the styles it takes (empty means the style is ignored),
// whether it takes several inputs, whether it takes --flash, and its help line.
const std::vector<OutputFormat> OutputFormats = {
    {"pixkor", BuildPixkor, {}, false, false, "die Pixkor-Datei, wie der Editor sie speichert"},
    {"c", BuildC, {Hex, Bin, Dec, Arduino}, true, true, "ein C-Header: je Zeichen ein Feld, je Datei eine Tabelle"},
    {"lcddefchar", BuildLcddefchar, {}, false, false, "die Lcddefchar-Zeilen allein"},
    {"micropython", BuildMicroPython, {Hex, Bin, Dec}, true, false,
     "je Zeichen ein bytearray, je Datei eine Liste"},
    {"charlcd", BuildCharlcd, {}, false, false, "die Steuerfolgen für /dev/lcd (Linux-Treiber charlcd)"},
    {"text", BuildText, {}, false, false, "die Zeichen nebeneinander, # an, . aus"},
};

// ReaderFor tries these in order and takes the first whose test accepts the bytes. The c reader
// accepts everything and must stay last so that some reader always matches. The fourth field is
// the default output format.
const std::vector<Reader> Readers = {
    {"pixkor", IsDefinitionFile, ReadDefinitionFile, "c", "eine Pixkor-Datei: beginnt mit ihrer Kopfzeile"},
    {"lcddefchar", IsLcddefcharLines, ReadLcddefcharLines, "c",
     "Lcddefchar-Zeilen ohne Kopfzeile: jedes Zeichen mit einer Zeile gilt"},
    {"text", IsDrawing, ReadDrawing, "pixkor", "eine Zeichnung wie von --to text"},
    {"charlcd", IsCharlcd, ReadCharlcd, "pixkor", "charlcd-Steuerfolgen"},
    {"micropython", IsPythonSource, ReadPythonSource, "pixkor",
     "Python-Quelltext: Listen, Tupel, bytes und bytearray, ohne ; am Zeilenende"},
    {"c", [](std::string_view) { return true; }, ReadCSource, "pixkor", "C- oder C++-Quelltext: alles andere"},
};

// Returns nullptr when no format has this name.
const OutputFormat *FindOutputFormat(std::string_view name)
{
    const auto found = std::find_if(OutputFormats.begin(), OutputFormats.end(),
                                    [&](const OutputFormat &format) { return format.name == name; });
    return found == OutputFormats.end() ? nullptr : &*found;
}

// With the current table this gives "--to c und --to micropython".
std::string FormatsTakingSets()
{
    std::string names;
    for (const OutputFormat &format : OutputFormats)
        if (format.takesSets)
            names += (names.empty() ? "--to " : " und --to ") + std::string(format.name);
    return names;
}

const Reader &ReaderFor(std::string_view bytes)
{
    // The end iterator is never checked; only the always-true test of the last reader guarantees a
    // match.
    return *std::find_if(Readers.begin(), Readers.end(), [&](const Reader &reader) { return reader.recognise(bytes); });
}

// Column 1 is the highest bit: with ColumnCount 5, a row lit only in column 3 gives 4, and a fully
// lit row gives 31.
int RowValue(const GridSnapshot &grid, int segment, int row)
{
    int value = 0;
    for (int column = 1; column <= ColumnCount; ++column)
        value = value * 2 + (grid.pixel(segment, column, row) ? 1 : 0);
    return value;
}

std::string SetName(std::string_view path)
{
    path = path.substr(path.find_last_of("/\\") + 1);
    if (const std::size_t dot = path.rfind('.'); dot != std::string_view::npos && dot > 0)
        path = path.substr(0, dot);
    std::string name;
    for (char c : path)
        if (IsNameCharacter(c) || (static_cast<unsigned char>(c) & 0xC0) != 0x80) // one _ per other character
            name += IsNameCharacter(c) ? c : '_';
    // An empty name or one starting with a digit gets _ in front: "1.lcd" gives _1 and "dir/"
    // gives _.
    if (name.empty() || IsDigit(name[0]))
        name = "_" + name;
    return name;
}

Conversion Convert(const std::vector<ConvertInput> &inputs, const ConvertOptions &options)
{
    Conversion conversion;
    // Refusals are usage errors for the caller. Read errors instead leave both usage and ok false.
    const auto refuse = [&](const std::string &problem) {
        conversion.usage = true;
        conversion.messages = problem;
        return conversion;
    };
    // Without --to, the format comes from the first input's reader alone, even when later inputs
    // are of other kinds; inputs.at(0) throws when there are no inputs.
    conversion.format = options.format.value_or(std::string(ReaderFor(inputs.at(0).bytes).defaultFormat));
    const OutputFormat *format = FindOutputFormat(conversion.format);
    if (!format)
        return refuse("Unbekanntes Format " + Quoted(conversion.format) + ".");
    const std::string formatName = "--to " + conversion.format;
    if (inputs.size() > 1 && !format->takesSets)
        return refuse("Mehrere Eingaben gibt es nur für " + FormatsTakingSets() + ", nicht für " + formatName + ".");
    // A format whose styles list is empty ignores the style rather than refusing it.
    if (!format->styles.empty()
        && std::find(format->styles.begin(), format->styles.end(), options.output.style) == format->styles.end())
        return refuse("Den Stil "
                      + std::string(std::find_if(Styles.begin(), Styles.end(), [&](const Style &s) {
                                        return s.style == options.output.style;
                                    })->name)
                      + " gibt es für " + formatName + " nicht.");
    if (options.output.flash && !format->takesFlash)
        return refuse("--flash gibt es nur für --to c, nicht für " + formatName + ".");

    std::vector<CharacterSet> sets;
    for (const ConvertInput &input : inputs) {
        // Each input gets its own reader. Warnings are kept in input order, and the first read
        // error stops the conversion with ok false and no output.
        const ReadResult read = ReaderFor(input.bytes).read(input.bytes);
        for (const SourceMessage &warning : read.warnings)
            conversion.messages += Message(input.name, warning);
        if (read.error) {
            conversion.messages += Message(input.name, *read.error);
            return conversion;
        }
        const std::string name = SetName(input.name);
        // Names must differ only when there are several inputs: a/x.lcd and b/x.lcd both give x
        // and are refused.
        if (inputs.size() > 1 && std::any_of(sets.begin(), sets.end(), [&](const CharacterSet &s) { return s.name == name; }))
            return refuse("Zwei Eingaben geben denselben Namen " + Quoted(name) + ".");
        sets.push_back({name, read.grid});
    }
    conversion.output = format->build(sets, options.output);
    conversion.ok = true;
    return conversion;
}

// The single-input form: one buffer, with a name used in its messages and as its set name.
Conversion Convert(std::string_view input, std::string_view inputName, const ConvertOptions &options)
{
    return Convert(std::vector<ConvertInput>{{input, std::string(inputName)}}, options);
}
