// libFuzzer target: the definition reader on any bytes. Besides crashes and
// undefined behaviour it catches a reader that loses what it read: writing
// what was read and reading that back must restore it.

#include "definition/definitionformat.h"

#include <cstdint>
#include <cstdlib>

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
    return 0;
}
