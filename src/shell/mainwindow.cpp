/*
 * Builds the window by creating every control through the front-end, recording each focusable one
 * in TabStops at creation, so creation order is the Tab order.
 */
#include "mainwindow.h"

#include "../editing/grid.h"
#include "layout.h"
#include "startup.h"
#include "toolbar.h"

std::vector<ControlHandle> TabStops;

namespace {

// Returns its argument so a control can be created and registered in one expression.
ControlHandle TabStop(ControlHandle control)
{
    TabStops.push_back(control);
    return control;
}

void CreateToolbar()
{
    // Toolbar buttons never enter TabStops; the keyboard reaches them through F10 instead.
    for (std::size_t place = 0; place < ToolbarEntries.size(); ++place) {
        const ToolbarEntry &entry = ToolbarEntries[place];
        if (entry.commandId == SeparatorId)
            AddToolbarSeparator();
        else
            AddToolbarButton(entry.commandId, entry.label, ToolbarToolTip(entry), ToolbarPictures[place], entry.name);
    }
}

// The frame is no tab stop; only the box and the toggles are.
void CreateSegment(int segment)
{
    // The toolbar's height is read anew for every control.
    SegmentFrames[segment] = CreateFrame(SegmentFrameRect(segment, ToolbarHeight()), SegmentCaption(segment));
    IncludeBoxes[segment] = TabStop(CreateCheckBox(IncludeBoxRect(segment, ToolbarHeight()), IncludeBoxText,
                                                   SegmentControlName(IncludeBoxText, segment), SegmentFrames[segment]));
    // Rows and columns run from 1, and rows are the outer loop, so Tab visits the toggles row by
    // row.
    for (int row = 1; row <= RowCount; ++row)
        for (int column = 1; column <= ColumnCount; ++column)
            PixelButtons[segment][column][row] =
                TabStop(CreatePixelToggle(PixelToggleRect(segment, column, row, ToolbarHeight()),
                                          PixelToggleName(segment, column, row), ImageGreen));
}

} // namespace

void OpenMainWindow()
{
    // Cleared first so that a second call starts the Tab order afresh instead of appending to the
    // old one.
    TabStops.clear();
    MainWindow = OpenWindow(WindowTitle, WindowWidth, WindowHeight);
    CreateToolbar();
    for (int segment = 0; segment < SegmentCount; ++segment)
        CreateSegment(segment);
    // One right after the other: one exclusive group.
    for (int segment = 0; segment < SegmentCount; ++segment)
        ActiveOptions[segment] =
            TabStop(CreateOptionButton(ActiveOptionRect(segment, ToolbarHeight()), ActiveOptionText,
                                       SegmentControlName(ActiveOptionText, segment), SegmentFrames[segment]));
    // Created last, so the output box ends the Tab order and forward Tab from it wraps to the
    // first stop.
    OutputBox = TabStop(CreateOutputBox(OutputBoxRect(ToolbarHeight()), OutputBoxName));
    SelectSegment(0);
}
