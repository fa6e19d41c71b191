/*
 * Computes each control's rectangle from fixed pixel offsets: segments sit four to a row, 145
 * pixels apart, in two rows, and every top is moved down by the toolbar height T.
 */
#include "layout.h"

#include <algorithm>

namespace {
constexpr int FrameWidth = 130, FrameHeight = 230;
constexpr int PixelPitch = 20, PixelSize = 18;

int SegmentLeft(int segment)
{
    // Segments 0-3 and 4-7 share columns, so segment 5 starts at 20 + 145 * 1 = 165.
    return 20 + 145 * (segment % 4);
}

int SegmentTop(int segment)
{
    return segment < 4 ? 10 : 250;
}

} // namespace

int CentredStart(int screenLength, int outerLength)
{
    // Clamped so the start is never negative: a screen of 1920 and a window of 600 give 660, and a
    // window of 2000 gives 0.
    return (screenLength - std::min(screenLength, outerLength)) / 2;
}

Rect SegmentFrameRect(int segment, int T)
{
    return {SegmentLeft(segment), T + SegmentTop(segment), FrameWidth, FrameHeight};
}

Rect IncludeBoxRect(int segment, int T)
{
    return {SegmentLeft(segment) + 75, T + SegmentTop(segment) + 20, 40, 25};
}

Rect ActiveOptionRect(int segment, int T)
{
    return {SegmentLeft(segment) + 15, T + SegmentTop(segment) + 20, 50, 25};
}

Rect PixelToggleRect(int segment, int column, int row, int T)
{
    // Columns count from 1, so column 1 of segment 0 sits at x = 20 + 20 - 5 = 35.
    return {SegmentLeft(segment) + PixelPitch * column - 5, T + SegmentTop(segment) + PixelPitch * row + 30,
            PixelSize, PixelSize};
}

Rect OutputBoxRect(int T)
{
    return {20, T + 495, 565, 80};
}

std::string SegmentCaption(int segment)
{
    return "Segment " + std::to_string(segment);
}

std::string SegmentControlName(std::string_view text, int segment)
{
    return std::string(text) + ", " + SegmentCaption(segment);
}

std::string PixelToggleName(int segment, int column, int row)
{
    return SegmentCaption(segment) + ", Zeile " + std::to_string(row) + ", Spalte "
           + std::to_string(column);
}
