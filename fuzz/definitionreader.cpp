// libFuzzer target: the definition reader on any bytes. Besides crashes and
// undefined behaviour it catches a reader that loses what it read: writing
// what was read and reading that back must restore it; and one that reads
// UTF-16 otherwise than the same text in UTF-8: well-formed UTF-8 input is
// turned into UTF-16 with a byte-order mark by the C++ library's converter
// and must read, and be told a definition file or not, alike.

#include "definition/definitionformat.h"

#include <codecvt>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <stdexcept>

namespace {

GridSnapshot CheckeredGrid()
{
    GridSnapshot grid;
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int column = 1; column <= ColumnCount; ++column)
            for (int row = 1; row <= RowCount; ++row)
                grid.setPixel(segment, column, row, (segment + column + row) % 2 == 0);
    return grid;
}

// The text in UTF-16, little-endian after FF FE or big-endian after FE FF;
// empty when the text is no well-formed UTF-8.
std::string Utf16Of(std::string_view text, bool bigEndian)
{
    // Surrogates written in UTF-8 (ED A0..BF ..) are no well-formed UTF-8,
    // though the converter takes them.
    for (std::size_t at = 0; at + 1 < text.size(); ++at)
        if (text[at] == '\xED' && static_cast<unsigned char>(text[at + 1]) >= 0xA0)
            return {};
    std::wstring_convert<std::codecvt_utf8_utf16<char16_t>, char16_t> converter;
    std::u16string units;
    try {
        units = converter.from_bytes(text.data(), text.data() + text.size());
    } catch (const std::range_error &) {
        return {};
    }
    // A sequence cut short at the end is no error to the converter.
    if (converter.converted() != text.size())
        return {};
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : units) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    GridSnapshot read = CheckeredGrid();
    ReadDefinitionBytes(bytes, read);

    GridSnapshot again;
    ReadDefinitionBytes(BuildDefinitionFile(read), again);
    if (again.includeFlags != read.includeFlags)
        std::abort();
    for (int segment = 0; segment < SegmentCount; ++segment)
        if (read.includeFlags[segment] && again.pixels[segment] != read.pixels[segment])
            std::abort();

    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return 0;
    for (const bool bigEndian : {false, true}) {
        const std::string utf16 = Utf16Of(bytes, bigEndian);
        if (utf16.empty())
            break;
        GridSnapshot fromUtf16 = CheckeredGrid();
        ReadDefinitionBytes(utf16, fromUtf16);
        if (!(fromUtf16 == read) || HoldsDefinitions(utf16) != HoldsDefinitions(bytes))
            std::abort();
    }
    return 0;
}
