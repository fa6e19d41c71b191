// The readers of Pixkor's own formats: the definition file, its lines
// without the header, the drawing and the charlcd sequences.

#include "readers.h"

#include "../definition/definitionformat.h"

#include <algorithm>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The bytes after a byte-order mark and blank space.
std::string_view Content(std::string_view bytes)
{
    // The mark is dropped only when it comes first.
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    // For all-blank input find_first_not_of gives npos, which is clamped to an empty view.
    return bytes.substr(std::min(bytes.find_first_not_of(" \t\r\n"), bytes.size()));
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    // Folds ASCII letters only.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return text.size() >= start.size()
           && std::equal(start.begin(), start.end(), text.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

bool AnyIncluded(const GridSnapshot &grid)
{
    return std::find(grid.includeFlags.begin(), grid.includeFlags.end(), true) != grid.includeFlags.end();
}

// The lines of a text, without their line ends (LF or CR LF).
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A last line without a line end is kept, and a final line end adds no empty line.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return lines;
}

constexpr std::string_view CharlcdStart = "\x1B[LG";

} // namespace

bool IsDefinitionFile(std::string_view bytes)
{
    return Content(bytes).starts_with('\'');
}

ReadResult ReadDefinitionFile(std::string_view bytes)
{
    ReadResult result;
    ReadDefinitionBytes(bytes, result.grid);
    // With no character included the result carries an error, but the grid read so far is still
    // returned.
    if (!AnyIncluded(result.grid))
        result.error = SourceMessage{0, "Die Datei enthält kein Zeichen: bei keinem steht „Inc“."};
    return result;
}

bool IsLcddefcharLines(std::string_view bytes)
{
    return StartsWithIgnoringCase(Content(bytes), "Lcddefchar");
}

// The lines read as a definition file under a header that includes every
// character. A line sets all of its character's pixels, so a character has
// a line exactly when it comes out the same from a grid of all pixels off and
// from one of all on.
ReadResult ReadLcddefcharLines(std::string_view bytes)
{
    // A header line is put in front, so the lines read as a whole definition file.
    const std::string file = "'=11111111\n" + std::string(bytes);
    ReadResult result;
    GridSnapshot on;
    // Every pixel of every character is switched on in this second grid before the same lines are
    // read into it.
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int row = 1; row <= RowCount; ++row)
            SetDrawnRow(on, segment, row, "#####");
    ReadDefinitionBytes(file, result.grid);
    ReadDefinitionBytes(file, on);
    for (int segment = 0; segment < SegmentCount; ++segment)
        result.grid.includeFlags[segment] = result.grid.pixels[segment] == on.pixels[segment];
    if (!AnyIncluded(result.grid))
        result.error = SourceMessage{0, "Keine Zeichen gefunden: keine Lcddefchar-Zeile nennt eine Nummer von 0 bis 7."};
    return result;
}

// A line of character numbers, then rows of # and . under them.
bool IsDrawing(std::string_view bytes)
{
    const std::vector<std::string_view> lines = Lines(Content(bytes));
    const auto only = [](std::string_view line, std::string_view characters) {
        return !Trimmed(line).empty() && line.find_first_not_of(characters) == std::string_view::npos;
    };
    // A heading line and at least one row line are needed.
    return lines.size() > 1 && only(lines[0], "01234567 ") && only(lines[1], "#. ");
}

ReadResult ReadDrawing(std::string_view bytes)
{
    ReadResult result;
    const std::vector<std::string_view> lines = Lines(Content(bytes));
    // Relies on input that IsDrawing accepted: the heading line exists and holds only digits 0–7
    // and spaces.
    const std::string_view heading = lines[0];
    // A number's offset in the heading is the column where its character's rows begin in every row
    // line. In " 0     1", character 0 starts at offset 1 and character 1 at offset 7.
    for (std::size_t at = heading.find_first_not_of(' '); at != std::string_view::npos;
         at = heading.find_first_not_of(' ', at)) {
        const std::size_t end = std::min(heading.find(' ', at), heading.size());
        const std::string_view number = heading.substr(at, end - at);
        const int segment = number[0] - '0';
        if (number.size() != 1 || result.grid.includeFlags[segment]) {
            result.error = SourceMessage{1, Quoted(number) + " ist keine Nummer eines Zeichens oder steht doppelt."};
            return result;
        }
        result.grid.includeFlags[segment] = true;
        for (int row = 1; row <= RowCount; ++row) {
            // Missing row lines read as empty, leaving those rows off.
            const std::string_view line = static_cast<std::size_t>(row) < lines.size() ? lines[row] : std::string_view();
            SetDrawnRow(result.grid, segment, row, line.substr(std::min(at, line.size())));
        }
        at = end;
    }
    for (int row = 1; row <= RowCount && static_cast<std::size_t>(row) < lines.size(); ++row)
        if (lines[row].find_first_not_of("#. ") != std::string_view::npos) {
            result.error = SourceMessage{row + 1, "Eine Zeile der Zeichnung hat anderes als #, . und Leerzeichen."};
            return result;
        }
    return result;
}

bool IsCharlcd(std::string_view bytes)
{
    return Content(bytes).starts_with(CharlcdStart);
}

// ESC [ L G, the character's number, two hex digits a row, ";".
ReadResult ReadCharlcd(std::string_view bytes)
{
    ReadResult result;
    const LineIndex lines(bytes);
    for (std::size_t at = bytes.find(CharlcdStart); at != std::string_view::npos; at = bytes.find(CharlcdStart, at + 1)) {
        const std::size_t start = at + CharlcdStart.size();
        const std::size_t end = bytes.find(';', start);
        // Without a ';' the sequence is empty and fails the check below.
        const std::string_view sequence = bytes.substr(start, end == std::string_view::npos ? 0 : end - start);
        const bool hex = sequence.size() > 1 && sequence.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos;
        // An odd size of at most 17 is the number and up to eight pairs of hex digits.
        if (!hex || sequence[0] < '0' || sequence[0] > '7' || sequence.size() % 2 == 0 || sequence.size() > 17) {
            result.error = SourceMessage{lines.lineOf(at), "Keine charlcd-Folge: nach ESC [ L G stehen die Nummer, "
                                                           "bis zu 16 Hex-Ziffern und ;."};
            return result;
        }
        const int segment = sequence[0] - '0';
        result.grid.includeFlags[segment] = true;
        for (int row = 1; row <= RowCount; ++row) {
            // Row r takes the digits at 2r - 1 and 2r. Rows beyond the digits given are 0, so all
            // their pixels are off.
            const std::size_t digits = static_cast<std::size_t>(2 * row - 1);
            const int value =
                digits < sequence.size() ? DigitValue(sequence[digits]) * 16 + DigitValue(sequence[digits + 1]) : 0;
            for (int column = 1; column <= ColumnCount; ++column)
                result.grid.setPixel(segment, column, row, (value >> (ColumnCount - column)) & 1);
        }
    }
    return result;
}
