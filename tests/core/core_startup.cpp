// The program's start, its layout numbers and its event loop, on the
// in-memory front-end.

#include "fixture.h"

#include <set>

namespace {

// Memory::Reset runs before each test, so calls, controls and flags don't carry over. Tests that
// leave PicturesLoad alone get no pictures, as the missing-pictures test shows.
class Startup : public ::testing::Test {
protected:
    void SetUp() override { Memory::Reset(); }
};

} // namespace

TEST_F(Startup, LoadsPicturesOpensTheWindowThenGivesEveryToggleItsOnPicture)
{
    Memory::PicturesLoad = true;
    StartPixkor();
    // The toolbar's pictures in the order of their command ids, the pixels'
    // off picture right after the first; the window; its toolbar left to
    // right; then the on picture.
    const std::string folder = std::string(ToolbarPictureFolder) + "/";
    std::vector<std::string> expected;
    // Counts up from id 0 and stops at the first id with no toolbar place. Ids are assumed dense
    // from 0; a gap would cut the expected list short.
    for (int commandId = 0; ToolbarPlaceOf(commandId) >= 0; ++commandId) {
        expected.push_back("LoadPicture " + folder + std::string(ToolbarEntries[ToolbarPlaceOf(commandId)].picture)
                           + " Icon");
        if (commandId == NewId)
            expected.push_back("LoadPicture " + std::string(ImageGreenFile) + " Bitmap");
    }
    // One OpenWindow call, with the title, width and height.
    expected.push_back("OpenWindow " + std::string(WindowTitle) + " " + std::to_string(WindowWidth) + " "
                       + std::to_string(WindowHeight));
    for (const ToolbarEntry &entry : ToolbarEntries)
        expected.push_back(entry.commandId == SeparatorId ? "AddToolbarSeparator"
                                                          : "AddToolbarButton " + std::to_string(entry.commandId));
    // The on picture is loaded only after the toolbar is built, then handed to all toggles by a
    // single SetPressedPicture call.
    expected.push_back("LoadPicture " + std::string(ImageBlackFile) + " Bitmap");
    expected.push_back("SetPressedPicture");
    EXPECT_EQ(Memory::Calls, expected);
    ASSERT_NE(ImageGreen, nullptr);
    ASSERT_NE(ImageBlack, nullptr);
    // Off and on must be two different pictures, or a pressed toggle would look like an unpressed
    // one.
    EXPECT_NE(ImageGreen, ImageBlack);
    int toggles = 0;
    for (const Memory::Control &control : Memory::Controls) {
        if (control.kind != Memory::Kind::PixelToggle)
            continue;
        ++toggles;
        EXPECT_EQ(control.picture, ImageGreen);
        EXPECT_EQ(control.pressedPicture, ImageBlack);
    }
    // 8 segments × 5 columns × 8 rows make 320 toggles, each with green off and black pressed.
    EXPECT_EQ(toggles, SegmentCount * ColumnCount * RowCount);
}

TEST_F(Startup, StartStateIsABlankGridWithSegmentZeroActive)
{
    Memory::PicturesLoad = true;
    // Preset so the test shows that starting clears a name left over from before.
    CurrentFileName = "left over";
    StartPixkor();
    EXPECT_EQ(TakeGridSnapshot(), GridSnapshot{});
    EXPECT_TRUE(ButtonState(ActiveOptions[0]));
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_TRUE(Memory::OutputText.empty());
    // PixelButtons is used from index 1, so row 0 and column 0 must stay empty. Past ColumnCount
    // the column index falls back to 0; with 5 columns, index 7 checks [s][0][0] again.
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int index = 0; index <= RowCount; ++index) {
            EXPECT_EQ(PixelButtons[segment][0][index], nullptr);
            EXPECT_EQ(PixelButtons[segment][index <= ColumnCount ? index : 0][0], nullptr);
        }
}

TEST_F(Startup, MissingPicturesStayEmptyAndTheWindowOpensAllTheSame)
{
    StartPixkor();
    EXPECT_EQ(ImageGreen, nullptr);
    EXPECT_EQ(ImageBlack, nullptr);
    for (const Memory::ToolbarButton &button : Memory::ToolbarButtons)
        EXPECT_EQ(button.picture, nullptr);
    EXPECT_EQ(Memory::ToolbarButtons.size(), ToolbarEntries.size());
    // Each segment has a frame, a box, 40 toggles and an option, and there is one output box: 8 ×
    // 43 + 1 = 345 controls.
    EXPECT_EQ(Memory::Controls.size(), std::size_t(SegmentCount * (1 + 1 + ColumnCount * RowCount + 1) + 1));
    // Sets the toggle on, then sends its event, as a click would. Clicking in segment 4 makes
    // segment 4 active even without pictures.
    Memory::ControlOf(PixelButtons[4][1][1]).on = true;
    HandleWindowEvent({EventKind::ControlEvent, PixelButtons[4][1][1]});
    EXPECT_EQ(ActiveSegment(), 4);
}

TEST_F(Startup, ControlsAreCreatedInTheOrderOfTheFocusChain)
{
    StartPixkor();
    std::vector<Memory::Kind> kinds;
    for (const Memory::Control &control : Memory::Controls)
        kinds.push_back(control.kind);
    std::vector<Memory::Kind> expected;
    for (int segment = 0; segment < SegmentCount; ++segment) {
        expected.push_back(Memory::Kind::Frame);
        expected.push_back(Memory::Kind::IncludeBox);
        expected.insert(expected.end(), ColumnCount * RowCount, Memory::Kind::PixelToggle);
    }
    expected.insert(expected.end(), SegmentCount, Memory::Kind::Option);
    expected.push_back(Memory::Kind::OutputBox);
    EXPECT_EQ(kinds, expected);
    // Row by row, and within a row column by column.
    EXPECT_EQ(&Memory::ControlOf(PixelButtons[0][1][1]) + 1, &Memory::ControlOf(PixelButtons[0][2][1]));
    EXPECT_EQ(&Memory::ControlOf(PixelButtons[0][5][1]) + 1, &Memory::ControlOf(PixelButtons[0][1][2]));
    // Tab visits every control but the frames, in the same order.
    std::vector<ControlHandle> stops;
    for (Memory::Control &control : Memory::Controls)
        if (control.kind != Memory::Kind::Frame)
            stops.push_back(reinterpret_cast<ControlHandle>(&control));
    EXPECT_EQ(TabStops, stops);
}

namespace {

// True when inner lies wholly within outer. Shared edges count as inside.
bool Inside(const Rect &inner, const Rect &outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width
           && inner.y + inner.height <= outer.y + outer.height;
}

// True when the two rectangles share at least one pixel. Rectangles that only touch at an edge,
// where a.x + a.width == b.x, do not overlap.
bool Overlap(const Rect &a, const Rect &b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

} // namespace

// The segments stand in two rows of four, left to right; each frame holds its
// "Inc" box, its "Aktiv" option and its toggles, none of which overlap; the
// toggles sit in rows and columns with 2-pixel gaps; every control lies
// inside the client area under a toolbar of 40 pixels.
TEST(Layout, EachSegmentHoldsItsControlsWithoutOverlap)
{
    // T is the toolbar height passed to every layout function. The client area begins below it.
    const int T = 40;
    const Rect client{0, T, WindowWidth, WindowHeight - T};
    std::vector<Rect> all{OutputBoxRect(T)};
    for (int segment = 0; segment < SegmentCount; ++segment) {
        SCOPED_TRACE(segment);
        const Rect frame = SegmentFrameRect(segment, T);
        // A nonzero segment % 4 means the segment is not first in its row. It must share the y of
        // its left neighbour and start strictly right of it.
        if (segment % 4) {
            const Rect left = SegmentFrameRect(segment - 1, T);
            EXPECT_EQ(frame.y, left.y);
            EXPECT_GT(frame.x, left.x + left.width);
        }
        // Segments 4 to 7 form the second row. Each shares the x of the segment four before and
        // lies strictly below it.
        if (segment >= 4) {
            const Rect above = SegmentFrameRect(segment - 4, T);
            EXPECT_EQ(frame.x, above.x);
            EXPECT_GT(frame.y, above.y + above.height);
        }
        std::vector<Rect> inFrame{IncludeBoxRect(segment, T), ActiveOptionRect(segment, T)};
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column) {
                const Rect toggle = PixelToggleRect(segment, column, row, T);
                inFrame.push_back(toggle);
                // For column or row 1 these rectangles belong to column or row 0. They are only
                // compared when column > 1 or row > 1.
                const Rect left = PixelToggleRect(segment, column - 1, row, T),
                           above = PixelToggleRect(segment, column, row - 1, T);
                if (column > 1) {
                    EXPECT_EQ(toggle, (Rect{left.x + left.width + 2, left.y, left.width, left.height}));
                }
                if (row > 1) {
                    EXPECT_EQ(toggle, (Rect{above.x, above.y + above.height + 2, above.width, above.height}));
                }
            }
        for (const Rect &control : inFrame)
            EXPECT_TRUE(Inside(control, frame));
        all.push_back(frame);
        all.insert(all.end(), inFrame.begin(), inFrame.end());
    }
    for (const Rect &control : all)
        EXPECT_TRUE(Inside(control, client));
    // Frames hold controls; any other two places share no pixel.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b)
            if (!Inside(all[b], all[a])) {
                EXPECT_FALSE(Overlap(all[a], all[b])) << a << " and " << b;
            }
}

TEST(Layout, CornersWithAToolbarOf40Pixels)
{
    const int T = 40;
    const Rect frame0 = SegmentFrameRect(0, T), frame4 = SegmentFrameRect(4, T), box = OutputBoxRect(T);
    // With T = 40, frame 0 runs from y 50 to 280 and frame 4 from 290 to 520, leaving a 10-pixel
    // gap between the rows.
    EXPECT_EQ(frame0.y, 50);
    EXPECT_EQ(frame0.y + frame0.height, 280);
    EXPECT_EQ(frame4.y, 290);
    EXPECT_EQ(frame4.y + frame4.height, 520);
    // The output box ends at 535 + 80 = 615, which must not pass the window's height.
    EXPECT_EQ(box, (Rect{20, 535, 565, 80}));
    EXPECT_LE(box.y + box.height, WindowHeight);
    EXPECT_EQ(PixelToggleRect(7, 1, 1, T).x, 470);
    EXPECT_EQ(PixelToggleRect(7, 1, 1, T).y, T + 300);
    EXPECT_EQ(PixelToggleRect(0, 5, 8, T).x, 115);
    EXPECT_EQ(PixelToggleRect(0, 5, 8, T).y, T + 200);
    // The arguments are segment, column, row, yet the text gives Zeile (the row, 2) before Spalte
    // (the column, 4).
    EXPECT_EQ(PixelToggleName(3, 4, 2), "Segment 3, Zeile 2, Spalte 4");
    EXPECT_EQ(SegmentControlName(ActiveOptionText, 3), "Aktiv, Segment 3");
}

// A screen reader hears each box and option with the caption of the frame
// that holds it, as the window shows them, and the output box by a name of
// its own; the texts on the screen stay as they are.
TEST_F(Startup, BoxesAndOptionsAreNamedWithTheirFramesCaption)
{
    StartPixkor();
    std::set<std::string> names;
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (ControlHandle control : {IncludeBoxes[segment], ActiveOptions[segment]}) {
            const Memory::Control &seen = Memory::ControlOf(control);
            SCOPED_TRACE(seen.accessibleName);
            // Each box and option records the frame that holds it. That frame must be its own
            // segment's.
            ASSERT_EQ(seen.frame, SegmentFrames[segment]);
            const Memory::Control &frame = Memory::ControlOf(seen.frame);
            EXPECT_EQ(seen.accessibleName, seen.text + ", " + frame.text);
            // Names must be unique across all 16 boxes and options. The frame caption is what
            // tells them apart.
            EXPECT_TRUE(names.insert(seen.accessibleName).second);
            // Stricter than Inside: no edge may touch the frame's edge.
            const Rect &inner = seen.rect, &outer = frame.rect;
            EXPECT_TRUE(inner.x > outer.x && inner.y > outer.y && inner.x + inner.width < outer.x + outer.width
                        && inner.y + inner.height < outer.y + outer.height);
        }
    EXPECT_EQ(Memory::ControlOf(IncludeBoxes[5]).text, IncludeBoxText);
    EXPECT_EQ(Memory::ControlOf(ActiveOptions[5]).text, ActiveOptionText);
    EXPECT_FALSE(OutputBoxName.empty());
    EXPECT_EQ(Memory::ControlOf(OutputBox).accessibleName, OutputBoxName);
}

TEST_F(Startup, TheToolbarShowsItsButtonsInScreenOrderWithTheirPictures)
{
    Memory::PicturesLoad = true;
    StartPixkor();
    struct Seen {
        int commandId;
        std::string label, toolTip, picture;
        bool operator==(const Seen &) const = default;
    };
    std::vector<Seen> seen;
    for (const Memory::ToolbarButton &button : Memory::ToolbarButtons)
        seen.push_back({button.commandId, button.label, button.toolTip, Memory::PicturePath(button.picture)});
    std::vector<Seen> expected;
    for (const ToolbarEntry &entry : ToolbarEntries)
        expected.push_back({entry.commandId, std::string(entry.label), ToolbarToolTip(entry),
                            entry.picture.empty() ? "" : std::string(ToolbarPictureFolder) + "/" + std::string(entry.picture)});
    EXPECT_EQ(seen, expected);
}

TEST_F(Startup, EveryControlSitsAtItsPlaceBelowTheToolbar)
{
    StartPixkor();
    // The rectangles must match the layout functions when given the in-memory toolbar's height.
    const int T = Memory::ToolbarHeight;
    for (int segment = 0; segment < SegmentCount; ++segment) {
        SCOPED_TRACE(segment);
        EXPECT_EQ(Memory::ControlOf(SegmentFrames[segment]).rect, SegmentFrameRect(segment, T));
        EXPECT_EQ(Memory::ControlOf(SegmentFrames[segment]).text, SegmentCaption(segment));
        EXPECT_EQ(Memory::ControlOf(IncludeBoxes[segment]).rect, IncludeBoxRect(segment, T));
        EXPECT_EQ(Memory::ControlOf(IncludeBoxes[segment]).text, "Inc");
        EXPECT_EQ(Memory::ControlOf(ActiveOptions[segment]).rect, ActiveOptionRect(segment, T));
        EXPECT_EQ(Memory::ControlOf(ActiveOptions[segment]).text, "Aktiv");
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column) {
                const Memory::Control &toggle = Memory::ControlOf(PixelButtons[segment][column][row]);
                EXPECT_EQ(toggle.rect, PixelToggleRect(segment, column, row, T));
                EXPECT_EQ(toggle.text, PixelToggleName(segment, column, row));
            }
    }
    EXPECT_EQ(Memory::ControlOf(OutputBox).rect, OutputBoxRect(T));
    EXPECT_EQ(Memory::ControlOf(OutputBox).kind, Memory::Kind::OutputBox);
}

// The loop runs once the window stands, and the program ends with 0 after it.
TEST_F(Startup, RunPixkorStartsThenRunsTheLoopAndEndsWithZero)
{
    Memory::PicturesLoad = true;
    using Memory::PendingEvent;
    // The queue holds Invert, then Copy, then closing the window.
    Memory::PendingEvents = {
        PendingEvent{int(EventKind::ToolbarEvent), nullptr, InvertId},
        PendingEvent{int(EventKind::ToolbarEvent), nullptr, CopyId},
        PendingEvent{int(EventKind::CloseWindowEvent), nullptr, -1},
    };
    EXPECT_EQ(RunPixkor(), 0);
    EXPECT_EQ(Memory::Calls.back(), "RunEventLoop");
    // Inverting the blank start grid and copying gives "Lcddefchar 0," and eight values of five
    // set bits each, one per row.
    EXPECT_EQ(Memory::Clipboard, "Lcddefchar 0, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111");
}

TEST(Layout, CentringOnTheWholeScreen)
{
    struct Case {
        int screen, outer, start;
    };
    // Odd remainders round down; a window larger than the screen starts at 0.
    for (const Case &c : {Case{1280, 606, 337}, Case{1024, 606, 209}, Case{683, 683, 0}, Case{600, 683, 0}}) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(CentredStart(c.screen, c.outer), c.start);
    }
}
