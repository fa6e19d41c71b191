// libFuzzer target: one of pixkor-convert's readers, named as in its table
// of readers by --reader=NAME (libFuzzer leaves options with -- alone), on
// any bytes that reader takes. Besides crashes and
// undefined behaviour it catches a reader and a writer that disagree: what
// was read, written in every format and style and read back, must be the
// same characters.

#include "convert/conversions.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const Reader *ThisReader = nullptr;

bool SameCharacters(const GridSnapshot &a, const GridSnapshot &b)
{
    if (a.includeFlags != b.includeFlags)
        return false;
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int row = 1; row <= RowCount; ++row)
            if (a.includeFlags[segment] && RowValue(a, segment, row) != RowValue(b, segment, row))
                return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    for (int i = 1; i < *argc; ++i)
        for (const Reader &reader : Readers)
            if ((*argv)[i] == "--reader=" + std::string(reader.name))
                ThisReader = &reader;
    if (!ThisReader) {
        std::fprintf(stderr, "which reader? --reader=NAME\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Reader &reader = *ThisReader;
    // The program asks the readers in the table's order.
    if (&ReaderFor(bytes) != &reader)
        return 0;
    const ReadResult read = reader.read(bytes);
    if (read.error)
        return 0;
    // Every format, each in one of its styles, in RAM or in flash, as the
    // input's size picks them.
    for (const OutputFormat &format : OutputFormats) {
        const NumberStyle style = format.styles.empty() ? NumberStyle::Hex : format.styles[size % format.styles.size()];
        const bool flash = format.takesFlash && size / 4 % 2;
        const std::string written = format.build({{"zeichen", read.grid}}, {style, "zeichen", flash});
        const ReadResult again = ReaderFor(written).read(written);
        if (again.error || !again.warnings.empty() || !SameCharacters(read.grid, again.grid))
            std::abort();
    }
    return 0;
}
