// The window as every real front-end must build and run it: each control at
// its place under the toolbar the front-end measured, the toolbar of the
// program's table, the focus chain and the keyboard rules driven by real key
// presses, the output box, the clipboard and the pictures. Compiled against
// each front-end with its probe; runs in the folder with the program's
// pictures.

#include "definition/definitionformat.h"
#include "editing/grid.h"
#include "probe.h"
#include "shell/layout.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/toolbar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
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

std::string FileBytes(const std::filesystem::path &name)
{
    std::ifstream file(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The key of a command, from the toolbar's table.
KeyPress KeyOf(int commandId)
{
    const CommandKey key = ToolbarEntries[ToolbarPlaceOf(commandId)].key;
    return {KeyName::Letter, key.shift, true, false, key.letter};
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
    // A label's box may grow to the right, inside its frame, where the
    // system's font needs more room; it keeps its place.
    const auto expectLabelAt = [](ControlHandle control, const Rect &place, const Rect &frame, const std::string &text) {
        ASSERT_NE(control, nullptr) << text;
        const Rect shown = Probe::PlaceOf(control);
        EXPECT_EQ(PlaceText({shown.x, shown.y, place.width, shown.height}), PlaceText(place)) << text;
        EXPECT_GE(shown.width, place.width) << text;
        EXPECT_LE(shown.x + shown.width, frame.x + frame.width) << text;
        EXPECT_EQ(Probe::TextOf(control), text);
    };
    for (int segment = 0; segment < SegmentCount; ++segment) {
        const Rect frame = SegmentFrameRect(segment, T);
        expectAt(SegmentFrames[segment], frame, SegmentCaption(segment));
        expectLabelAt(IncludeBoxes[segment], IncludeBoxRect(segment, T), frame, std::string(IncludeBoxText));
        expectLabelAt(ActiveOptions[segment], ActiveOptionRect(segment, T), frame, std::string(ActiveOptionText));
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
        expected.push_back({entry.commandId, std::string(entry.label), ToolbarToolTip(entry),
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
    const std::string bytes = FileBytes(ImageGreenFile);
    ASSERT_GT(bytes.size(), 26u);
    const PictureHandle green = LoadPicture({}, ImageGreenFile, PictureFormat::Bitmap);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(Probe::PictureWidth(green), NumberAt(bytes, 18));
    EXPECT_EQ(Probe::PictureHeight(green), NumberAt(bytes, 22));

    EXPECT_EQ(LoadPicture(ToolbarPictureFolder, "fehlt.ico", PictureFormat::Icon), nullptr);
    EXPECT_EQ(LoadPicture({}, "fehlt.bmp", PictureFormat::Bitmap), nullptr);
    // The wrong kind of file is no picture.
    EXPECT_EQ(LoadPicture({}, ImageGreenFile, PictureFormat::Icon), nullptr);
}

// Each command's key, pressed with a pixel toggle or the output box focused,
// runs its command, types nothing and leaves the focus where it was.
TEST_F(WindowContract, TheCommandsKeysRunThemWhereverTheFocusIs)
{
    const std::filesystem::path saved = std::filesystem::temp_directory_path() / "pixkor-contract-key.lcd";
    struct Case {
        int command;
        std::function<void()> setUp;
        std::function<void()> check;
    };
    const Case cases[] = {
        {NewId,
         [] {
             SetPixelState(2, 1, 1, true);
             SelectSegment(2);
             CurrentFileName = "zeichen.lcd";
         },
         [] {
             EXPECT_EQ(TakeGridSnapshot(), GridSnapshot{});
             EXPECT_EQ(CurrentFileName, "");
             EXPECT_EQ(Probe::OutputText(), "");
         }},
        {CopyId,
         [] {
             SelectSegment(3);
             SetPixelState(3, 3, 1, true);
         },
         [] {
             const std::string line = BuildDefinitionLine(TakeGridSnapshot(), 3);
             EXPECT_EQ(Probe::ClipboardText(), line);
             EXPECT_EQ(Probe::OutputText(), line + "\n");
         }},
        {InvertId, [] { SelectSegment(5); },
         [] {
             for (int row = 1; row <= RowCount; ++row)
                 for (int column = 1; column <= ColumnCount; ++column)
                     EXPECT_TRUE(PixelState(5, column, row)) << column << "," << row;
             EXPECT_EQ(Probe::OutputText(), "");
         }},
        {SaveId,
         [&] {
             SetIncludeFlag(1, true);
             SetPixelState(1, 5, 8, true);
             CurrentFileName = saved.string();
         },
         [&] {
             EXPECT_EQ(FileBytes(saved), BuildDefinitionFile(TakeGridSnapshot()));
             EXPECT_EQ(Probe::OutputText(), "");
         }},
    };
    for (const Case &c : cases)
        for (ControlHandle focus : {PixelButtons[3][2][2], OutputBox}) {
            SCOPED_TRACE(testing::Message() << ToolbarEntries[ToolbarPlaceOf(c.command)].label << ", "
                                            << (focus == OutputBox ? "output box" : "pixel toggle"));
            std::filesystem::remove(saved);
            Probe::ClearOutput();
            PutTextOnClipboard("vorher");
            ApplyGridSnapshot({});
            CurrentFileName.clear();
            c.setUp();
            Probe::Focus(focus);
            Probe::Press(KeyOf(c.command));
            c.check();
            EXPECT_EQ(Probe::FocusedControl(), focus);
        }
    std::filesystem::remove(saved);
    CurrentFileName.clear();
    Probe::ClearOutput();
}

// Ctrl+C stays the output box's: it copies the selected text and runs no
// command.
TEST_F(WindowContract, CtrlCCopiesTheOutputBoxSelection)
{
    Probe::ClearOutput();
    InsertOutputLine(OutputBox, "markiert");
    PutTextOnClipboard("vorher");
    Probe::Focus(OutputBox);
    Probe::Press({KeyName::Letter, false, true, false, 'A'});
    Probe::Press({KeyName::Letter, false, true, false, 'C'});
    EXPECT_EQ(Probe::ClipboardText().substr(0, 8), "markiert");
    EXPECT_EQ(Probe::OutputText(), "markiert\n");
    Probe::ClearOutput();
}

// Without a window manager the program sees Alt+Tab itself.
TEST_F(WindowContract, AltTabIsNeverTypedIntoTheOutputBox)
{
    Probe::ClearOutput();
    Probe::Focus(OutputBox);
    for (bool shift : {false, true}) {
        Probe::Press({KeyName::Tab, shift, false, true});
        EXPECT_EQ(Probe::OutputText(), "") << "shift " << shift;
        EXPECT_EQ(Probe::FocusedControl(), OutputBox);
    }
    Probe::ClearOutput();
}

TEST_F(WindowContract, F10TakesTheKeyboardToTheToolbarWhereArrowsMoveAndEnterRuns)
{
    const int last = int(ToolbarEntries.size()) - 1;
    ControlHandle toggle = PixelButtons[4][1][1];
    Probe::Focus(toggle);
    Probe::Press({KeyName::F10});
    EXPECT_EQ(Probe::ToolbarPlaceWithFocus(), 0);
    Probe::Press({KeyName::Right});
    EXPECT_EQ(Probe::ToolbarPlaceWithFocus(), 1);
    Probe::Press({KeyName::Left});
    Probe::Press({KeyName::Left});
    EXPECT_EQ(Probe::ToolbarPlaceWithFocus(), last);
    Probe::Press({KeyName::Escape});
    EXPECT_EQ(Probe::ToolbarPlaceWithFocus(), -1);
    EXPECT_EQ(Probe::FocusedControl(), toggle);

    // To "Invers" and run it twice, by Enter and by Space.
    SelectSegment(6);
    Probe::Press({KeyName::F10});
    for (int step = 0; step <= last && Probe::ToolbarPlaceWithFocus() != ToolbarPlaceOf(InvertId); ++step)
        Probe::Press({KeyName::Right});
    ASSERT_EQ(Probe::ToolbarPlaceWithFocus(), ToolbarPlaceOf(InvertId));
    Probe::Press({KeyName::Enter});
    EXPECT_TRUE(PixelState(6, 1, 1));
    EXPECT_TRUE(PixelState(6, 5, 8));
    EXPECT_EQ(Probe::ToolbarPlaceWithFocus(), ToolbarPlaceOf(InvertId));
    Probe::Press({KeyName::Space});
    EXPECT_EQ(TakeGridSnapshot().activeSegment, 6);
    EXPECT_FALSE(PixelState(6, 1, 1));
    EXPECT_FALSE(PixelState(4, 1, 1));
    // Tab goes back as well; so does F10, to no control when none had it.
    Probe::Press({KeyName::Tab});
    EXPECT_EQ(Probe::FocusedControl(), toggle);
    Probe::FocusNoControl();
    Probe::Press({KeyName::F10});
    EXPECT_EQ(Probe::ToolbarPlaceWithFocus(), 0);
    Probe::Press({KeyName::F10});
    EXPECT_EQ(Probe::ToolbarPlaceWithFocus(), -1);
    EXPECT_EQ(Probe::FocusedControl(), nullptr);
}
