// The program's start, its layout numbers and its event loop, on the
// in-memory front-end.

#include "fixture.h"

#include <set>

namespace {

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
    std::vector<std::string> expected;
    for (int commandId = 0; ToolbarPlaceOf(commandId) >= 0; ++commandId) {
        expected.push_back("LoadPicture Icons/" + std::string(ToolbarEntries[ToolbarPlaceOf(commandId)].picture)
                           + " Icon");
        if (commandId == NewId)
            expected.push_back("LoadPicture gruen.bmp Bitmap");
    }
    expected.push_back("OpenWindow Pixkor 600 650");
    for (const ToolbarEntry &entry : ToolbarEntries)
        expected.push_back(entry.commandId == SeparatorId ? "AddToolbarSeparator"
                                                          : "AddToolbarButton " + std::to_string(entry.commandId));
    expected.push_back("LoadPicture schwarz.bmp Bitmap");
    expected.push_back("SetPressedPicture");
    EXPECT_EQ(Memory::Calls, expected);
    ASSERT_NE(ImageGreen, nullptr);
    ASSERT_NE(ImageBlack, nullptr);
    EXPECT_NE(ImageGreen, ImageBlack);
    int toggles = 0;
    for (const Memory::Control &control : Memory::Controls) {
        if (control.kind != Memory::Kind::PixelToggle)
            continue;
        ++toggles;
        EXPECT_EQ(control.picture, ImageGreen);
        EXPECT_EQ(control.pressedPicture, ImageBlack);
    }
    EXPECT_EQ(toggles, 320);
}

TEST_F(Startup, StartStateIsABlankGridWithSegmentZeroActive)
{
    Memory::PicturesLoad = true;
    CurrentFileName = "left over";
    DefinitionText = "left over";
    StartPixkor();
    EXPECT_EQ(TakeGridSnapshot(), GridSnapshot{});
    EXPECT_TRUE(ButtonState(ActiveOptions[0]));
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_TRUE(DefinitionText.empty());
    EXPECT_TRUE(Memory::OutputText.empty());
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
    EXPECT_EQ(Memory::Controls.size(), 8u * (1 + 1 + 40 + 1) + 1);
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
        expected.insert(expected.end(), 40, Memory::Kind::PixelToggle);
    }
    expected.insert(expected.end(), 8, Memory::Kind::Option);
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

TEST(Layout, SegmentPlaces)
{
    const int lefts[] = {20, 165, 310, 455, 20, 165, 310, 455};
    const int tops[] = {10, 10, 10, 10, 250, 250, 250, 250};
    for (int segment = 0; segment < SegmentCount; ++segment) {
        SCOPED_TRACE(segment);
        const int L = lefts[segment], Y = 40 + tops[segment];
        EXPECT_EQ(SegmentLeft(segment), L);
        EXPECT_EQ(SegmentTop(segment), tops[segment]);
        EXPECT_EQ(SegmentFrameRect(segment, 40), (Rect{L, Y, 130, 230}));
        EXPECT_EQ(IncludeBoxRect(segment, 40), (Rect{L + 75, Y + 20, 40, 25}));
        EXPECT_EQ(ActiveOptionRect(segment, 40), (Rect{L + 15, Y + 20, 50, 25}));
        EXPECT_EQ(PixelToggleRect(segment, 3, 4, 40), (Rect{L + 55, Y + 110, 18, 18}));
        EXPECT_EQ(SegmentCaption(segment), "Segment " + std::to_string(segment));
    }
}

TEST(Layout, CornersWithAToolbarOf40Pixels)
{
    const int T = 40;
    const Rect frame0 = SegmentFrameRect(0, T), frame4 = SegmentFrameRect(4, T), box = OutputBoxRect(T);
    EXPECT_EQ(frame0.y, 50);
    EXPECT_EQ(frame0.y + frame0.height, 280);
    EXPECT_EQ(frame4.y, 290);
    EXPECT_EQ(frame4.y + frame4.height, 520);
    EXPECT_EQ(box, (Rect{20, 535, 565, 80}));
    EXPECT_LE(box.y + box.height, 650);
    EXPECT_EQ(PixelToggleRect(7, 1, 1, T).x, 470);
    EXPECT_EQ(PixelToggleRect(7, 1, 1, T).y, T + 300);
    EXPECT_EQ(PixelToggleRect(0, 5, 8, T).x, 115);
    EXPECT_EQ(PixelToggleRect(0, 5, 8, T).y, T + 200);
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
            ASSERT_EQ(seen.frame, SegmentFrames[segment]);
            const Memory::Control &frame = Memory::ControlOf(seen.frame);
            EXPECT_EQ(seen.accessibleName, seen.text + ", " + frame.text);
            EXPECT_TRUE(names.insert(seen.accessibleName).second);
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
        expected.push_back({entry.commandId, std::string(entry.label), std::string(entry.toolTip),
                            entry.picture.empty() ? "" : "Icons/" + std::string(entry.picture)});
    EXPECT_EQ(seen, expected);
    // Left to right: New, Load, Save, Save As, the separator, Copy, Invert.
    std::vector<int> ids;
    for (const Seen &button : seen)
        ids.push_back(button.commandId);
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 4, 5, SeparatorId, 1, 2}));
}

TEST_F(Startup, EveryControlSitsAtItsPlaceBelowTheToolbar)
{
    StartPixkor();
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

TEST_F(Startup, TheLoopHandsOnEventsOfTheWindowInOrderAndEndsAfterClose)
{
    Memory::PicturesLoad = true;
    using Memory::PendingEvent;
    // Copy of segment 0, a click on a pixel of segment 5 and Invert of it; an
    // event of another window in between; nothing after the close is taken.
    Memory::PendingEvents = {
        PendingEvent{true, int(EventKind::ToolbarEvent), nullptr, CopyId},
        PendingEvent{false, int(EventKind::ToolbarEvent), nullptr, InvertId},
        PendingEvent{true, int(EventKind::ToolbarEvent), nullptr, InvertId},
        PendingEvent{true, int(EventKind::CloseWindowEvent), nullptr, -1},
        PendingEvent{true, int(EventKind::ToolbarEvent), nullptr, NewId},
    };
    EXPECT_EQ(RunPixkor(), 0);
    EXPECT_EQ(Memory::Calls.back(), "RunEventLoop");
    EXPECT_EQ(Memory::EventsHandled, 3);
    EXPECT_EQ(Memory::PendingEvents.size(), 1u);
    EXPECT_EQ(Memory::Clipboard, "Lcddefchar 0, %00000, %00000, %00000, %00000, %00000, %00000, %00000, %00000");
    // Inverted once: the other window's event did nothing.
    EXPECT_TRUE(PixelState(0, 1, 1));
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
