#pragma once

#include "editing/gridsnapshot.h"

// Every pixel and include flag drawn at random; segment 0 active. Any
// generator of random bits serves (QRandomGenerator, std::mt19937).
template <typename Random>
GridSnapshot RandomGrid(Random &random)
{
    GridSnapshot grid;
    for (int segment = 0; segment < SegmentCount; ++segment) {
        grid.includeFlags[segment] = random() & 1;
        for (int column = 1; column <= ColumnCount; ++column)
            for (int row = 1; row <= RowCount; ++row)
                grid.setPixel(segment, column, row, random() & 1);
    }
    return grid;
}
