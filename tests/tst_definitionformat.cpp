// The definition line and file as bytes, and the reader against a plain one.

#include "definition/definitionformat.h"
#include "randomgrid.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringDecoder>
#include <QtTest>

#include <optional>

namespace {

// Start of the header line the writer emits, 38 bytes with the umlaut as two UTF-8 bytes; expected
// files append the eight flag characters and CR LF, so a header alone is 38 + 8 + 2 = 48 bytes.
const QByteArray Header = "'Diese Zeile nicht l\xC3\xB6schen! Segmente=";

// A literal with its NUL bytes.
template <std::size_t N>
QByteArray Bytes(const char (&text)[N])
{
    // N counts the terminating NUL, so N - 1 keeps every byte before it, embedded NULs included;
    // building from a plain char pointer would stop at the first NUL.
    return QByteArray(text, N - 1);
}

// UTF-8 text as UTF-16 after its byte-order mark, by Qt's own converter.
QByteArray Utf16(const QByteArray &utf8, QSysInfo::Endian order)
{
    // The mark follows the requested order: FE FF for big-endian, FF FE for little-endian.
    QByteArray bytes = order == QSysInfo::BigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Iteration goes over UTF-16 code units, so a character outside the Basic Multilingual Plane
    // comes out as its two surrogates; each unit is then written as two bytes, high byte first
    // only for big-endian.
    for (const QChar unit : QString::fromUtf8(utf8)) {
        const char high = char(unit.unicode() >> 8), low = char(unit.unicode() & 0xFF);
        bytes += order == QSysInfo::BigEndian ? high : low;
        bytes += order == QSysInfo::BigEndian ? low : high;
    }
    return bytes;
}

std::string_view View(const QByteArray &bytes)
{
    // The size is passed explicitly so NUL bytes inside the data stay in the view; the view
    // borrows the array's storage and must not outlive it.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// Every segment carries its own checkerboard, so a pixel that changes shows,
// whichever way it flips.
GridSnapshot CheckeredGrid()
{
    GridSnapshot grid;
    // A pixel is on where segment + column + row is even: segment 0, column 1, row 1 is on while
    // the same cell in segment 1 is off, so data copied between segments shows too.
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int column = 1; column <= ColumnCount; ++column)
            for (int row = 1; row <= RowCount; ++row)
                grid.setPixel(segment, column, row, (segment + column + row) % 2 == 0);
    // A non-default active segment, printed by Describe, so a reader that touched it would fail
    // the comparison.
    grid.activeSegment = 6;
    return grid;
}

// "10000 00000 ..." row by row, top first; rows left out are off.
void SetRows(GridSnapshot &grid, int segment, const QString &rows)
{
    // Empty parts are skipped, so an empty string gives no rows and clears the whole segment; each
    // given word is read for ColumnCount characters.
    const QStringList given = rows.split(' ', Qt::SkipEmptyParts);
    for (int row = 1; row <= RowCount; ++row)
        for (int column = 1; column <= ColumnCount; ++column)
            grid.setPixel(segment, column, row,
                          row <= given.size() && given[row - 1].at(column - 1) == '1');
}

QString Describe(const GridSnapshot &grid)
{
    // Renders the whole grid as text, segments that are not included as well, so QCOMPARE shows
    // where two grids differ: "flags 00010000", then a line such as "3: 00100 00100 ..." per
    // segment with rows top first, and last the active segment.
    QString text = "flags ";
    for (bool flag : grid.includeFlags)
        text += flag ? '1' : '0';
    for (int segment = 0; segment < SegmentCount; ++segment) {
        text += QString("\n%1:").arg(segment);
        for (int row = 1; row <= RowCount; ++row) {
            text += ' ';
            for (int column = 1; column <= ColumnCount; ++column)
                text += grid.pixel(segment, column, row) ? '1' : '0';
        }
    }
    return text + QString("\nactive %1").arg(grid.activeSegment);
}

// The grid is taken by value so the reader works on a copy of the starting state; pixels it leaves
// alone keep their starting values and show in the result.
GridSnapshot Read(const QByteArray &bytes, GridSnapshot grid)
{
    ReadDefinitionBytes(View(bytes), grid);
    return grid;
}

// ---- A reader written plainly after the format's steps: the whole file
// decoded at once by Qt, then line by line as text. The program's reader must
// always agree with it.

using Text = QList<uint>;

// Only the space character is trimmed; tabs stay, which is why a tab after the keyword keeps both
// in one field.
Text TrimSpaces(Text line)
{
    while (!line.isEmpty() && line.first() == ' ')
        line.removeFirst();
    while (!line.isEmpty() && line.last() == ' ')
        line.removeLast();
    return line;
}

// Only commas at the ends go, so ",,3,," becomes "3", while a comma inside a field stays and ends
// the number there.
Text StripCommas(Text field)
{
    while (!field.isEmpty() && field.first() == ',')
        field.removeFirst();
    while (!field.isEmpty() && field.last() == ',')
        field.removeLast();
    return field;
}

// Folds only ASCII capitals, 'S' (83) to 's' (115); any non-ASCII letter keeps its code and so
// never matches a keyword letter.
uint AsciiLower(uint ch) { return ch >= 'A' && ch <= 'Z' ? ch + 32 : ch; }

qsizetype FindKeyword(const Text &line)
{
    static const QByteArray keyword = "segmente";
    // Returns the index of the first case-insensitive match of the eight-letter keyword, or -1;
    // start stops where fewer than eight characters remain, so a short line finds nothing.
    for (qsizetype start = 0; start + keyword.size() <= line.size(); ++start) {
        qsizetype i = 0;
        while (i < keyword.size() && AsciiLower(line[start + i]) == uint(keyword[i]))
            ++i;
        if (i == keyword.size())
            return start;
    }
    return -1;
}

// The value of a segment field, or nothing when it holds no digit at all.
std::optional<long long> ReadNumber(const Text &field)
{
    // Leading spaces and tabs are skipped before an optional sign; after the sign, $ selects base
    // 16 and % base 2.
    qsizetype i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    int radix = 10;
    if (i < field.size() && field[i] == '$') {
        radix = 16;
        ++i;
    } else if (i < field.size() && field[i] == '%') {
        radix = 2;
        ++i;
    }
    long long value = 0;
    bool digits = false;
    for (; i < field.size(); ++i) {
        const uint ch = field[i];
        int digit = -1;
        // Letters a to f count as digits 10 to 15 in any base, and a digit not below the radix
        // ends the number: "1e5" reads as 1 because e is 14, and "%2" yields no digit at all.
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (AsciiLower(ch) >= 'a' && AsciiLower(ch) <= 'f')
            digit = AsciiLower(ch) - 'a' + 10;
        if (digit < 0 || digit >= radix)
            break;
        digits = true;
        // The value saturates at 1000000, so a number such as 18446744073709551617 cannot overflow
        // and still lands outside 0 to 7; leading zeros add nothing, so a long run of them before
        // 7 still gives 7.
        value = std::min(value * radix + digit, 1000000LL);
    }
    if (!digits)
        return std::nullopt;
    // A minus sign on zero gives 0, which names segment 0.
    return negative ? -value : value;
}

GridSnapshot ReferenceRead(const QByteArray &bytes, GridSnapshot grid)
{
    // The decoder keeps a character cut short by the end to itself, and keeps a
    // byte-order mark as the character it is.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // toUcs4 joins surrogate pairs, so a character outside the Basic Multilingual Plane is one
    // element of the text, as one flag or one column.
    const Text text = QString(decoder(bytes)).toUcs4();
    qsizetype position = 0;
    // readLine consumes from the shared position up to CR, LF, CR LF or NUL, whichever comes
    // first, and returns the line trimmed of spaces; a final line without an end is still
    // returned.
    const auto readLine = [&] {
        Text line;
        while (position < text.size()) {
            const uint ch = text[position++];
            // A CR directly followed by LF is one line end, so CR LF does not produce an extra
            // empty line.
            if (ch == '\r') {
                if (position < text.size() && text[position] == '\n')
                    ++position;
                break;
            }
            if (ch == '\n' || ch == 0)
                break;
            line.append(ch);
        }
        return TrimSpaces(line);
    };

    // The first line is always taken as the header, even when it is a data line, which is why a
    // file starting with a Lcddefchar line loses that line's pixels.
    const Text header = readLine();
    const qsizetype keyword = FindKeyword(header);
    // Without the keyword the flags follow the first equals sign in the whole line; with it, the
    // first one after the keyword, so "a=11111111 segMENTE: x=00000011 Segmente=10000000" gives
    // 00000011.
    const Text kept = keyword < 0 ? header : header.mid(keyword);
    const qsizetype equals = kept.indexOf('=');
    Text flags;
    if (equals >= 0) {
        const qsizetype next = kept.indexOf('=', equals + 1);
        // Flags run up to the next equals sign or the line's end: "Segmente=11=11111" gives "11".
        flags = kept.mid(equals + 1, next < 0 ? -1 : next - equals - 1);
    }
    // Every include flag is overwritten, even for an empty file: flag i is on only when the i-th
    // character is '1', so missing or other characters, a space included, switch it off.
    for (int i = 0; i < SegmentCount; ++i)
        grid.includeFlags[i] = i < flags.size() && flags[i] == '1';

    // Each later line is a data line; one that names no valid segment is skipped whole.
    while (position < text.size()) {
        const Text line = readLine();
        // Split on single spaces, so two spaces in a row leave an empty field and thus an empty
        // row; tabs and commas stay inside fields.
        QList<Text> fields(1);
        for (uint ch : line) {
            if (ch == ' ')
                fields.append(Text());
            else
                fields.last().append(ch);
        }
        // Fields count from 1: field 1 is ignored whatever it holds, field 2 names the segment,
        // and fields 3 to 10 are rows 1 to 8; a missing field reads as empty.
        const auto field = [&](int n) { return n <= fields.size() ? StripCommas(fields[n - 1]) : Text(); };
        const std::optional<long long> segment = ReadNumber(field(2));
        // The upper limit is SegmentCount, so 8, $1f (31) or %11111 (31) left in field 2 by a
        // tab-joined first field change nothing.
        if (!segment || *segment < 0 || *segment >= SegmentCount)
            continue;
        // A named segment has all its rows rewritten, so a later line for the same segment wins
        // and rows it omits are cleared.
        for (int row = 1; row <= RowCount; ++row) {
            // Character 0 of a row field is skipped whatever it is, and characters 1 to
            // ColumnCount give the columns, on only for '1': "x1x1x1" gives 10101 and "%11" gives
            // 11000.
            const Text rowField = field(row + 2);
            for (int column = 1; column <= ColumnCount; ++column)
                grid.setPixel(int(*segment), column, row, column < rowField.size() && rowField[column] == '1');
        }
    }
    return grid;
}

// ---- Inputs for comparing the two readers.

QByteArray Piece(QRandomGenerator &random)
{
    // Fragments weighted by repetition, with '1' and '=' listed twice: keywords in several cases,
    // separators, signs, prefixes, digits, each line end and NUL, and UTF-8 sequences of several
    // lengths, whole and broken, so lines and characters get cut at awkward places.
    static const QList<QByteArray> pieces = {
        "Lcddefchar", "Lcddefchar ", " ", "  ", ",", ", %", "%", "$", "+", "-", "0", "1", "1", "7", "8",
        "00000", "11111", "10101", "0007", "ff", "Segmente", "SEGMENTE", "sEgMeNt", "segmente=", "Segmente=1",
        "=", "=", "\r", "\n", "\r\n", QByteArray(1, '\0'), "\t", "'", "x", "e",
        "\xC3\xB6", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xEF\xBB\xBF", "\xFF", "\x80", "\xC3", "\xE2\x82",
        "\xF0\x9F\x98", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC0\xAF", "\xE0\x80\x80",
    };
    // Twelve cases: one a whole generated line, one a filler stretch, the other ten a listed
    // fragment.
    switch (random.bounded(12)) {
    case 0: {
        QByteArray line = QByteArray::fromStdString(BuildDefinitionLine(RandomGrid(random), 0));
        // Character 11 is the segment digit after "Lcddefchar ", replaced by any digit so
        // out-of-range segments 8 and 9 occur too.
        line[11] = char('0' + random.bounded(10));
        return line + (random.bounded(2) ? "\r\n" : "\n");
    }
    case 1: {
        // A long stretch without anything the reader looks for.
        QByteArray filler;
        const int length = random.bounded(60);
        for (int i = 0; i < length; ++i)
            filler += "abcdfghijkxyz019#"[random.bounded(17)];
        return filler;
    }
    default:
        return pieces[random.bounded(pieces.size())];
    }
}

QByteArray Mutated(QByteArray bytes, QRandomGenerator &random)
{
    // One to six edits, each at a position from 0 to the size inclusive, so inserts may land at
    // the end.
    const int mutations = 1 + random.bounded(6);
    for (int m = 0; m < mutations; ++m) {
        const qsizetype at = random.bounded(bytes.size() + 1);
        switch (random.bounded(4)) {
        case 0:
            // An overwrite at the end position has no byte to replace and is skipped.
            if (at < bytes.size())
                bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes.insert(at, Piece(random));
            break;
        case 2:
            // Removes up to seven bytes, fewer near the end.
            bytes.remove(at, random.bounded(8));
            break;
        default:
            // Copies up to 99 bytes from elsewhere in the same data, which duplicates lines,
            // fields and headers.
            bytes.insert(at, bytes.mid(random.bounded(bytes.size() + 1), random.bounded(100)));
            break;
        }
    }
    return bytes;
}

QByteArray RandomInput(QRandomGenerator &random)
{
    // Three kinds of input, one third each: up to 119 fragments in a row, a generated file with a
    // few edits, and up to 299 random bytes.
    switch (random.bounded(3)) {
    case 0: {
        QByteArray soup;
        const int count = random.bounded(120);
        for (int i = 0; i < count; ++i)
            soup += Piece(random);
        return soup;
    }
    case 1:
        return Mutated(QByteArray::fromStdString(BuildDefinitionFile(RandomGrid(random))), random);
    default: {
        QByteArray noise(random.bounded(300), Qt::Uninitialized);
        for (char &byte : noise)
            byte = char(random.bounded(256));
        return noise;
    }
    }
}

} // namespace

// Qt Test runs each private slot as a test; a slot with a _data partner runs once per row that
// partner adds.
class TestDefinitionFormat : public QObject
{
    Q_OBJECT

private slots:
    void buildDefinitionLine_data();
    void buildDefinitionLine();
    void buildDefinitionFile_data();
    void buildDefinitionFile();
    void readDefinition_data();
    void readDefinition();
    void writeThenReadRestoresTheGrid();
    void readerAgreesWithPlainReader();
    void holdsDefinitions_data();
    void holdsDefinitions();
};

void TestDefinitionFormat::buildDefinitionLine_data()
{
    QTest::addColumn<int>("segment");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QByteArray>("line");

    // Rows come as words, top first, column 1 leftmost, and each is written as a % field in that
    // order; the checkerboard in the other segments shows if the writer reads the wrong one.
    QTest::newRow("top-left pixel of segment 2")
        << 2 << "10000"
        << QByteArray("Lcddefchar 2, %10000, %00000, %00000, %00000, %00000, %00000, %00000, %00000");
    QTest::newRow("blank segment 0")
        << 0 << ""
        << QByteArray("Lcddefchar 0, %00000, %00000, %00000, %00000, %00000, %00000, %00000, %00000");
    QTest::newRow("full segment 7")
        << 7 << "11111 11111 11111 11111 11111 11111 11111 11111"
        << QByteArray("Lcddefchar 7, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111");
    QTest::newRow("column 1 first, row 1 first")
        << 5 << "10000 01000 00100 00010 00001 11000 00011 10101"
        << QByteArray("Lcddefchar 5, %10000, %01000, %00100, %00010, %00001, %11000, %00011, %10101");
}

void TestDefinitionFormat::buildDefinitionLine()
{
    QFETCH(int, segment);
    QFETCH(QString, rows);
    QFETCH(QByteArray, line);

    GridSnapshot grid = CheckeredGrid();
    SetRows(grid, segment, rows);
    const std::string built = BuildDefinitionLine(grid, segment);
    QCOMPARE(QByteArray::fromStdString(built), line);
    // A line is always 76 bytes: "Lcddefchar " plus the digit is 12, then eight ", %" fields of 8
    // bytes each; it carries no line end.
    QCOMPARE(built.size(), 76u);
}

void TestDefinitionFormat::buildDefinitionFile_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("size");

    // Each data line in a file is the 76-byte line plus CR LF, 78 bytes, so one line makes 48 + 78
    // = 126 bytes, two make 204 and all eight 672.
    const QByteArray blankRows = ", %00000, %00000, %00000, %00000, %00000, %00000, %00000, %00000\r\n";
    QTest::newRow("nothing included") << "00000000" << Header + "00000000\r\n" << 48;
    QTest::newRow("segment 3 with its middle column")
        << "00010000"
        << Header + "00010000\r\n"
                    "Lcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\r\n"
        << 126;
    QTest::newRow("segments 1 and 6")
        << "01000010"
        << Header + "01000010\r\n"
                    "Lcddefchar 1" + blankRows + "Lcddefchar 6" + blankRows
        << 204;
    QByteArray all = Header + "11111111\r\n";
    for (char segment = '0'; segment <= '7'; ++segment)
        all += "Lcddefchar " + QByteArray(1, segment)
               + (segment == '3' ? ", %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\r\n" : blankRows);
    QTest::newRow("all eight") << "11111111" << all << 672;
}

void TestDefinitionFormat::buildDefinitionFile()
{
    QFETCH(QString, flags);
    QFETCH(QByteArray, file);
    QFETCH(int, size);

    // Only segment 3 has pixels on; the other included ones are blank, and
    // segments left out must not show up whatever they hold.
    GridSnapshot grid;
    // Segments left out get every pixel on, so any of them leaking into the file would show as
    // %11111 rows.
    for (int segment = 0; segment < SegmentCount; ++segment) {
        grid.includeFlags[segment] = flags[segment] == '1';
        if (!grid.includeFlags[segment])
            SetRows(grid, segment, "11111 11111 11111 11111 11111 11111 11111 11111");
    }
    if (grid.includeFlags[3])
        SetRows(grid, 3, "00100 00100 00100 00100 00100 00100 00100 00100");

    const std::string built = BuildDefinitionFile(grid);
    QCOMPARE(QByteArray::fromStdString(built), file);
    QCOMPARE(int(built.size()), size);
}

void TestDefinitionFormat::readDefinition_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("flags");
    // "segment: rows" for each segment whose pixels the file sets, ";" between.
    QTest::addColumn<QString>("segments");

    const QByteArray example =
        Header + "00010000\r\nLcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\r\n";
    const QString middleColumn = "3: 00100 00100 00100 00100 00100 00100 00100 00100";

    // An empty file still clears every include flag, while the pixels keep the checkerboard.
    QTest::newRow("empty file") << QByteArray() << "00000000" << "";
    QTest::newRow("written example") << example << "00010000" << middleColumn;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + example << "00010000" << middleColumn;

    // UTF-16 with its byte-order mark reads as the same text in UTF-8.
    const QByteArray small = "Segmente=0001\r\nLcddefchar 3, %11111\r\n";
    QTest::newRow("UTF-16, little-endian") << Utf16(small, QSysInfo::LittleEndian) << "00010000" << "3: 11111";
    QTest::newRow("UTF-16, big-endian") << Utf16(small, QSysInfo::BigEndian) << "00010000" << "3: 11111";
    // The four-byte character becomes one surrogate pair, read as one character, so the flags are
    // 1, that character, then 1.
    QTest::newRow("UTF-16 surrogate pair is one character")
        << Utf16("Segmente=1\xF0\x9F\x98\x80" "1", QSysInfo::LittleEndian) << "10100000" << "";
    // Twelve bytes: a little-endian mark and five code units, one a high surrogate without its
    // partner; the line has no keyword, so the flags follow the first equals sign.
    QTest::newRow("UTF-16 lone surrogate is one character")
        << QByteArray("\xFF\xFES\0=\0" "1\0\x00\xD8" "1\0", 12) << "10100000" << "";
    QTest::newRow("UTF-16 odd last byte is dropped")
        << Utf16("Segmente=1", QSysInfo::BigEndian) + '\0' << "10000000" << "";

    // Header line.
    QTest::newRow("header without keyword") << QByteArray("x=11000000") << "11000000" << "";
    QTest::newRow("keyword in capitals") << QByteArray("SEGMENTE=1") << "10000000" << "";
    QTest::newRow("fewer flags") << QByteArray("Segmente=101") << "10100000" << "";
    QTest::newRow("flags end at the next equals sign") << QByteArray("Segmente=11=11111") << "11000000" << "";
    QTest::newRow("flags count from the keyword")
        << QByteArray("a=11111111 segMENTE: x=00000011 Segmente=10000000") << "00000011" << "";
    QTest::newRow("keyword late in a long line")
        << QByteArray(5000, '=') + "Segmente=01" << "01000000" << "";
    QTest::newRow("no equals sign") << QByteArray("Segmente 11111111") << "00000000" << "";
    QTest::newRow("spaces around the header") << QByteArray("   Segmente= 1111111   ") << "01111111" << "";
    QTest::newRow("umlaut is one character") << QByteArray("Segmente=1\xC3\xB6" "1") << "10100000" << "";
    QTest::newRow("four-byte character is one character")
        << QByteArray("Segmente=1\xF0\x9F\x98\x80" "1") << "10100000" << "";
    QTest::newRow("broken byte is one character") << QByteArray("Segmente=1\xFF" "1") << "10100000" << "";
    // The two bytes of a cut-off three-byte sequence count as two characters, so the final '1' is
    // the fourth flag.
    QTest::newRow("broken-off sequence counts byte by byte")
        << QByteArray("Segmente=1\xE2\x82" "1") << "10010000" << "";
    QTest::newRow("keyword does not fold non-ASCII letters")
        << QByteArray("x=11 \xC5\xBF" "egmente=00111111") << "11000000" << "";

    // Line ends.
    QTest::newRow("LF only") << QByteArray("Segmente=0001\nLcddefchar 3, %11111\n") << "00010000" << "3: 11111";
    QTest::newRow("CR only") << QByteArray("Segmente=0001\rLcddefchar 3, %11111\r") << "00010000" << "3: 11111";
    // The NUL after the data line starts a new line, so the trailing %11111 names no segment and
    // segment 3 gets only its first row.
    QTest::newRow("NUL ends a line")
        << Bytes("Segmente=0001\0Lcddefchar 3, %11111\0%11111") << "00010000" << "3: 11111";
    QTest::newRow("every kind in one file")
        << Bytes("Segmente=1111\r\nLcddefchar 0, %1\rLcddefchar 1, %01\nLcddefchar 2, %001\0Lcddefchar 3, %0001")
        << "11110000" << "0: 10000; 1: 01000; 2: 00100; 3: 00010";
    QTest::newRow("last line without line end") << QByteArray("Segmente=1\r\nLcddefchar 0, %1") << "10000000"
                                                << "0: 10000";

    // Data lines.
    QTest::newRow("one row given") << QByteArray("h\r\nLcddefchar 3, %11111") << "00000000" << "3: 11111";
    QTest::newRow("later line wins")
        << QByteArray("h\r\nLcddefchar 3, %11111, %11111\r\nLcddefchar 3, %00000, %10001") << "00000000"
        << "3: 00000 10001";
    // The first line is taken as the header, so its segment 3 data is lost and only segment 4 is
    // set.
    QTest::newRow("header deleted")
        << QByteArray("Lcddefchar 3, %11111\r\nLcddefchar 4, %11111\r\n") << "00000000" << "4: 11111";
    QTest::newRow("spaces around a line")
        << QByteArray("h\r\n   Lcddefchar 3, %11111   \r\n") << "00000000" << "3: 11111";
    QTest::newRow("two spaces make an empty row")
        << QByteArray("h\r\nLcddefchar 3, %11111,  %10101") << "00000000" << "3: 11111 00000 10101";
    QTest::newRow("commas at both ends of fields")
        << QByteArray("h\r\nLcddefchar ,,3,, ,,%11000,,,") << "00000000" << "3: 11000";
    QTest::newRow("short and odd row fields")
        << QByteArray("h\r\nLcddefchar 3, %11, x1x1x1, %1\xC3\xB6" "111, %\xFF\x31, 1%1111") << "00000000"
        << "3: 11000 10101 10111 01000 01111";
    // The tab keeps "Lcddefchar\t3," in field 1, so field 2 is %11111, binary 31, out of range.
    QTest::newRow("tab joins the first two fields")
        << QByteArray("h\r\nLcddefchar\t3, %11111, %11111") << "00000000" << "";

    // Segment numbers.
    QTest::newRow("plus sign") << QByteArray("h\nL +3, %1") << "00000000" << "3: 10000";
    QTest::newRow("minus zero") << QByteArray("h\nL -0, %1") << "00000000" << "0: 10000";
    QTest::newRow("hexadecimal") << QByteArray("h\nL $7, %1") << "00000000" << "7: 10000";
    QTest::newRow("binary") << QByteArray("h\nL %111, %1") << "00000000" << "7: 10000";
    QTest::newRow("leading zeros") << QByteArray("h\nL 0000000000000000000000000000000000007, %1") << "00000000"
                                   << "7: 10000";
    QTest::newRow("reading stops at a letter") << QByteArray("h\nL 1e5, %1") << "00000000" << "1: 10000";
    QTest::newRow("tabs before the number") << QByteArray("h\nL \t\t+2, %1") << "00000000" << "2: 10000";

    // Lines that name no segment change nothing.
    QTest::newRow("blank line") << QByteArray("h\r\n\r\n  \r\n") << "00000000" << "";
    QTest::newRow("comment line") << QByteArray("h\r\n' Pfeil nach oben\r\n") << "00000000" << "";
    // Two spaces leave field 2 empty, so no segment is named.
    QTest::newRow("keyword and two spaces") << QByteArray("h\r\nLcddefchar  3, %11111") << "00000000" << "";
    QTest::newRow("sign or prefix alone")
        << QByteArray("h\nL +, %1\nL -, %1\nL $, %1\nL %, %1\nL %2, %1\nL $g, %1") << "00000000" << "";
    QTest::newRow("segment 8") << QByteArray("h\nL 8, %1") << "00000000" << "";
    QTest::newRow("segments 8 and 9 in whole lines")
        << QByteArray("h\nLcddefchar 8, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111\n"
                      "Lcddefchar 9, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111\n")
        << "00000000" << "";
    QTest::newRow("negative segment") << QByteArray("h\nL -1, %1") << "00000000" << "";
    QTest::newRow("hexadecimal too large") << QByteArray("h\nL $8, %1\nL $1f, %1") << "00000000" << "";
    QTest::newRow("binary too large") << QByteArray("h\nL %1000, %1") << "00000000" << "";
    QTest::newRow("overflowing segment")
        << QByteArray("h\nL 18446744073709551617, %1\nL 4294967296, %1") << "00000000" << "";
}

void TestDefinitionFormat::readDefinition()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, flags);
    QFETCH(QString, segments);

    // The expectation starts from the same checkerboard the reader receives; only the listed
    // segments' rows are replaced, and SetRows clears rows an entry leaves out, as the reader
    // does.
    GridSnapshot expected = CheckeredGrid();
    for (int segment = 0; segment < SegmentCount; ++segment)
        expected.includeFlags[segment] = flags[segment] == '1';
    for (const QString &entry : segments.split(';', Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(':');
        SetRows(expected, parts[0].trimmed().toInt(), parts[1]);
    }

    // Comparing the descriptions also checks that the active segment stays 6.
    QCOMPARE(Describe(Read(file, CheckeredGrid())), Describe(expected));
}

void TestDefinitionFormat::writeThenReadRestoresTheGrid()
{
    // A fixed seed gives every run the same inputs, so a failure repeats.
    QRandomGenerator random(20260001);
    for (int i = 0; i < 500; ++i) {
        const GridSnapshot written = RandomGrid(random);
        // The reader starts from a different random grid, so pixels of segments left out must
        // survive unchanged while included ones take the written pixels.
        GridSnapshot read = RandomGrid(random);
        GridSnapshot expected = read;
        // Include flags always come from the file, but pixels only for the segments it includes.
        expected.includeFlags = written.includeFlags;
        for (int segment = 0; segment < SegmentCount; ++segment)
            if (written.includeFlags[segment])
                expected.pixels[segment] = written.pixels[segment];

        ReadDefinitionBytes(BuildDefinitionFile(written), read);
        QCOMPARE(Describe(read), Describe(expected));
    }
}

void TestDefinitionFormat::readerAgreesWithPlainReader()
{
    QRandomGenerator random(20260002);
    for (int i = 0; i < 20000; ++i) {
        // Each input is read by both readers from the same random starting grid.
        const QByteArray input = RandomInput(random);
        const GridSnapshot start = RandomGrid(random);
        const QString read = Describe(Read(input, start));
        const QString plain = Describe(ReferenceRead(input, start));
        // The input is printed as hex only on a mismatch, so it can be replayed, before QCOMPARE
        // fails with both descriptions.
        if (read != plain) {
            qWarning().noquote() << "input" << input.toHex();
            QCOMPARE(read, plain);
        }
    }
}

// What tells a definition file from other text that Load may be pointed at.
void TestDefinitionFormat::holdsDefinitions_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("holds");

    // Rows expecting true: empty or blank files, a first line with the keyword and a later equals
    // sign, or a line whose first field is Lcddefchar in any case with a segment from 0 to 7, in
    // UTF-8 or UTF-16.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("white space and a byte-order mark") << QByteArray("\xEF\xBB\xBF \r\n\t\n") << true;
    QTest::newRow("header alone") << Header + "00000000\r\n" << true;
    QTest::newRow("header in capitals") << QByteArray("SEGMENTE=1") << true;
    QTest::newRow("header deleted") << QByteArray("Lcddefchar 3, %11111\r\n") << true;
    QTest::newRow("keyword in any case, late")
        << QByteArray("Zeichen\r\n\r\nLCDDEFCHAR 7, %1\r\n") << true;
    QTest::newRow("UTF-16 header") << Utf16(Header + "1", QSysInfo::LittleEndian) << true;
    QTest::newRow("UTF-16 line") << Utf16("x\r\nLcddefchar 0", QSysInfo::BigEndian) << true;

    // Rows expecting false: a keyword without a later equals sign, a header not on the first line,
    // data lines with no valid segment or another first field, and source code in either encoding.
    QTest::newRow("header without equals sign") << QByteArray("Segmente 11111111") << false;
    QTest::newRow("equals sign before the keyword") << QByteArray("x=1 Segmente\r\n") << false;
    QTest::newRow("header not on the first line") << QByteArray("x\r\nSegmente=1") << false;
    QTest::newRow("no segment") << QByteArray("Lcddefchar 8, %1\nLcddefchar x, %1") << false;
    QTest::newRow("other first field") << QByteArray("h\nL 3, %1\n// Lcddefchar 3, %1") << false;
    QTest::newRow("C source") << QByteArray("#include <avr/io.h>\nconst uint8_t pixkor0[8] = {0, 10};\n") << false;
    QTest::newRow("UTF-16 C source") << Utf16("int main(void) { return 0; }", QSysInfo::LittleEndian) << false;
}

void TestDefinitionFormat::holdsDefinitions()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, holds);
    // View passes the bytes with their size, so the NULs in UTF-16 data reach the check.
    QCOMPARE(HoldsDefinitions(View(file)), holds);
}

// Generates main without a QApplication, which these tests do not need.
QTEST_APPLESS_MAIN(TestDefinitionFormat)
#include "tst_definitionformat.moc"
