#pragma once

// The window's fixed layout, the same for every front-end: where each control
// sits, in pixels of the client area. Everything under the toolbar is placed
// lower by the toolbar's height T, which only the front-end can measure.

#include "../platform/frontend.h"

#include <string>
#include <string_view>

// The window's client size; the window stands centred on the display.
constexpr int WindowWidth = 600, WindowHeight = 650;
constexpr std::string_view WindowTitle = "Pixkor";

// Where the window's outer edge starts, along one axis, to stand centred on
// the whole primary display: 0 when the window is larger than the display.
int CentredStart(int screenLength, int outerLength);

// The controls of segment i, for toolbar height T.
Rect SegmentFrameRect(int segment, int T);
Rect IncludeBoxRect(int segment, int T);
Rect ActiveOptionRect(int segment, int T);
Rect PixelToggleRect(int segment, int column, int row, int T);
Rect OutputBoxRect(int T);
// The output box's colours, packed 0xRRGGBB: black text on white on every
// desktop. The pair stays readable whatever colours a light, dark or
// high-contrast theme gives the rest of the window; a theme's text colour on
// the fixed white would not.
constexpr unsigned OutputBoxBackground = 0xFFFFFF, OutputBoxTextColour = 0x000000;

// "Segment 0" to "Segment 7".
std::string SegmentCaption(int segment);
constexpr std::string_view IncludeBoxText = "Inc";
constexpr std::string_view ActiveOptionText = "Aktiv";
// What a screen reader calls a segment's "Inc" box or "Aktiv" option: the
// text it shows and its frame's caption, "Aktiv, Segment 3".
std::string SegmentControlName(std::string_view text, int segment);
// What a screen reader calls the output box.
constexpr std::string_view OutputBoxName = "Ausgabe";
// The name a screen reader gives a pixel toggle: "Segment S, Zeile R, Spalte C".
std::string PixelToggleName(int segment, int column, int row);
