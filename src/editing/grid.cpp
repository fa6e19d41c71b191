/*
 * Keeps the window's controls in global tables, so the button states are the only store of the
 * grid. Pixel, include-flag and active-segment reads and writes map onto those states.
 * TakeGridSnapshot copies everything into a plain GridSnapshot and ApplyGridSnapshot writes one
 * back, which lets file and format code work on values without controls.
 */
#include "grid.h"

PixelButtonTable PixelButtons;
std::array<ControlHandle, SegmentCount> SegmentFrames;
std::array<ControlHandle, SegmentCount> IncludeBoxes;
std::array<ControlHandle, SegmentCount> ActiveOptions;

WindowHandle MainWindow = nullptr;
ControlHandle OutputBox = nullptr;
std::string CurrentFileName;

void CreateGridTables()
{
    for (auto &columns : PixelButtons)
        for (auto &rows : columns)
            rows.fill(nullptr);
    SegmentFrames.fill(nullptr);
    IncludeBoxes.fill(nullptr);
    ActiveOptions.fill(nullptr);
    MainWindow = nullptr;
    OutputBox = nullptr;
    CurrentFileName.clear();
}

int ActiveSegment()
{
    for (int segment = 0; segment < SegmentCount; ++segment)
        if (ButtonState(ActiveOptions[segment]))
            return segment;
    // With no option on, segment 0 counts as active, so callers always get a usable index.
    return 0;
}

void MarkActiveSegment(ControlHandle control)
{
    // A null control returns at once and never matches a table slot left empty.
    if (!control)
        return;
    // Searches all 8 × 5 × 8 = 320 pixel buttons. Controls that are no pixel, such as include
    // boxes or options, match none and change nothing.
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                if (PixelButtons[segment][column][row] == control)
                    SelectSegment(segment);
}

bool PixelState(int segment, int column, int row)
{
    // Callers must keep segment in 0..7, column in 1..ColumnCount and row in 1..RowCount; the
    // indices are used as they come.
    return ButtonState(PixelButtons[segment][column][row]);
}

void SetPixelState(int segment, int column, int row, bool on)
{
    SetButtonState(PixelButtons[segment][column][row], on);
}

bool IncludeFlag(int segment)
{
    return ButtonState(IncludeBoxes[segment]);
}

void SetIncludeFlag(int segment, bool on)
{
    SetButtonState(IncludeBoxes[segment], on);
}

// The new one first: a group that must always have a selection never sees
// none.
void SelectSegment(int segment)
{
    SetButtonState(ActiveOptions[segment], true);
    for (int other = 0; other < SegmentCount; ++other)
        if (other != segment)
            SetButtonState(ActiveOptions[other], false);
}

GridSnapshot TakeGridSnapshot()
{
    GridSnapshot grid;
    for (int segment = 0; segment < SegmentCount; ++segment) {
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                grid.setPixel(segment, column, row, PixelState(segment, column, row));
        // The include flags are copied in the same pass as the segment's pixels.
        grid.includeFlags[segment] = IncludeFlag(segment);
    }
    grid.activeSegment = ActiveSegment();
    return grid;
}

void ApplyGridSnapshot(const GridSnapshot &grid)
{
    for (int segment = 0; segment < SegmentCount; ++segment) {
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                SetPixelState(segment, column, row, grid.pixel(segment, column, row));
        SetIncludeFlag(segment, grid.includeFlags[segment]);
    }
    // Runs after all pixels and flags are written, and clears the other seven options.
    SelectSegment(grid.activeSegment);
}
