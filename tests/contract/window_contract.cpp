// The window as every real front-end must build and run it: each control at
// its place under the toolbar the front-end measured, the toolbar of the
// program's table, the focus chain and the keyboard rules driven by real key
// presses, the output box, the clipboard and the pictures. Compiled against
// each front-end with its probe; runs in the folder with the program's
// pictures.

#include "editing/grid.h"
#include "probe.h"
#include "shell/layout.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/toolbar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

class WindowContract : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Probe::StartProgram(); }

    void SetUp() override
    {
        Probe::FocusNoControl();
        ApplyGridSnapshot({});
    }
};

std::string PlaceText(const Rect &place)
{
    return std::to_string(place.x) + "," + std::to_string(place.y) + " " + std::to_string(place.width) + "x"
           + std::to_string(place.height);
}

// Little-endian 32-bit number at `at` of a file's bytes.
int NumberAt(const std::string &bytes, std::size_t at)
{
    return int(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8 | std::uint8_t(bytes[at + 2]) << 16
               | std::uint32_t(std::uint8_t(bytes[at + 3])) << 24);
}

std::string FileBytes(const char *name)
{
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

} // namespace

TEST_F(WindowContract, TitleClientSizeAndCentredOnTheScreen)
{
    EXPECT_EQ(Probe::WindowTitle(), WindowTitle);
    EXPECT_EQ(Probe::ClientArea(), (Rect{0, 0, WindowWidth, WindowHeight}));
    const Rect outer = Probe::OuterPlace(), screen = Probe::ScreenArea();
    EXPECT_EQ(outer.x - screen.x, CentredStart(screen.width, outer.width));
    EXPECT_EQ(outer.y - screen.y, CentredStart(screen.height, outer.height));
}

TEST_F(WindowContract, EveryControlSitsAtItsPlaceBelowTheMeasuredToolbar)
{
    const int T = ToolbarHeight();
    ASSERT_GT(T, ToolbarPictureSize);
    EXPECT_EQ(Probe::ToolbarPlace(), (Rect{0, 0, WindowWidth, T}));
    const auto expectAt = [](ControlHandle control, const Rect &place, const std::string &text) {
        ASSERT_NE(control, nullptr) << text;
        EXPECT_EQ(PlaceText(Probe::PlaceOf(control)), PlaceText(place)) << text;
        EXPECT_EQ(Probe::TextOf(control), text);
    };
    for (int segment = 0; segment < SegmentCount; ++segment) {
        expectAt(SegmentFrames[segment], SegmentFrameRect(segment, T), SegmentCaption(segment));
        expectAt(IncludeBoxes[segment], IncludeBoxRect(segment, T), std::string(IncludeBoxText));
        expectAt(ActiveOptions[segment], ActiveOptionRect(segment, T), std::string(ActiveOptionText));
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                expectAt(PixelButtons[segment][column][row], PixelToggleRect(segment, column, row, T),
                         PixelToggleName(segment, column, row));
    }
    ASSERT_NE(OutputBox, nullptr);
    EXPECT_EQ(PlaceText(Probe::PlaceOf(OutputBox)), PlaceText(OutputBoxRect(T)));
}

// A screen reader hears each "Inc" box and "Aktiv" option with its segment,
// as the frame around it shows it, and the output box by its name, not by
// what it holds; the texts on the screen stay (above).
TEST_F(WindowContract, ScreenReadersHearEachBoxAndOptionWithItsSegment)
{
    for (int segment = 0; segment < SegmentCount; ++segment) {
        EXPECT_EQ(Probe::AccessibleNameOf(IncludeBoxes[segment]), SegmentControlName(IncludeBoxText, segment));
        EXPECT_EQ(Probe::AccessibleNameOf(ActiveOptions[segment]), SegmentControlName(ActiveOptionText, segment));
    }
    EXPECT_EQ(Probe::AccessibleNameOf(PixelButtons[3][2][5]), PixelToggleName(3, 2, 5));
    Probe::ClearOutput();
    InsertOutputLine(OutputBox, "Lcddefchar 0, %00000");
    EXPECT_EQ(Probe::AccessibleNameOf(OutputBox), OutputBoxName);
    Probe::ClearOutput();
}

TEST_F(WindowContract, TheToolbarShowsTheTableInScreenOrder)
{
    std::vector<Probe::ToolbarButtonSeen> expected;
    for (const ToolbarEntry &entry : ToolbarEntries)
        expected.push_back({entry.commandId, std::string(entry.label), std::string(entry.toolTip),
                            entry.commandId != SeparatorId});
    EXPECT_EQ(Probe::ToolbarButtons(), expected);
}

TEST_F(WindowContract, AtStartNoControlHasTheFocusAndSegmentZeroIsActive)
{
    EXPECT_EQ(Probe::FocusedControl(), nullptr);
    EXPECT_EQ(ActiveSegment(), 0);
    EXPECT_TRUE(ButtonState(ActiveOptions[0]));
}

TEST_F(WindowContract, TabAndShiftTabVisitEveryStopInCreationOrderAndWrap)
{
    ASSERT_EQ(TabStops.size(), 8u * 41 + 8 + 1);
    for (std::size_t step = 0; step < TabStops.size(); ++step) {
        Probe::Press({KeyName::Tab});
        ASSERT_EQ(Probe::FocusedControl(), TabStops[step]) << "Tab number " << step + 1;
    }
    Probe::Press({KeyName::Tab, false, true}); // Ctrl+Tab leaves the output box
    EXPECT_EQ(Probe::FocusedControl(), TabStops.front());
    Probe::Press({KeyName::Tab, true});
    EXPECT_EQ(Probe::FocusedControl(), TabStops.back());
    Probe::Press({KeyName::Tab, true});
    EXPECT_EQ(Probe::FocusedControl(), TabStops[TabStops.size() - 2]);

    Probe::FocusNoControl();
    Probe::Press({KeyName::Tab, true});
    EXPECT_EQ(Probe::FocusedControl(), OutputBox);
    // Reaching an option by the keyboard selects nothing.
    EXPECT_EQ(ActiveSegment(), 0);
}

TEST_F(WindowContract, InTheOutputBoxOnlyAPlainTabIsTyped)
{
    Probe::ClearOutput();
    Probe::Focus(OutputBox);
    Probe::Press({KeyName::Tab});
    EXPECT_EQ(Probe::FocusedControl(), OutputBox);
    EXPECT_EQ(Probe::OutputText(), "\t\n");
    Probe::Press({KeyName::Tab, false, true});
    EXPECT_EQ(Probe::FocusedControl(), IncludeBoxes[0]);
    Probe::Focus(OutputBox);
    Probe::Press({KeyName::Tab, true, true});
    EXPECT_EQ(Probe::FocusedControl(), ActiveOptions[7]);
    Probe::Focus(OutputBox);
    Probe::Press({KeyName::Tab, true});
    EXPECT_EQ(Probe::FocusedControl(), ActiveOptions[7]);
    EXPECT_EQ(Probe::OutputText(), "\t\n");
    Probe::ClearOutput();
}

// Whatever modifiers are held, an arrow key moves no focus and changes no
// control: not the active segment, not a pixel, not a box.
TEST_F(WindowContract, ArrowKeysWithAnyModifiersMoveNothing)
{
    SelectSegment(3);
    const ControlHandle focused[] = {IncludeBoxes[3], PixelButtons[3][2][4], ActiveOptions[3], ActiveOptions[6]};
    for (ControlHandle control : focused)
        for (KeyName key : {KeyName::Left, KeyName::Right, KeyName::Up, KeyName::Down})
            for (int held = 0; held < 8; ++held) {
                Probe::Focus(control);
                const GridSnapshot before = TakeGridSnapshot();
                Probe::Press({key, bool(held & 1), bool(held & 2), bool(held & 4)});
                SCOPED_TRACE(testing::Message() << "key " << int(key) << " held " << held);
                EXPECT_EQ(Probe::FocusedControl(), control);
                EXPECT_EQ(TakeGridSnapshot(), before);
            }
    EXPECT_EQ(ActiveSegment(), 3);
}

TEST_F(WindowContract, InsertedLinesComeFirstLeaveTheCaretOnTheSecondLineAndUndoOneByOne)
{
    Probe::ClearOutput();
    InsertOutputLine(OutputBox, "erste Zeile");
    InsertOutputLine(OutputBox, "zweite Zeile \xC3\xA4");
    EXPECT_EQ(Probe::OutputText(), "zweite Zeile \xC3\xA4\nerste Zeile\n");
    EXPECT_EQ(Probe::OutputCaret(), 15);
    Probe::UndoOutput();
    EXPECT_EQ(Probe::OutputText(), "erste Zeile\n");
    Probe::ClearOutput();
}

TEST_F(WindowContract, TheClipboardGetsUnicodeTextWithoutLoss)
{
    // Umlauts, a sign beyond Latin-1, and one beyond 16 bits.
    const std::string text = "Lcddefchar 0, %00000 Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80";
    PutTextOnClipboard(text);
    EXPECT_EQ(Probe::ClipboardText(), text);
}

TEST_F(WindowContract, PicturesLoadFromTheWorkingDirectory)
{
    for (const ToolbarEntry &entry : ToolbarEntries) {
        if (entry.commandId == SeparatorId)
            continue;
        const PictureHandle icon = LoadPicture(ToolbarPictureFolder, entry.picture, PictureFormat::Icon);
        ASSERT_NE(icon, nullptr) << entry.picture;
        EXPECT_EQ(Probe::PictureWidth(icon), ToolbarPictureSize);
        EXPECT_EQ(Probe::PictureHeight(icon), ToolbarPictureSize);
    }
    // A bitmap keeps its own size, as its file header gives it.
    const std::string bytes = FileBytes("gruen.bmp");
    ASSERT_GT(bytes.size(), 26u);
    const PictureHandle green = LoadPicture({}, "gruen.bmp", PictureFormat::Bitmap);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(Probe::PictureWidth(green), NumberAt(bytes, 18));
    EXPECT_EQ(Probe::PictureHeight(green), NumberAt(bytes, 22));

    EXPECT_EQ(LoadPicture(ToolbarPictureFolder, "fehlt.ico", PictureFormat::Icon), nullptr);
    EXPECT_EQ(LoadPicture({}, "fehlt.bmp", PictureFormat::Bitmap), nullptr);
    // The wrong kind of file is no picture.
    EXPECT_EQ(LoadPicture({}, "gruen.bmp", PictureFormat::Icon), nullptr);
}
