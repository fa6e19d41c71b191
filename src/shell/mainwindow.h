#pragma once

// The one window, built once from the layout and the toolbar table on the
// front-end's primitives (platform/frontend.h).

#include "../platform/frontend.h"

#include <vector>

// The controls that Tab and Shift+Tab visit, in creation order.
extern std::vector<ControlHandle> TabStops;

// Opens the window and creates every control, in the order that is also the
// focus order: the toolbar, each segment's frame, "Inc" box and 40 pixel
// toggles row by row, the eight "Aktiv" options, the output box. Fills
// MainWindow, SegmentFrames, IncludeBoxes, PixelButtons, ActiveOptions and
// OutputBox, and selects segment 0. The window has the layout's title and
// client size and stands centred on the display.
void OpenMainWindow();
