/*
 * Menu commands that work on the window's controls through grid.h. New clears all pixels, forgets
 * the file and activates segment 0. Invert flips the active segment. Copy puts the active
 * segment's definition line on the clipboard and into the output box.
 */
#include "editcommands.h"

#include "../definition/definitionformat.h"
#include "grid.h"

void NewCommand()
{
    // Only pixels are cleared; the include flags keep their state.
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                SetPixelState(segment, column, row, false);
    // The drawing is no longer the loaded file's; the next Save asks for a name.
    CurrentFileName.clear();
    SelectSegment(0);
}

void InvertCommand()
{
    const int segment = ActiveSegment();
    for (int row = 1; row <= RowCount; ++row)
        for (int column = 1; column <= ColumnCount; ++column)
            SetPixelState(segment, column, row, !PixelState(segment, column, row));
}

void CopyCommand()
{
    const std::string line = BuildDefinitionLine(TakeGridSnapshot(), ActiveSegment());
    PutTextOnClipboard(line);
    InsertOutputLine(OutputBox, line);
}
