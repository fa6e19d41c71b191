// pixkor-convert's conversions on bytes: every format and style, the C
// reader's numbers, names and errors, and round trips. No files, no window;
// the same program runs on Linux and, built for Windows, under Wine.

#include "convert/conversions.h"
#include "definition/definitionformat.h"
#include "randomgrid.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

namespace {

const std::string Header = "'Diese Zeile nicht l\xC3\xB6schen! Segmente=";

// Segment 2: a diagonal, an empty row, a full one and a pattern; segment 5
// has pixels but is not included.
const std::string Diagonal2 =
    Header + "00100000\r\nLcddefchar 2, %10000, %01000, %00100, %00010, %00001, %00000, %11111, %10101\r\n"
    "Lcddefchar 5, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111\r\n";

const std::string TwoSegments =
    Header + "10010000\r\nLcddefchar 0, %10001, %00000, %00000, %00000, %00000, %00000, %00000, %11111\r\n"
    "Lcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\r\n";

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

std::string CHeader(const std::string &guard, const std::string &body)
{
    return "/* HD44780 characters made by pixkor-convert, for createChar(). */\n"
           "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n" + body
        + "\n#endif /* " + guard + " */\n";
}

struct FormatCase {
    const char *label;
    std::string input;
    std::optional<OutputFormat> format;
    NumberStyle style;
    std::string name;
    std::string expected;
};

class Formats : public testing::TestWithParam<FormatCase> {};

TEST_P(Formats, WriteExactlyThisText)
{
    const FormatCase &row = GetParam();
    const Conversion conversion = Convert(row.input, "zeichen.lcd", {row.format, row.style, row.name});
    EXPECT_TRUE(conversion.ok);
    EXPECT_EQ(conversion.messages, "");
    EXPECT_EQ(conversion.output, row.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormatAndStyle, Formats,
    testing::Values(
        FormatCase{"c_hex_by_default", Diagonal2, std::nullopt, NumberStyle::Hex, "pixkor",
                   CHeader("PIXKOR_H", DrawnDiagonal2
                           + "const uint8_t pixkor2[8] = {0x10, 0x08, 0x04, 0x02, 0x01, 0x00, 0x1F, 0x15};\n")},
        FormatCase{"c_bin", Diagonal2, OutputFormat::C, NumberStyle::Binary, "pixkor",
                   CHeader("PIXKOR_H", DrawnDiagonal2
                           + "const uint8_t pixkor2[8] = {0b10000, 0b01000, 0b00100, 0b00010, 0b00001, 0b00000, "
                             "0b11111, 0b10101};\n")},
        FormatCase{"c_dec", Diagonal2, OutputFormat::C, NumberStyle::Decimal, "pixkor",
                   CHeader("PIXKOR_H", DrawnDiagonal2
                           + "const uint8_t pixkor2[8] = {16, 8, 4, 2, 1, 0, 31, 21};\n")},
        FormatCase{"c_arduino", Diagonal2, OutputFormat::C, NumberStyle::Arduino, "pixkor",
                   CHeader("PIXKOR_H", DrawnDiagonal2
                           + "const uint8_t pixkor2[8] = {B10000, B01000, B00100, B00010, B00001, B00000, "
                             "B11111, B10101};\n")},
        FormatCase{"c_named", TwoSegments, OutputFormat::C, NumberStyle::Hex, "Glyph_",
                   CHeader("GLYPH__H",
                           "/* Glyph_0:\n *   #...#\n *   .....\n *   .....\n *   .....\n *   .....\n *   .....\n"
                           " *   .....\n *   #####\n */\n"
                           "const uint8_t Glyph_0[8] = {0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F};\n\n"
                           "/* Glyph_3:\n *   ..#..\n *   ..#..\n *   ..#..\n *   ..#..\n *   ..#..\n *   ..#..\n"
                           " *   ..#..\n *   ..#..\n */\n"
                           "const uint8_t Glyph_3[8] = {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04};\n")},
        FormatCase{"micropython_hex", TwoSegments, OutputFormat::MicroPython, NumberStyle::Hex, "pixkor",
                   "# HD44780 characters made by pixkor-convert\n"
                   "pixkor0 = bytearray([0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F])\n"
                   "pixkor3 = bytearray([0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04])\n"},
        FormatCase{"micropython_bin", Diagonal2, OutputFormat::MicroPython, NumberStyle::Binary, "lcd",
                   "# HD44780 characters made by pixkor-convert\n"
                   "lcd2 = bytearray([0b10000, 0b01000, 0b00100, 0b00010, 0b00001, 0b00000, 0b11111, 0b10101])\n"},
        FormatCase{"micropython_dec", Diagonal2, OutputFormat::MicroPython, NumberStyle::Decimal, "pixkor",
                   "# HD44780 characters made by pixkor-convert\n"
                   "pixkor2 = bytearray([16, 8, 4, 2, 1, 0, 31, 21])\n"},
        FormatCase{"lcddefchar", TwoSegments, OutputFormat::Lcddefchar, NumberStyle::Hex, "pixkor",
                   "Lcddefchar 0, %10001, %00000, %00000, %00000, %00000, %00000, %00000, %11111\n"
                   "Lcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\n"},
        FormatCase{"text", TwoSegments, OutputFormat::Text, NumberStyle::Hex, "pixkor",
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
        FormatCase{"pixkor_from_definition_file", Diagonal2, OutputFormat::Pixkor, NumberStyle::Hex, "pixkor",
                   Header + "00100000\r\nLcddefchar 2, %10000, %01000, %00100, %00010, %00001, %00000, %11111, "
                            "%10101\r\n"},
        FormatCase{"pixkor_by_default_from_c", "const uint8_t pixkor2[8] = {16, 8, 4, 2, 1, 0, 31, 21};\n",
                   std::nullopt, NumberStyle::Hex, "pixkor",
                   Header + "00100000\r\nLcddefchar 2, %10000, %01000, %00100, %00010, %00001, %00000, %11111, "
                            "%10101\r\n"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return std::string(info.param.label); });

// One character in each way of writing numbers, always the diagonal of
// Diagonal2: rows 16, 8, 4, 2, 1, 0, 31, 21.
struct NumberCase {
    const char *label;
    std::string source;
};

class NumberStyles : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberStyles, ReadAsTheDiagonal)
{
    const CSourceCharacters read = ReadCSource(GetParam().source);
    ASSERT_FALSE(read.error) << read.error->text;
    EXPECT_TRUE(read.warnings.empty());
    EXPECT_EQ(BuildDefinitionFile(read.grid),
              Header + "10000000\r\nLcddefchar 0, %10000, %01000, %00100, %00010, %00001, %00000, %11111, %10101\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOfWritingNumbers, NumberStyles,
    testing::Values(
        NumberCase{"decimal", "byte c[] = {16, 8, 4, 2, 1, 0, 31, 21};"},
        NumberCase{"hex", "byte c[] = {0x10, 0x08, 0X4, 0x02, 0x01, 0x0, 0x1f, 0x15};"},
        NumberCase{"binary", "byte c[] = {0b10000, 0b01000, 0B00100, 0b10, 0b1, 0b0, 0b11111, 0b10101};"},
        NumberCase{"arduino", "byte c[] = {B10000, B01000, B00100, B00010, B00001, B00000, B11111, B10101};"},
        NumberCase{"octal", "byte c[] = {020, 010, 04, 02, 01, 0, 037, 025};"},
        NumberCase{"casts_and_suffixes",
                   "c[8] = {(uint8_t)16U, (byte) 8u, (unsigned char)4UL, ( uint8_t ) 2, 1L, 0ull, 0x1FU, 21};"},
        NumberCase{"lines_and_trailing_comma", "c[8] = {\n  16,\n  8,\n  4,\n  2,\n  1,\n  0,\n  31,\n  21,\n};"},
        NumberCase{"digit_separators", "auto c = {0b1'0000, 8, 4, 2, 1, 0, 0b1'1111, 21};"}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.label); });

// Which segments the characters of a source go to.
struct PlacementCase {
    const char *label;
    std::string source;
    std::string flags; // the header's eight include flags
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, PutsEachCharacterInItsSegment)
{
    const CSourceCharacters read = ReadCSource(GetParam().source);
    ASSERT_FALSE(read.error) << read.error->text;
    std::string flags;
    for (bool included : read.grid.includeFlags)
        flags += included ? '1' : '0';
    EXPECT_EQ(flags, GetParam().flags);
}

const std::string Eight = "{1, 2, 3, 4, 5, 6, 7, 8}";

INSTANTIATE_TEST_SUITE_P(
    NamesAndOrder, Placement,
    testing::Values(
        PlacementCase{"number_at_the_end_of_the_name", "uint8_t smiley5[8] = " + Eight + ";", "00000100"},
        PlacementCase{"attribute_after_the_brackets", "const uint8_t heart7[8] PROGMEM = " + Eight + ";",
                      "00000001"},
        PlacementCase{"unnamed_fill_the_lowest_free", "byte a[8] = " + Eight + "; byte b[8] = " + Eight + ";",
                      "11000000"},
        // A named segment is kept for its array, even when the array comes later.
        PlacementCase{"names_claim_first", "byte a[8] = " + Eight + "; byte c0[8] = " + Eight + ";", "11000000"},
        PlacementCase{"eight_and_nine_are_no_segments", "byte row8[8] = " + Eight + "; byte row9[] = " + Eight + ";",
                      "11000000"},
        PlacementCase{"nested_lists", "const uint8_t glyphs5[3][8] = {" + Eight + ", " + Eight + ", " + Eight + "};",
                      "11100000"},
        PlacementCase{"two_declarators", "uint8_t a1[8] = " + Eight + ", a4[8] = " + Eight + ";", "01001000"},
        PlacementCase{"comments_and_strings_skipped",
                      "/* a0[8] = " + Eight + " */\n// a1[8] = " + Eight + "\nconst char *s = \"" + Eight
                          + "\";\nchar c = '{';\nuint8_t a2[8] = " + Eight + ";",
                      "00100000"},
        PlacementCase{"other_lists_skipped",
                      "int p[3] = {1, 2, 3}; int q[8] = {a, b, c, d, e, f, g, h}; int r[9] = {1, 2, 3, 4, 5, 6, 7, 8, "
                      "9}; int s[8] = {-1, 2, 3, 4, 5, 6, 7, 8}; uint8_t x3[8] = " + Eight + ";",
                      "00010000"}),
    [](const testing::TestParamInfo<PlacementCase> &info) { return std::string(info.param.label); });

struct ErrorCase {
    const char *label;
    std::string input;
    std::string messages;
};

class Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Errors, NameTheInputTheLineAndTheFault)
{
    const Conversion conversion = Convert(GetParam().input, "quelle.h", {});
    EXPECT_FALSE(conversion.ok);
    EXPECT_EQ(conversion.output, "");
    EXPECT_EQ(conversion.messages, GetParam().messages);
}

std::string Characters(int count)
{
    std::string source;
    for (int i = 0; i < count; ++i)
        source += "byte c" + std::string(1, static_cast<char>('a' + i)) + "[8] = " + Eight + ";\n";
    return source;
}

INSTANTIATE_TEST_SUITE_P(
    Refused, Errors,
    testing::Values(
        ErrorCase{"no_characters", "int main(void) { return 0; }\n",
                  "pixkor-convert: quelle.h: Keine Zeichen gefunden: keine Liste von genau acht Zahlen in { }.\n"},
        ErrorCase{"empty", "", "pixkor-convert: quelle.h: Keine Zeichen gefunden: keine Liste von genau acht Zahlen in { }.\n"},
        ErrorCase{"nine_characters", Characters(9),
                  "pixkor-convert: quelle.h:9: Ein neuntes Zeichen; das Display hat nur acht.\n"},
        ErrorCase{"duplicate_segment", "byte a3[8] = " + Eight + ";\nbyte b[8] = " + Eight + ";\nbyte c3[8] =\n" + Eight,
                  "pixkor-convert: quelle.h:4: Zeichen 3 steht schon in Zeile 1.\n"},
        ErrorCase{"broken_hex", "byte c[8] = {\n0, 0,\n0x1G, 0, 0, 0, 0, 0};",
                  "pixkor-convert: quelle.h:3: \xE2\x80\x9E" "0x1G\xE2\x80\x9C ist keine Zahl.\n"},
        ErrorCase{"broken_octal", "byte c[8] = {0, 0, 0, 0, 0, 0, 0, 08};",
                  "pixkor-convert: quelle.h:1: \xE2\x80\x9E" "08\xE2\x80\x9C ist keine Zahl.\n"},
        ErrorCase{"broken_arduino", "byte c[8] = {B00200, 0, 0, 0, 0, 0, 0, 0};",
                  "pixkor-convert: quelle.h:1: \xE2\x80\x9E" "B00200\xE2\x80\x9C ist keine Zahl.\n"},
        ErrorCase{"broken_binary", "byte c[8] = {0, 0b, 0, 0, 0, 0, 0, 0};",
                  "pixkor-convert: quelle.h:1: \xE2\x80\x9E" "0b\xE2\x80\x9C ist keine Zahl.\n"},
        ErrorCase{"expression", "byte c[8] = {0, 0, 4 + 1, 0, 0, 0, 0, 0};",
                  "pixkor-convert: quelle.h:1: \xE2\x80\x9E" "4 + 1\xE2\x80\x9C ist keine Zahl.\n"},
        ErrorCase{"too_large", "byte c[8] = {0, 0, 0, 0, 0, 0, 0, 99999999999999999999};",
                  "pixkor-convert: quelle.h:1: \xE2\x80\x9E" "99999999999999999999\xE2\x80\x9C ist keine Zahl.\n"},
        ErrorCase{"definition_file_without_inc", Header + "00000000\r\nLcddefchar 1, %11111\r\n",
                  "pixkor-convert: quelle.h: Die Datei enth\xC3\xA4lt kein Zeichen: bei keinem steht "
                  "\xE2\x80\x9EInc\xE2\x80\x9C.\n"}),
    [](const testing::TestParamInfo<ErrorCase> &info) { return std::string(info.param.label); });

TEST(Warnings, BitsAboveTheLowestFiveAreDroppedAndNamed)
{
    const Conversion conversion =
        Convert("uint8_t a[8] = {\n32, 0x3F,\n0, 0, 0, 0, 0, 0b100001};\n", "quelle.h", {OutputFormat::Lcddefchar});
    EXPECT_TRUE(conversion.ok);
    EXPECT_EQ(conversion.messages,
              "pixkor-convert: quelle.h:2: Warnung: \xE2\x80\x9E" "32\xE2\x80\x9C hat Bits \xC3\xBC" "ber den unteren "
              "f\xC3\xBCnf; sie fallen weg.\n"
              "pixkor-convert: quelle.h:2: Warnung: \xE2\x80\x9E" "0x3F\xE2\x80\x9C hat Bits \xC3\xBC" "ber den unteren "
              "f\xC3\xBCnf; sie fallen weg.\n"
              "pixkor-convert: quelle.h:3: Warnung: \xE2\x80\x9E" "0b100001\xE2\x80\x9C hat Bits \xC3\xBC" "ber den "
              "unteren f\xC3\xBCnf; sie fallen weg.\n");
    EXPECT_EQ(conversion.output, "Lcddefchar 0, %00000, %11111, %00000, %00000, %00000, %00000, %00000, %00001\n");
}

struct DetectionCase {
    const char *label;
    std::string input;
    bool definitionFile;
};

class Detection : public testing::TestWithParam<DetectionCase> {};

TEST_P(Detection, TellsDefinitionFilesFromCSource)
{
    EXPECT_EQ(IsDefinitionFile(GetParam().input), GetParam().definitionFile);
}

INSTANTIATE_TEST_SUITE_P(
    ByContent, Detection,
    testing::Values(DetectionCase{"header_line", Header + "10000000\r\n", true},
                    DetectionCase{"byte_order_mark_and_blank_lines", "\xEF\xBB\xBF\r\n  " + Header, true},
                    DetectionCase{"header_deleted", "lcddefchar 3, %11111\n", true},
                    DetectionCase{"c_comment", "/* 'Diese Zeile */ byte a[8] = " + Eight + ";", false},
                    DetectionCase{"c_declaration", "const uint8_t a[8] = " + Eight + ";", false},
                    DetectionCase{"empty", "", false}),
    [](const testing::TestParamInfo<DetectionCase> &info) { return std::string(info.param.label); });

GridSnapshot RandomGridWithACharacter(std::mt19937 &random)
{
    GridSnapshot grid = RandomGrid(random);
    grid.includeFlags[random() % SegmentCount] = true;
    return grid;
}

// The lists of numbers a text holds, in order: {...} in C, [...] in Python.
std::vector<std::string> Lists(const std::string &text, const std::regex &list)
{
    std::vector<std::string> lists;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), list); match != std::sregex_iterator(); ++match)
        lists.push_back((*match)[1]);
    return lists;
}

TEST(RoundTrips, DefinitionFileToCAndBackIsExactInEveryStyle)
{
    std::mt19937 random(20261212);
    for (int i = 0; i < 300; ++i) {
        const std::string file = BuildDefinitionFile(RandomGridWithACharacter(random));
        for (NumberStyle style : {NumberStyle::Hex, NumberStyle::Binary, NumberStyle::Decimal, NumberStyle::Arduino}) {
            const Conversion c = Convert(file, "zufall.lcd", {OutputFormat::C, style, "zeichen"});
            ASSERT_TRUE(c.ok);
            const Conversion back = Convert(c.output, "zufall.h", {});
            ASSERT_TRUE(back.ok) << back.messages;
            EXPECT_EQ(back.messages, "");
            ASSERT_EQ(back.output, file) << c.output;
        }
    }
}

TEST(RoundTrips, MicroPythonWritesTheValuesThatCWrites)
{
    std::mt19937 random(20261213);
    const std::regex cList(R"(\[8\] = \{([^}]*)\};)");
    const std::regex pythonList(R"(bytearray\(\[([^\]]*)\]\))");
    for (int i = 0; i < 300; ++i) {
        const std::string file = BuildDefinitionFile(RandomGridWithACharacter(random));
        for (NumberStyle style : {NumberStyle::Hex, NumberStyle::Binary, NumberStyle::Decimal}) {
            const std::vector<std::string> c = Lists(Convert(file, "", {OutputFormat::C, style}).output, cList);
            const std::vector<std::string> python =
                Lists(Convert(file, "", {OutputFormat::MicroPython, style}).output, pythonList);
            ASSERT_FALSE(c.empty());
            ASSERT_EQ(python, c);
        }
    }
}

TEST(RoundTrips, LcddefcharLinesAreTheFilesDataLines)
{
    std::mt19937 random(20261214);
    for (int i = 0; i < 300; ++i) {
        const std::string file = BuildDefinitionFile(RandomGridWithACharacter(random));
        std::string lines = Convert(file, "", {OutputFormat::Lcddefchar}).output;
        lines = std::regex_replace(lines, std::regex("\n"), "\r\n");
        ASSERT_EQ(file.substr(file.find("\r\n") + 2), lines);
    }
}

} // namespace
