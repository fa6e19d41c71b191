// pixkor-convert's conversions on bytes: every format and style from the
// table of formats, the readers of every kind of input, the forms of real
// sketches and Python sources, errors, warnings and round trips. No files,
// no window; the same program runs on Linux and, built for Windows, under Wine.

#include "convert/conversions.h"
#include "definition/definitionformat.h"
#include "randomgrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <regex>

namespace {

// The start of a definition file's first line; eight include flags follow it, one digit per
// character 0 to 7. Sources cuts exactly Header.size() bytes off each result, so these bytes, the
// UTF-8 umlaut included, must match the converter's header byte for byte.
const std::string Header = "'Diese Zeile nicht l\xC3\xB6schen! Segmente=";

// Segment 2: a diagonal, an empty row, a full one and a pattern; segment 5
// has pixels but is not included.
const std::string Diagonal2 =
    Header + "00100000\r\nLcddefchar 2, %10000, %01000, %00100, %00010, %00001, %00000, %11111, %10101\r\n"
    "Lcddefchar 5, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111\r\n";
// Diagonal2 as the pixkor format writes it back: the flags stay, and character 5's line is dropped
// because its flag, the sixth digit, is 0.
const std::string Diagonal2Saved =
    Header + "00100000\r\nLcddefchar 2, %10000, %01000, %00100, %00010, %00001, %00000, %11111, %10101\r\n";

// Flags 10010000 include characters 0 and 3. Character 0's rows %10001 and %11111 are 0x11 and
// 0x1F, the values the hex rows below expect.
const std::string TwoSegments =
    Header + "10010000\r\nLcddefchar 0, %10001, %00000, %00000, %00000, %00000, %00000, %00000, %11111\r\n"
    "Lcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\r\n";

// The drawing the C writer puts above each array: one line per row, the highest of the five bits
// leftmost, so %10000 is drawn "#...." and %10101 "#.#.#".
const std::string DrawnDiagonal2 = "/* pixkor2:\n"
                                   " *   #....\n"
                                   " *   .#...\n"
                                   " *   ..#..\n"
                                   " *   ...#.\n"
                                   " *   ....#\n"
                                   " *   .....\n"
                                   " *   #####\n"
                                   " *   #.#.#\n"
                                   " */\n";

// The opening comment of a header whose arrays live in RAM; c_flash expects a different comment
// and also includes avr/pgmspace.h, so it is written out in full rather than built with CHeader.
const std::string RamComment = "/* HD44780 characters made by pixkor-convert: arrays in RAM, for createChar(n, NAME)\n"
                               " * and every function that takes uint8_t[] or const uint8_t *. */\n";
// The macro every array is declared with; on GCC and Clang it marks a static array as possibly
// unused, so a unit that includes the header but uses only some characters gets no unused-variable
// warning, and other compilers get an empty macro.
const std::string Unused = "#ifndef PIXKOR_UNUSED\n"
                           "#if defined(__GNUC__) || defined(__clang__)\n"
                           "#define PIXKOR_UNUSED __attribute__((unused))\n"
                           "#else\n"
                           "#define PIXKOR_UNUSED\n"
                           "#endif\n"
                           "#endif\n";

// The include guard's hash cannot be worked out by hand: the test takes it
// from the text, after checking its form, and puts GUARD in its place.
std::string WithGuardNamed(const std::string &text, const std::string &name)
{
    // `name` is regex text, not a literal: Formats passes a character class so that any name
    // matches. For example, with the name LCD a guard such as PIXKOR_LCD_0123ABCD_H matches, and
    // only guards of exactly this form are replaced.
    const std::regex guard("PIXKOR_" + name + "_[0-9A-F]{8}_H");
    // regex_replace changes every match, so the #ifndef, the #define and the comment after #endif
    // all become GUARD, as CHeader writes them; a guard of any other form stays in the text and
    // the comparison fails.
    return std::regex_replace(text, guard, "GUARD");
}

// Expected RAM header around `body`: comment, guard, a blank line, the includes, a blank line, the
// macro block, the body, then #endif. Each body starts with "\n", which gives the blank line after
// the macro block.
std::string CHeader(const std::string &body, const std::string &includes = "#include <stdint.h>\n")
{
    return RamComment + "#ifndef GUARD\n#define GUARD\n\n" + includes + "\n" + Unused + body + "\n#endif /* GUARD */\n";
}

// One expected conversion: the given inputs converted to `format` with `options` must give exactly
// `expected`, with no messages.
struct FormatCase {
    const char *label;
    // The test names the first input balken.lcd and each later one pfeile-2.lcd, which gives the
    // set names balken and pfeile_2. Rows give at most two inputs; a third would share a name,
    // which Convert refuses.
    std::vector<std::string> inputs; // each named setN.lcd
    // Left empty, Convert chooses by the input: a definition file becomes C (c_hex_by_default) and
    // a C source becomes a definition file (pixkor_by_default_from_c).
    std::optional<std::string> format;
    OutputOptions options;
    std::string expected;
};

class Formats : public testing::TestWithParam<FormatCase> {};

TEST_P(Formats, WriteExactlyThisText)
{
    const FormatCase &row = GetParam();
    std::vector<ConvertInput> inputs;
    for (std::size_t i = 0; i < row.inputs.size(); ++i)
        inputs.push_back({row.inputs[i], i == 0 ? "balken.lcd" : "pfeile-2.lcd"});
    const Conversion conversion = Convert(inputs, {row.format, row.options});
    EXPECT_TRUE(conversion.ok) << conversion.messages;
    EXPECT_EQ(conversion.messages, "");
    // The name part is matched by a class too, so the expected texts can write GUARD whatever
    // prefix a row uses.
    EXPECT_EQ(WithGuardNamed(conversion.output, "[A-Z_0-9]+"), row.expected);
}

// Arguments in the order OutputOptions holds them: number style, array name prefix, flash.
OutputOptions Options(NumberStyle style, std::string name = "pixkor", bool flash = false)
{
    return {style, std::move(name), flash};
}

// Character 2 in RAM: the prefix, then the character's number, as a static array of eight rows.
const std::string Diagonal2Array = "static PIXKOR_UNUSED uint8_t pixkor2[8] = ";

// Hex, decimal and binary are the same rows in another notation: 21 is %10101, 0x15 or 0b10101.
// The Arduino style defines only the B macros it uses, in ascending order, each behind #ifndef so
// that binary.h can define it too. In c_sets each table reaches the highest included character:
// balken (Diagonal2, whose character 5 is not included) is [3][8], pfeile_2 (characters 0 and 3)
// is [4][8], and gaps get zero rows. micropython_sets swaps the inputs, so balken holds
// TwoSegments. charlcd writes character 0 as "0" followed by "11000000000000001F".
INSTANTIATE_TEST_SUITE_P(
    EveryFormatAndStyle, Formats,
    testing::Values(
        FormatCase{"c_hex_by_default", {Diagonal2}, std::nullopt, Options(NumberStyle::Hex),
                   CHeader("\n" + DrawnDiagonal2 + Diagonal2Array + "{0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x1F, 0x15};\n")},
        FormatCase{"c_bin", {Diagonal2}, "c", Options(NumberStyle::Binary),
                   CHeader("\n" + DrawnDiagonal2 + Diagonal2Array
                           + "{0b10000, 0b01000, 0b00100, 0b00010, 0b00001, 0b00000, 0b11111, 0b10101};\n")},
        FormatCase{"c_dec", {Diagonal2}, "c", Options(NumberStyle::Decimal),
                   CHeader("\n" + DrawnDiagonal2 + Diagonal2Array + "{16, 8, 4, 2, 1, 0, 31, 21};\n")},
        // Each B macro it uses, as Arduino's binary.h defines it.
        FormatCase{"c_arduino", {Diagonal2}, "c", Options(NumberStyle::Arduino),
                   CHeader("\n/* Arduino's binary constants, for a unit without Arduino.h. */\n"
                           "#ifndef B00000\n#define B00000 0\n#endif\n#ifndef B00001\n#define B00001 1\n#endif\n"
                           "#ifndef B00010\n#define B00010 2\n#endif\n#ifndef B00100\n#define B00100 4\n#endif\n"
                           "#ifndef B01000\n#define B01000 8\n#endif\n#ifndef B10000\n#define B10000 16\n#endif\n"
                           "#ifndef B10101\n#define B10101 21\n#endif\n#ifndef B11111\n#define B11111 31\n#endif\n\n"
                           + DrawnDiagonal2 + Diagonal2Array
                           + "{B10000, B01000, B00100, B00010, B00001, B00000, B11111, B10101};\n")},
        FormatCase{"c_flash", {Diagonal2}, "c", Options(NumberStyle::Hex, "pixkor", true),
                   "/* HD44780 characters made by pixkor-convert: arrays in the flash of an AVR, for\n"
                   " * createChar_P(n, NAME) and the const (flash) overloads of libraries. */\n"
                   "#ifndef GUARD\n#define GUARD\n\n#include <stdint.h>\n#include <avr/pgmspace.h>\n\n" + Unused + "\n"
                   + DrawnDiagonal2
                   + "static const PIXKOR_UNUSED uint8_t pixkor2[8] PROGMEM = {0x10, 0x08, 0x04, 0x02, 0x01, 0x00, "
                     "0x1F, 0x15};\n\n#endif /* GUARD */\n"},
        FormatCase{"c_named", {TwoSegments}, "c", Options(NumberStyle::Hex, "Glyph_"),
                   CHeader("\n/* Glyph_0:\n *   #...#\n *   .....\n *   .....\n *   .....\n *   .....\n *   .....\n"
                           " *   .....\n *   #####\n */\n"
                           "static PIXKOR_UNUSED uint8_t Glyph_0[8] = {0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F};\n\n"
                           "/* Glyph_3:\n *   ..#..\n *   ..#..\n *   ..#..\n *   ..#..\n *   ..#..\n *   ..#..\n"
                           " *   ..#..\n *   ..#..\n */\n"
                           "static PIXKOR_UNUSED uint8_t Glyph_3[8] = {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};\n")},
        // A table per file, named after it, up to its highest character.
        FormatCase{"c_sets", {Diagonal2, TwoSegments}, "c", Options(NumberStyle::Decimal),
                   CHeader("\nstatic PIXKOR_UNUSED uint8_t balken[3][8] = {\n"
                           "    /* balken[0]: not in the file, empty */\n    {0, 0, 0, 0, 0, 0, 0, 0},\n"
                           "    /* balken[1]: not in the file, empty */\n    {0, 0, 0, 0, 0, 0, 0, 0},\n"
                           "    /* balken[2]:\n     *   #....\n     *   .#...\n     *   ..#..\n     *   ...#.\n"
                           "     *   ....#\n     *   .....\n     *   #####\n     *   #.#.#\n     */\n"
                           "    {16, 8, 4, 2, 1, 0, 31, 21},\n};\n"
                           "\nstatic PIXKOR_UNUSED uint8_t pfeile_2[4][8] = {\n"
                           "    /* pfeile_2[0]:\n     *   #...#\n     *   .....\n     *   .....\n     *   .....\n"
                           "     *   .....\n     *   .....\n     *   .....\n     *   #####\n     */\n"
                           "    {17, 0, 0, 0, 0, 0, 0, 31},\n"
                           "    /* pfeile_2[1]: not in the file, empty */\n    {0, 0, 0, 0, 0, 0, 0, 0},\n"
                           "    /* pfeile_2[2]: not in the file, empty */\n    {0, 0, 0, 0, 0, 0, 0, 0},\n"
                           "    /* pfeile_2[3]:\n     *   ..#..\n     *   ..#..\n     *   ..#..\n     *   ..#..\n"
                           "     *   ..#..\n     *   ..#..\n     *   ..#..\n     *   ..#..\n     */\n"
                           "    {4, 4, 4, 4, 4, 4, 4, 4},\n};\n")},
        FormatCase{"micropython_hex", {TwoSegments}, "micropython", Options(NumberStyle::Hex),
                   "# HD44780 characters made by pixkor-convert\n"
                   "pixkor0 = bytearray([0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F])\n"
                   "pixkor3 = bytearray([0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04])\n"},
        FormatCase{"micropython_bin", {Diagonal2}, "micropython", Options(NumberStyle::Binary, "lcd"),
                   "# HD44780 characters made by pixkor-convert\n"
                   "lcd2 = bytearray([0b10000, 0b01000, 0b00100, 0b00010, 0b00001, 0b00000, 0b11111, 0b10101])\n"},
        FormatCase{"micropython_dec", {Diagonal2}, "micropython", Options(NumberStyle::Decimal),
                   "# HD44780 characters made by pixkor-convert\n"
                   "pixkor2 = bytearray([16, 8, 4, 2, 1, 0, 31, 21])\n"},
        FormatCase{"micropython_sets", {TwoSegments, Diagonal2}, "micropython", Options(NumberStyle::Decimal),
                   "# HD44780 characters made by pixkor-convert\n"
                   "balken = [\n"
                   "    bytearray([17, 0, 0, 0, 0, 0, 0, 31]),  # 0\n"
                   "    bytearray([0, 0, 0, 0, 0, 0, 0, 0]),  # 1: not in the file, empty\n"
                   "    bytearray([0, 0, 0, 0, 0, 0, 0, 0]),  # 2: not in the file, empty\n"
                   "    bytearray([4, 4, 4, 4, 4, 4, 4, 4]),  # 3\n"
                   "]\n"
                   "pfeile_2 = [\n"
                   "    bytearray([0, 0, 0, 0, 0, 0, 0, 0]),  # 0: not in the file, empty\n"
                   "    bytearray([0, 0, 0, 0, 0, 0, 0, 0]),  # 1: not in the file, empty\n"
                   "    bytearray([16, 8, 4, 2, 1, 0, 31, 21]),  # 2\n"
                   "]\n"},
        FormatCase{"lcddefchar", {TwoSegments}, "lcddefchar", Options(NumberStyle::Hex),
                   "Lcddefchar 0, %10001, %00000, %00000, %00000, %00000, %00000, %00000, %11111\n"
                   "Lcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\n"},
        // ESC [ L G, the number, two hex digits a row, row 1 first, ";".
        FormatCase{"charlcd", {TwoSegments}, "charlcd", Options(NumberStyle::Hex),
                   "\x1B[LG0110000000000001F;\x1B[LG30404040404040404;"},
        FormatCase{"text", {TwoSegments}, "text", Options(NumberStyle::Hex),
                   "0      3\n"
                   "#...#  ..#..\n"
                   ".....  ..#..\n"
                   ".....  ..#..\n"
                   ".....  ..#..\n"
                   ".....  ..#..\n"
                   ".....  ..#..\n"
                   ".....  ..#..\n"
                   "#####  ..#..\n"},
        // A file as Save writes it: CR LF, only the included segments.
        FormatCase{"pixkor_from_definition_file", {Diagonal2}, "pixkor", Options(NumberStyle::Hex), Diagonal2Saved},
        FormatCase{"pixkor_by_default_from_c", {"const uint8_t pixkor2[8] = {16, 8, 4, 2, 1, 0, 31, 21};\n"},
                   std::nullopt, Options(NumberStyle::Hex), Diagonal2Saved}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.label); });

// The guard depends on both the file and the name and nothing else, so converting the same input
// again gives the same header.
TEST(Guard, NeitherTheUsersNorAnotherHeadersOwn)
{
    // Converts `file` to C in hex with the prefix `name` and returns the guard's identifier. The
    // backreference \1 makes the match require a #define of the same name right after the #ifndef.
    const auto guardOf = [](const std::string &file, const std::string &name) {
        const std::string header = Convert(file, "x.lcd", {"c", Options(NumberStyle::Hex, name)}).output;
        std::smatch match;
        EXPECT_TRUE(std::regex_search(header, match, std::regex("#ifndef (\\w+)\n#define \\1\n")));
        return match[1].str();
    };
    // The lower-case name lcd is written in upper case in the guard, followed by eight upper-case
    // hex digits.
    EXPECT_TRUE(std::regex_match(guardOf(Diagonal2, "lcd"), std::regex("PIXKOR_LCD_[0-9A-F]{8}_H")));
    EXPECT_NE(guardOf(Diagonal2, "pixkor"), guardOf(TwoSegments, "pixkor"));
    EXPECT_NE(guardOf(Diagonal2, "pixkor"), guardOf(Diagonal2, "zeichen"));
    EXPECT_EQ(guardOf(Diagonal2, "pixkor"), guardOf(Diagonal2, "pixkor"));
}

// RandomGrid may leave every flag off, and a definition file without an included character is
// refused (definition_file_without_inc), so one flag, at an index from 0 to SegmentCount-1, is
// set.
GridSnapshot RandomGridWithACharacter(std::mt19937 &random)
{
    GridSnapshot grid = RandomGrid(random);
    grid.includeFlags[random() % SegmentCount] = true;
    return grid;
}

// Every format in every style it takes, in RAM and in flash where it has
// that, read back to the very file it was made from.
TEST(RoundTrips, EveryFormatInEveryStyleReadsBackToTheFile)
{
    // A fixed seed makes every run check the same grids, so a failure can be reproduced.
    std::mt19937 random(20261212);
    // Walking the table of formats means a new format is round-tripped without a change here.
    for (const OutputFormat &format : OutputFormats) {
        // A format that lists no styles is still written once, in Hex, because the options need
        // some style.
        const std::vector<NumberStyle> styles = format.styles.empty() ? std::vector{NumberStyle::Hex} : format.styles;
        for (NumberStyle style : styles)
            for (bool flash : {false, format.takesFlash}) {
                for (int i = 0; i < 100; ++i) {
                    const std::string file = BuildDefinitionFile(RandomGridWithACharacter(random));
                    const Conversion written =
                        Convert(file, "zufall.lcd", {std::string(format.name), Options(style, "zeichen", flash)});
                    ASSERT_TRUE(written.ok) << written.messages;
                    // The written text is read back as input to the pixkor format; the name
                    // "zufall" has no extension, so the reader is chosen by content alone.
                    const Conversion back = Convert(written.output, "zufall", {"pixkor", {}});
                    ASSERT_TRUE(back.ok) << format.name << ": " << back.messages << written.output;
                    EXPECT_EQ(back.messages, "");
                    // Equality with the original file means no format may lose an included
                    // character or a pixel. Pixels of characters that are not included never reach
                    // the file, so they cannot break the comparison.
                    ASSERT_EQ(back.output, file) << format.name << "\n" << written.output;
                }
            }
    }
}

// A set's table reads back as its characters from 0 up, each included. Each
// row names a format that takes sets and how its table of the second set, b,
// begins, so the first table can be read alone.
struct SetsRoundTrip {
    // The name of a format in OutputFormats that takes sets.
    std::string_view format;
    // Text that starts the second set's table; the search stops at its first occurrence, so it
    // must not appear anywhere in the first table.
    std::string_view secondTable;
};
constexpr SetsRoundTrip SetsRoundTrips[] = {{"c", "b["}, {"micropython", "b = "}};

// Checks in both directions: every format that takes sets has a row, and no row names a format
// without them.
TEST(RoundTrips, EveryFormatTakingSetsHasItsRow)
{
    for (const OutputFormat &format : OutputFormats)
        EXPECT_EQ(format.takesSets, std::ranges::any_of(SetsRoundTrips, [&](const SetsRoundTrip &row) {
                      return row.format == format.name;
                  })) << format.name;
}

TEST(RoundTrips, SetsReadBackAsTheirTables)
{
    // A different seed from the round trips, so these grids differ from those.
    std::mt19937 random(20261213);
    for (const SetsRoundTrip &row : SetsRoundTrips) {
        for (int i = 0; i < 100; ++i) {
            GridSnapshot first = RandomGridWithACharacter(random);
            const GridSnapshot second = RandomGridWithACharacter(random);
            const std::string output = Convert({{BuildDefinitionFile(first), "a.lcd"}, {BuildDefinitionFile(second), "b.lcd"}},
                                               {std::string(row.format), {}})
                                           .output;
            // Everything before the second table is the first table with the header's preamble; in
            // C it ends without #endif, and the reader must still accept it.
            const std::size_t secondTable = output.find(row.secondTable);
            ASSERT_NE(secondTable, std::string::npos) << row.format << ":\n" << output;
            const std::string firstTable = output.substr(0, secondTable);
            const Conversion back = Convert(firstTable, "a", {"pixkor", {}});
            ASSERT_TRUE(back.ok) << back.messages << firstTable;
            // The table runs from character 0 to the highest included one, so every character up
            // to it reads back as included, with pixels only where the first file included it.
            // Example: flags 01010000 expect 11110000, with the pixels of 1 and 3 kept and 0 and 2
            // empty even if the random grid had pixels there.
            GridSnapshot expected;
            for (int segment = 0; segment < SegmentCount; ++segment) {
                // True when this character or any later one is included, that is, when the table
                // reaches this index.
                const bool inTable = std::find(first.includeFlags.begin() + segment, first.includeFlags.end(), true)
                                     != first.includeFlags.end();
                expected.includeFlags[segment] = inTable;
                if (inTable && first.includeFlags[segment])
                    expected.pixels[segment] = first.pixels[segment];
            }
            ASSERT_EQ(back.output, BuildDefinitionFile(expected)) << firstTable;
        }
    }
}

// Sources as people write them, each read into a definition file.
struct SourceCase {
    // Names the row in the test's name.
    const char *label;
    std::string source;
    std::string expected; // the flags and the lines after the header, LF for CR LF
    // Every expected message line, in order; empty when the source reads cleanly.
    std::string warnings = "";
};

class Sources : public testing::TestWithParam<SourceCase> {};

TEST_P(Sources, ReadAsTheseCharacters)
{
    // The input name "quelle" is the one every expected warning carries.
    const Conversion read = Convert(GetParam().source, "quelle", {"pixkor", {}});
    ASSERT_TRUE(read.ok) << read.messages;
    EXPECT_EQ(read.messages, GetParam().warnings);
    // Cuts the fixed header off by its length and turns CR LF into LF, so each expected text
    // starts at the flags and can be written with plain "\n".
    EXPECT_EQ(std::regex_replace(read.output.substr(Header.size()), std::regex("\r\n"), "\n"), GetParam().expected);
}

// The diagonal (rows 16, 8, 4, 2, 1, 0, 31, 21) as character 0, and an Eight
// of rows 1 to 8.
const std::string Diagonal0 = "10000000\nLcddefchar 0, %10000, %01000, %00100, %00010, %00001, %00000, %11111, %10101\n";
// A list of eight values, one to eight, used wherever the values themselves do not matter.
const std::string Eight = "{1, 2, 3, 4, 5, 6, 7, 8}";
// Eight written as five-bit rows: row k holds the number k.
const std::string EightRows = "%00001, %00010, %00011, %00100, %00101, %00110, %00111, %01000";

// Expected text for characters that all hold Eight: the flags, written by hand, then one line per
// listed character. The flags must agree with `segments`, and the segments are listed in ascending
// order, as the output writes them.
std::string Flags(std::string flags, std::initializer_list<int> segments)
{
    for (int segment : segments)
        flags += "\nLcddefchar " + std::to_string(segment) + ", " + EightRows;
    return flags + "\n";
}

// A warning for the input "quelle" at `line`, in the form the converter writes it.
std::string Warning(int line, const std::string &text)
{
    return "pixkor-convert: quelle:" + std::to_string(line) + ": Warnung: " + text + "\n";
}

// A digit at the end of a name claims that character, but 8 and 9 are no characters, so row8 and
// row9 fill the lowest free ones. In a two-dimensional table the rows are 0, 1, 2, whatever digit
// the name ends in. Comments, strings, character literals and #if 0 branches, nested #if included,
// are skipped, while the #else branch is read. A number given in createChar or in a driver call
// wins over names and order. An [8] array with seven values gets a zero row. Lists that cannot be
// read are skipped with a warning at the line where they start, while pins[3] is ignored silently.
INSTANTIATE_TEST_SUITE_P(
    SketchAndPythonForms, Sources,
    testing::Values(
        // Numbers as C writes them.
        SourceCase{"decimal", "byte c[] = {16, 8, 4, 2, 1, 0, 31, 21};", Diagonal0},
        SourceCase{"hex", "byte c[] = {0x10, 0x08, 0X4, 0x02, 0x01, 0x0, 0x1f, 0x15};", Diagonal0},
        SourceCase{"binary", "byte c[] = {0b10000, 0b01000, 0B00100, 0b10, 0b1, 0b0, 0b11111, 0b10101};", Diagonal0},
        SourceCase{"arduino", "byte c[] = {B10000, B01000, B00100, B00010, B00001, B00000, B11111, B10101};", Diagonal0},
        SourceCase{"octal", "byte c[] = {020, 010, 04, 02, 01, 0, 037, 025};", Diagonal0},
        SourceCase{"casts_and_suffixes",
                   "c[8] = {(uint8_t)16U, (byte) 8u, (unsigned char)4UL, ( uint8_t ) 2, 1L, 0ull, 0x1FU, 21};", Diagonal0},
        SourceCase{"lines_and_trailing_comma", "c[8] = {\n  16,\n  8,\n  4,\n  2,\n  1,\n  0,\n  31,\n  21,\n};", Diagonal0},
        SourceCase{"digit_separators", "auto c = {0b1'0000, 8, 4, 2, 1, 0, 0b1'1111, 21};", Diagonal0},
        SourceCase{"crlf_and_byte_order_mark", "\xEF\xBB\xBF" "byte c[8] = {\r\n16, 8, 4, 2,\r\n1, 0, 31, 21};\r\n", Diagonal0},
        SourceCase{"progmem", "const uint8_t c[8] PROGMEM = {16, 8, 4, 2, 1, 0, 31, 21};", Diagonal0},
        // Which character each list goes to.
        SourceCase{"number_at_the_end_of_the_name", "uint8_t smiley5[8] = " + Eight + ";", Flags("00000100", {5})},
        SourceCase{"attribute_after_the_brackets", "const uint8_t heart7[8] PROGMEM = " + Eight + ";",
                   Flags("00000001", {7})},
        SourceCase{"unnamed_fill_the_lowest_free", "byte a[8] = " + Eight + "; byte b[8] = " + Eight + ";",
                   Flags("11000000", {0, 1})},
        SourceCase{"names_claim_first", "byte a[8] = " + Eight + "; byte c0[8] = " + Eight + ";",
                   Flags("11000000", {0, 1})},
        SourceCase{"eight_and_nine_are_no_characters", "byte row8[8] = " + Eight + "; byte row9[] = " + Eight + ";",
                   Flags("11000000", {0, 1})},
        SourceCase{"two_d_table", "const uint8_t glyphs5[3][8] = {" + Eight + ", " + Eight + ", " + Eight + "};",
                   Flags("11100000", {0, 1, 2})},
        SourceCase{"two_declarators", "uint8_t a1[8] = " + Eight + ", a4[8] = " + Eight + ";", Flags("01001000", {1, 4})},
        SourceCase{"comments_strings_and_if_0",
                   "/* a0[8] = " + Eight + " */\n// a1[8] = " + Eight + "\nconst char *s = \"" + Eight
                       + "\";\nchar c = '{';\n#if 0\nbyte a3[8] = " + Eight + ";\n#if X\n#endif\n#else\nuint8_t a2[8] = "
                       + Eight + ";\n#endif\n",
                   Flags("00100000", {2})},
        // The sketch's own numbers decide before names and order.
        SourceCase{"create_char_numbers",
                   "byte Heart[] = {16, 8, 4, 2, 1, 0, 31, 21};\nbyte customChar[] = " + Eight
                       + ";\nvoid setup() {\n  lcd.createChar(0, customChar);\n  lcd.createChar(1, Heart);\n}\n",
                   "11000000\nLcddefchar 0, " + EightRows
                       + "\nLcddefchar 1, %10000, %01000, %00100, %00010, %00001, %00000, %11111, %10101\n"},
        SourceCase{"create_char_before_the_name", "byte bar3[8] = " + Eight + ";\nvoid f() { lcd.createChar(6, bar3); }",
                   Flags("00000010", {6})},
        SourceCase{"driver_calls_with_a_handle",
                   "uint8_t up[8] = " + Eight + ";\nuint8_t dn[8] = " + Eight
                       + ";\nvoid f() { hd44780_upload_character(&lcd, 4, up); Lcd_define_char(&lcd, 2, dn); }",
                   Flags("00101000", {2, 4})},
        // C's own rules: an array of 8 with fewer values ends in zeros.
        SourceCase{"seven_values_zero_filled", "byte customChar[8] = {0x0,0xa,0x1f,0x1f,0xe,0x4,0x0};",
                   "10000000\nLcddefchar 0, %00000, %01010, %11111, %11111, %01110, %00100, %00000, %00000\n"},
        // Lists it cannot read are skipped with a warning that names them.
        SourceCase{"unreadable_lists_skipped",
                   "float gains[8] = {0.5, 1, 1, 1, 1, 1, 1, 1};\nbyte s[8] = {1<<4, 0, 0, 0, 0, 0, 0, 0};\nint notes[8] = "
                       "{262, 294, 330, 349, 392, 440, 494, 523};\nbyte short7[] = {1, 2, 3, 4, 5, 6, 7};\nbyte ok[8] = "
                       + Eight + ";\nint pins[3] = {1, 2, 3};",
                   Flags("10000000", {0}),
                   Warning(1, "\xE2\x80\x9Egains\xE2\x80\x9C \xC3\xBC" "bersprungen: \xE2\x80\x9E" "0.5\xE2\x80\x9C ist keine Zahl.")
                       + Warning(2, "\xE2\x80\x9Es\xE2\x80\x9C \xC3\xBC" "bersprungen: \xE2\x80\x9E" "1<<4\xE2\x80\x9C ist keine Zahl.")
                       + Warning(3, "\xE2\x80\x9Enotes\xE2\x80\x9C \xC3\xBC" "bersprungen: ein Feld von int, nicht von Bytes.")
                       + Warning(4, "\xE2\x80\x9Eshort7\xE2\x80\x9C \xC3\xBC" "bersprungen: 7 Zahlen statt acht.")},
        // Python: lists, tuples, bytes and bytearray; its own calls.
        SourceCase{"python_list", "# arrow\nc = [0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x1F, 0x15]\n", Diagonal0},
        SourceCase{"python_tuple", "c = (16, 8, 4, 2, 1, 0, 31, 21)\n", Diagonal0},
        SourceCase{"python_bytes", "c = b'\\x10\\x08\\x04\\x02\\x01\\x00\\x1f\\x15'\n", Diagonal0},
        SourceCase{"python_bytes_call", "c = bytes([0b1_0000, 8, 4, 2, 1, 0, 31, 21])\n", Diagonal0},
        SourceCase{"python_bytearray_of_tuple", "c = bytearray((0o20, 8, 4, 2, 1, 0, 31, 21))\n", Diagonal0},
        SourceCase{"python_names_and_calls",
                   "heart = [1, 2, 3, 4, 5, 6, 7, 8]\nsmile2 = bytearray([1, 2, 3, 4, 5, 6, 7, 8])\n"
                   "lcd.custom_char(5, heart)\n",
                   Flags("00100100", {2, 5})},
        SourceCase{"python_list_of_characters", "bars = [\n    bytearray([1, 2, 3, 4, 5, 6, 7, 8]),  # 0\n"
                                                "    b'\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08',\n]\n",
                   Flags("11000000", {0, 1})},
        SourceCase{"python_unreadable_skipped", "gains = [0.5, 1, 1, 1, 1, 1, 1, 1]\nok = bytearray([1, 2, 3, 4, 5, 6, 7, 8])\n",
                   Flags("10000000", {0}),
                   Warning(1, "\xE2\x80\x9Egains\xE2\x80\x9C \xC3\xBC" "bersprungen: \xE2\x80\x9E" "0.5\xE2\x80\x9C ist keine Zahl.")},
        // Pixkor's own outputs.
        SourceCase{"lcddefchar_lines_without_header",
                   "Lcddefchar 4, %00001, %00010, %00011, %00100, %00101, %00110, %00111, %01000\r\n", Flags("00001000", {4})},
        SourceCase{"drawing", "1      4\n.....  #####\n....#  .....\n", 
                   "01001000\nLcddefchar 1, %00000, %00001, %00000, %00000, %00000, %00000, %00000, %00000\n"
                   "Lcddefchar 4, %11111, %00000, %00000, %00000, %00000, %00000, %00000, %00000\n"}),
    [](const testing::TestParamInfo<SourceCase> &info) { return std::string(info.param.label); });

// One input that must be refused, with its exact messages.
struct ErrorCase {
    const char *label;
    std::string input;
    std::string messages;
};

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, NameTheInputTheLineAndTheFault)
{
    // No format is given, so the error has to come from reading the input, before any output is
    // written.
    const Conversion conversion = Convert(GetParam().input, "quelle.h", {});
    EXPECT_FALSE(conversion.ok);
    EXPECT_EQ(conversion.output, "");
    // Warnings written before the refusal stay in the messages (only_a_broken_list, too_large).
    EXPECT_EQ(conversion.messages, GetParam().messages);
}

std::string Characters(int count)
{
    std::string source;
    for (int i = 0; i < count; ++i)
        source += "byte c" + std::string(1, static_cast<char>('a' + i)) + "[8] = " + Eight + ";\n";
    return source;
}

// This message names no line, because no line is at fault.
const std::string NoneFound =
    "pixkor-convert: quelle.h: Keine Zeichen gefunden: keine Liste von genau acht Zahlen in { }.\n";

INSTANTIATE_TEST_SUITE_P(
    Refused, Errors,
    testing::Values(
        ErrorCase{"no_characters", "int main(void) { return 0; }\n", NoneFound},
        ErrorCase{"empty", "", NoneFound},
        ErrorCase{"nine_characters", Characters(9),
                  "pixkor-convert: quelle.h:9: Ein neuntes Zeichen; das Display hat nur acht.\n"},
        ErrorCase{"duplicate_segment", "byte a3[8] = " + Eight + ";\nbyte b[8] = " + Eight + ";\nbyte c3[8] =\n" + Eight,
                  "pixkor-convert: quelle.h:4: Zeichen 3 steht schon in Zeile 1.\n"},
        ErrorCase{"two_calls_for_one_number",
                  "byte a[8] = " + Eight + ";\nbyte b[8] = " + Eight + ";\nf() { createChar(1, a); createChar(1, b); }",
                  "pixkor-convert: quelle.h:2: Zeichen 1 steht schon in Zeile 1.\n"},
        ErrorCase{"only_a_broken_list", "byte c[8] = {\n0, 0,\n0x1G, 0, 0, 0, 0, 0};",
                  "pixkor-convert: quelle.h:1: Warnung: \xE2\x80\x9E" "c\xE2\x80\x9C \xC3\xBC" "bersprungen: \xE2\x80\x9E"
                  "0x1G\xE2\x80\x9C ist keine Zahl.\n" + NoneFound},
        ErrorCase{"too_large", "byte c[8] = {0, 0, 0, 0, 0, 0, 0, 99999999999999999999};",
                  "pixkor-convert: quelle.h:1: Warnung: \xE2\x80\x9E" "c\xE2\x80\x9C \xC3\xBC" "bersprungen: \xE2\x80\x9E"
                  "99999999999999999999\xE2\x80\x9C ist keine Zahl.\n" + NoneFound},
        ErrorCase{"definition_file_without_inc", Header + "00000000\r\nLcddefchar 1, %11111\r\n",
                  "pixkor-convert: quelle.h: Die Datei enth\xC3\xA4lt kein Zeichen: bei keinem steht "
                  "\xE2\x80\x9EInc\xE2\x80\x9C.\n"},
        ErrorCase{"lcddefchar_without_a_number", "Lcddefchar x, %11111\n",
                  "pixkor-convert: quelle.h: Keine Zeichen gefunden: keine Lcddefchar-Zeile nennt eine Nummer von 0 bis "
                  "7.\n"},
        ErrorCase{"drawing_with_a_number_twice", "1  1\n#.\n",
                  "pixkor-convert: quelle.h:1: \xE2\x80\x9E" "1\xE2\x80\x9C ist keine Nummer eines Zeichens oder steht "
                  "doppelt.\n"},
        ErrorCase{"charlcd_cut_short", "\x1B[LG0FF", "pixkor-convert: quelle.h:1: Keine charlcd-Folge: nach ESC [ L G "
                                                     "stehen die Nummer, bis zu 16 Hex-Ziffern und ;.\n"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.label); });

TEST(Warnings, BitsAboveTheLowestFiveAreDroppedAndNamed)
{
    const Conversion conversion =
        Convert("uint8_t a[8] = {\n32, 0x3F,\n0, 0, 0, 0, 0, 0b100001};\n", "quelle.h", {"lcddefchar", {}});
    EXPECT_TRUE(conversion.ok);
    EXPECT_EQ(conversion.messages,
              "pixkor-convert: quelle.h:2: Warnung: \xE2\x80\x9E" "32\xE2\x80\x9C hat Bits \xC3\xBC" "ber den unteren "
              "f\xC3\xBCnf; sie fallen weg.\n"
              "pixkor-convert: quelle.h:2: Warnung: \xE2\x80\x9E" "0x3F\xE2\x80\x9C hat Bits \xC3\xBC" "ber den unteren "
              "f\xC3\xBCnf; sie fallen weg.\n"
              "pixkor-convert: quelle.h:3: Warnung: \xE2\x80\x9E" "0b100001\xE2\x80\x9C hat Bits \xC3\xBC" "ber den "
              "unteren f\xC3\xBCnf; sie fallen weg.\n");
    // Only the lowest five bits are kept: 32 is %100000 and becomes %00000, 0x3F (63) becomes
    // %11111 (31), and 0b100001 (33) becomes %00001.
    EXPECT_EQ(conversion.output, "Lcddefchar 0, %00000, %11111, %00000, %00000, %00000, %00000, %00000, %00001\n");
}

struct OptionCase {
    const char *label;
    // How many copies of Diagonal2, each named a.lcd, are converted.
    std::size_t inputs;
    std::string format;
    OutputOptions options;
    // The exact message; unlike input errors it carries no program prefix, no input name and no
    // newline.
    std::string problem;
};

class Options_ : public testing::TestWithParam<OptionCase> {};

// Refusals of the options alone set `usage`, which tells them apart from faults in an input.
TEST_P(Options_, RefusedForTheCommandLine)
{
    const Conversion conversion =
        Convert(std::vector<ConvertInput>(GetParam().inputs, {Diagonal2, "a.lcd"}), {GetParam().format, GetParam().options});
    EXPECT_TRUE(conversion.usage);
    EXPECT_FALSE(conversion.ok);
    EXPECT_EQ(conversion.messages, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    StylesFlashAndSets, Options_,
    testing::Values(
        OptionCase{"arduino_in_micropython", 1, "micropython", Options(NumberStyle::Arduino),
                   "Den Stil arduino gibt es f\xC3\xBCr --to micropython nicht."},
        OptionCase{"flash_in_micropython", 1, "micropython", Options(NumberStyle::Hex, "x", true),
                   "--flash gibt es nur f\xC3\xBCr --to c, nicht f\xC3\xBCr --to micropython."},
        OptionCase{"sets_as_text", 2, "text", Options(NumberStyle::Hex),
                   "Mehrere Eingaben gibt es nur f\xC3\xBCr --to c und --to micropython, nicht f\xC3\xBCr --to text."},
        OptionCase{"two_sets_of_one_name", 2, "c", Options(NumberStyle::Hex),
                   "Zwei Eingaben geben denselben Namen \xE2\x80\x9E" "a\xE2\x80\x9C."}),
    [](const testing::TestParamInfo<OptionCase> &info) { return std::string(info.param.label); });

struct DetectionCase {
    const char *label;
    std::string input;
    std::string reader;
};

class Detection : public testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, TellsTheInputByItsContent)
{
    // The reader is chosen from the text alone; no file name is passed.
    EXPECT_EQ(ReaderFor(GetParam().input).name, GetParam().reader);
}

// A byte order mark, blank lines and leading spaces before the header still mean a definition
// file, and a lowercase lcddefchar line without the header is read as such. The header's words
// inside a C comment do not count, and #include lines do not stop a source from being C. An empty
// input falls to the C reader.
INSTANTIATE_TEST_SUITE_P(
    ByContent, Detection,
    testing::Values(DetectionCase{"header_line", Header + "10000000\r\n", "pixkor"},
                    DetectionCase{"byte_order_mark_and_blank_lines", "\xEF\xBB\xBF\r\n  " + Header, "pixkor"},
                    DetectionCase{"header_deleted", "lcddefchar 3, %11111\n", "lcddefchar"},
                    DetectionCase{"drawing", "0\n#....\n", "text"},
                    DetectionCase{"charlcd", "\x1B[LG0000000000000000;", "charlcd"},
                    DetectionCase{"python", "import machine\nc = [1, 2]\n", "micropython"},
                    DetectionCase{"c_comment", "/* 'Diese Zeile */ byte a[8] = " + Eight + ";", "c"},
                    DetectionCase{"c_declaration", "const uint8_t a[8] = " + Eight + ";", "c"},
                    DetectionCase{"c_with_hash_lines", "#include <x.h>\nbyte a[8] = {\n1, 2, 3, 4, 5, 6, 7, 8};\n", "c"},
                    DetectionCase{"empty", "", "c"}),
    [](const testing::TestParamInfo<DetectionCase> &info) { return std::string(info.param.label); });

TEST(SetNames, AreNamesInCAndPython)
{
    // The directory and the .lcd extension are dropped.
    EXPECT_EQ(SetName("sets/balken.lcd"), "balken");
    // Backslashes separate directories too, only the last extension goes, and the inner dot and
    // the hyphen both become underscores.
    EXPECT_EQ(SetName("C:\\x\\big-digits.v2.lcd"), "big_digits_v2");
    // A leading digit gets an underscore in front, since a C or Python name cannot start with one.
    EXPECT_EQ(SetName("2zeilig.lcd"), "_2zeilig");
    // Each non-ASCII character becomes one underscore: the two two-byte letters give "__", not
    // four underscores.
    EXPECT_EQ(SetName("gr\xC3\xB6\xC3\x9F" "e.lcd"), "gr__e");
}

} // namespace
