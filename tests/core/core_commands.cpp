// The toolbar's commands as the event dispatch reaches them, on the in-memory
// front-end: the grid, the clipboard, the output box, the file dialogs'
// answers, the messages shown and the files written.

#include "definition/definitionfile.h"
#include "definition/definitionformat.h"
#include "definition/filecommands.h"
#include "filecases.h"

#include <functional>

namespace {

const std::string NoFileChosen = "Keine Datei ausgew\xC3\xA4hlt";

const std::string EmptyLine0 = "Lcddefchar 0, %00000, %00000, %00000, %00000, %00000, %00000, %00000, %00000";

GridSnapshot Inverted(GridSnapshot grid, int segment)
{
    for (int row = 1; row <= RowCount; ++row)
        for (int column = 1; column <= ColumnCount; ++column)
            grid.setPixel(segment, column, row, !grid.pixel(segment, column, row));
    return grid;
}

} // namespace

class Commands : public ProgramTest {};

// --- dispatch ------------------------------------------------------------------

// Each id with the effect of its own command, from the same start: segment 2
// active with its top-left pixel on, no current file, a file whose dialog
// answer some commands get.
TEST_F(Commands, EveryToolbarIdReachesItsCommand)
{
    // The Load case reads this file, and the Save and Save As cases overwrite it, so it is
    // rewritten before every case.
    const std::string file = folder.path("road.inc");
    // The flag line has one digit per segment, segment 0 leftmost, so "00000100" includes segment
    // 5; its one Lcddefchar row sets row 1 of segment 5 fully on, which the Load case checks at
    // column 3.
    const std::string fileBytes = Header + "00000100\r\nLcddefchar 5, %11111\r\n";
    // Requires exactly one dialog since the last reset, and checks that it was a save or an open
    // dialog, its title, and that it offered the whole FileTypes list in order.
    const auto shownDialog = [](bool save, const std::string &title) {
        ASSERT_EQ(Memory::DialogsShown.size(), 1u);
        EXPECT_EQ(Memory::DialogsShown[0].save, save);
        EXPECT_EQ(Memory::DialogsShown[0].title, title);
        EXPECT_EQ(Memory::DialogsShown[0].types, std::vector<FileType>(FileTypes.begin(), FileTypes.end()));
    };
    // From this start, Save and Save As both ask for a name because the current file was cleared.
    // They write only the header and an all-zero flag line, because segment 2's lit pixel is not
    // written while its include flag is off.
    const auto savedEmptyGrid = [&] {
        EXPECT_EQ(Contents(file), Header + "00000000\r\n");
        EXPECT_EQ(CurrentFileName, file);
        shownDialog(true, std::string(SaveDialogTitle));
    };
    struct Case {
        CommandId command;
        bool answersDialog;
        std::function<void()> check;
    };
    const Case cases[] = {
        {NewId, false,
         [] {
             EXPECT_FALSE(PixelState(2, 1, 1));
             EXPECT_EQ(ActiveSegment(), 0);
         }},
        {CopyId, false,
         [] {
             EXPECT_EQ(Memory::Clipboard,
                       "Lcddefchar 2, %10000, %00000, %00000, %00000, %00000, %00000, %00000, %00000");
         }},
        {InvertId, false,
         [] {
             EXPECT_FALSE(PixelState(2, 1, 1));
             EXPECT_TRUE(PixelState(2, 5, 8));
             EXPECT_FALSE(PixelState(0, 1, 1));
         }},
        {LoadId, true,
         [&] {
             EXPECT_TRUE(IncludeFlag(5));
             EXPECT_TRUE(PixelState(5, 3, 1));
             EXPECT_EQ(CurrentFileName, file);
             shownDialog(false, std::string(LoadDialogTitle));
         }},
        {SaveId, true, savedEmptyGrid},
        {SaveAsId, true, savedEmptyGrid},
    };
    // Each case starts from the same grid, file and dialog log. MessagesShown is never cleared
    // here, so the check after the loop covers all six commands.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        WriteContents(file, fileBytes);
        // An empty snapshot turns every pixel and include flag off before segment 2 is drawn and
        // selected.
        ApplyGridSnapshot({});
        CurrentFileName.clear();
        Memory::DialogsShown.clear();
        SetPixelState(2, 1, 1, true);
        SelectSegment(2);
        // Answers are queued only for commands that open a dialog. The queue is not cleared
        // between cases, so a leftover answer would be taken by a later case's dialog.
        if (c.answersDialog)
            Memory::DialogAnswers.push_back(file);

        Run(c.command);

        c.check();
    }
    EXPECT_TRUE(Memory::MessagesShown.empty());
}

TEST_F(Commands, OtherIdsDoNothing)
{
    SetPixelState(3, 2, 2, true);
    SelectSegment(3);
    const GridSnapshot before = TakeGridSnapshot();
    // None of these is a command id. Each toolbar event is still handled and returns true, which
    // keeps the event loop running.
    for (int id : {-1, 6, 7, 100})
        EXPECT_TRUE(HandleWindowEvent({EventKind::ToolbarEvent, nullptr, id}));
    EXPECT_EQ(TakeGridSnapshot(), before);
    EXPECT_TRUE(Memory::Clipboard.empty());
    EXPECT_TRUE(Memory::DialogsShown.empty());
}

TEST_F(Commands, CloseEndsTheLoopAndChangesNothing)
{
    SetPixelState(1, 1, 1, true);
    const GridSnapshot before = TakeGridSnapshot();
    // Close is the event that returns false, which ends the loop.
    EXPECT_FALSE(HandleWindowEvent({EventKind::CloseWindowEvent}));
    EXPECT_EQ(TakeGridSnapshot(), before);
    EXPECT_TRUE(Memory::MessagesShown.empty());
}

// --- the grid's controls ---------------------------------------------------------

TEST_F(Commands, ClickOnAPixelFlipsItAndActivatesItsSegment)
{
    // Selecting segment 2 first shows that a pixel click moves the active segment elsewhere, not
    // just onto an idle one.
    Click(ActiveOptions[2]);
    SetPixelState(2, 4, 4, true);
    const GridSnapshot before = TakeGridSnapshot();

    // The indices are segment, column, row, the same order as setPixel below.
    Click(PixelButtons[5][3][4]);
    GridSnapshot expected = before;
    expected.setPixel(5, 3, 4, true);
    expected.activeSegment = 5;
    EXPECT_EQ(TakeGridSnapshot(), expected);
    // Exactly one option shows as selected after the click: the option of the clicked pixel's
    // segment.
    for (int segment = 0; segment < SegmentCount; ++segment)
        EXPECT_EQ(ButtonState(ActiveOptions[segment]), segment == 5) << segment;

    // A second click on the same pixel turns it off again, and its segment stays active.
    Click(PixelButtons[5][3][4]);
    EXPECT_FALSE(PixelState(5, 3, 4));
    EXPECT_EQ(ActiveSegment(), 5);
}

TEST_F(Commands, ControlsOtherThanPixelsMarkNothing)
{
    SelectSegment(6);
    // An include box, the output box, a frame and a null handle each get a plain control event.
    // None of them moves the active segment, and each keeps the loop running.
    for (ControlHandle control : {IncludeBoxes[1], OutputBox, SegmentFrames[3], ControlHandle(nullptr)}) {
        EXPECT_TRUE(HandleWindowEvent({EventKind::ControlEvent, control}));
        EXPECT_EQ(ActiveSegment(), 6);
    }
    // An option changes the active segment by itself, through its group.
    Click(ActiveOptions[4]);
    EXPECT_EQ(ActiveSegment(), 4);
}

TEST_F(Commands, ActiveSegmentIsZeroWithNoOptionSelected)
{
    SelectSegment(4);
    // With no option selected, ActiveSegment falls back to 0 rather than to the last segment
    // chosen.
    SetButtonState(ActiveOptions[4], false);
    EXPECT_EQ(ActiveSegment(), 0);
}

// --- New, Invert, Copy -------------------------------------------------------------

TEST_F(Commands, NewClearsPixelsAndForgetsTheFile)
{
    SetPixelState(0, 1, 1, true);
    SetPixelState(7, 5, 8, true);
    SetIncludeFlag(3, true);
    SelectSegment(6);
    Memory::OutputText = "kept";
    CurrentFileName = folder.path("loaded.inc");

    Run(NewId);

    // After New every pixel is off and segment 0 is active, but the include flags and the output
    // text stay as they were.
    GridSnapshot expected;
    expected.includeFlags[3] = true;
    EXPECT_EQ(TakeGridSnapshot(), expected);
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_EQ(Memory::OutputText, "kept");

    // The next Save asks for a name instead of overwriting the old file.
    Memory::DialogAnswers.push_back("");
    Run(SaveId);
    ASSERT_EQ(Memory::MessagesShown.size(), 1u);
    EXPECT_EQ(Memory::MessagesShown[0].text, NoFileChosen);
    EXPECT_FALSE(std::filesystem::exists(folder.path("loaded.inc")));
}

TEST_F(Commands, InvertFlipsOnlyTheActiveSegment)
{
    SetPixelState(4, 2, 3, true);
    SetPixelState(5, 1, 1, true);
    SetIncludeFlag(4, true);
    SelectSegment(4);
    // The snapshot includes the include flag and segment 5, so the comparison also proves that
    // neither changes.
    const GridSnapshot before = TakeGridSnapshot();

    Run(InvertId);
    EXPECT_EQ(TakeGridSnapshot(), Inverted(before, 4));
    // Inverting twice restores the segment exactly.
    Run(InvertId);
    EXPECT_EQ(TakeGridSnapshot(), before);
}

TEST_F(Commands, CopyOfEmptySegmentZero)
{
    // With the fixture's start state, Copy works on segment 0, the active one.
    Run(CopyId);
    EXPECT_EQ(Memory::Clipboard, EmptyLine0);
    EXPECT_EQ(Memory::OutputText, EmptyLine0 + "\n");
}

TEST_F(Commands, CopyPutsNewestLineFirst)
{
    Memory::OutputText = "mine";
    SelectSegment(6);
    // Inverting the empty segment 6 lights all 40 pixels, which gives the all-%11111 line below.
    Run(InvertId);
    Run(CopyId);
    SetPixelState(1, 3, 8, true);
    SelectSegment(1);
    Run(CopyId);

    const std::string segment6 = "Lcddefchar 6, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111";
    // Pixel column 3, row 8 becomes the last group, %00100: column 1 is the leftmost of the five
    // digits.
    const std::string segment1 = "Lcddefchar 1, %00000, %00000, %00000, %00000, %00000, %00000, %00000, %00100";
    EXPECT_EQ(Memory::Clipboard, segment1);
    // Each copied line goes on top of the output, ending in a newline. Earlier lines and the
    // user's own text follow after it, while the clipboard holds only the newest line.
    EXPECT_EQ(Memory::OutputText, segment1 + "\n" + segment6 + "\nmine");
}

TEST_F(Commands, CopyIgnoresTheIncludeFlag)
{
    SetIncludeFlag(0, true);
    Run(CopyId);
    SetIncludeFlag(0, false);
    Run(CopyId);
    // Both copies of segment 0 are the same whether its include flag is on or off.
    EXPECT_EQ(Memory::OutputText, EmptyLine0 + "\n" + EmptyLine0 + "\n");
}

// --- Load, Save, Save As -------------------------------------------------------------

TEST_F(Commands, DrawSaveClearLoad)
{
    // Segment 3 drawn by clicks: the middle column, every row.
    for (int row = 1; row <= RowCount; ++row)
        Click(PixelButtons[3][3][row]);
    // Clicking the pixels alone made segment 3 active.
    EXPECT_EQ(ActiveSegment(), 3);
    // Clicking an include box sets that segment's flag, so segment 3 is written on Save.
    Click(IncludeBoxes[3]);
    const GridSnapshot drawn = TakeGridSnapshot();

    const std::string file = folder.path("pfeil.inc");
    Memory::DialogAnswers.push_back(file);
    Run(SaveId);
    EXPECT_EQ(CurrentFileName, file);
    const std::string expected =
        Header + "00010000\r\nLcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\r\n";
    // 126 is 48 bytes of header and flag line plus 78 for one Lcddefchar line: 14 for the label, 8
    // groups of 6, 7 separators of 2, and the CRLF.
    EXPECT_EQ(expected.size(), 126u);
    EXPECT_EQ(Contents(file), expected);
    EXPECT_TRUE(Memory::MessagesShown.empty());

    Run(NewId);
    // New keeps the include flags, so they are set to differ from the file. Load must then replace
    // all of them: flag 0 off and flag 3 on again.
    SetIncludeFlag(3, false);
    SetIncludeFlag(0, true);
    Memory::DialogAnswers.push_back(file);
    Run(LoadId);
    GridSnapshot expectedGrid = drawn;
    // The active segment stays at 0, where New left it.
    expectedGrid.activeSegment = 0;
    EXPECT_EQ(TakeGridSnapshot(), expectedGrid);
    EXPECT_EQ(CurrentFileName, file);
}

TEST_F(Commands, LoadThenSaveRewritesInPlaceWithoutADialog)
{
    const std::string file = folder.path("alt.lcd");
    // Segment 0 is a frame: rows 1 and 8 fully lit, and rows 2 to 7 lit only in columns 1 and 5.
    WriteContents(file, Header + "10000000\r\nLcddefchar 0, %11111, %10001, %10001, %10001, %10001, %10001, %10001, "
                                 "%11111\r\n");
    Memory::DialogAnswers.push_back(file);
    Run(LoadId);
    EXPECT_TRUE(PixelState(0, 1, 2));
    EXPECT_FALSE(PixelState(0, 2, 2));

    SelectSegment(0);
    Run(InvertId);
    Run(SaveId);
    // Save after Load uses the loaded name, so the Load dialog remains the only one shown.
    EXPECT_EQ(Memory::DialogsShown.size(), 1u);
    EXPECT_EQ(Contents(file), Header + "10000000\r\nLcddefchar 0, %00000, %01110, %01110, %01110, %01110, %01110, "
                                       "%01110, %00000\r\n");
    EXPECT_EQ(CurrentFileName, file);
}

TEST_F(Commands, CancelledLoadForgetsTheFile)
{
    CurrentFileName = folder.path("old.inc");
    SetPixelState(1, 1, 1, true);
    const GridSnapshot before = TakeGridSnapshot();

    // A cancelled Load forgets the current file without a message and leaves the grid alone. A
    // cancelled Save As, below, does show a message.
    Memory::DialogAnswers.push_back("");
    Run(LoadId);
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_EQ(TakeGridSnapshot(), before);
    EXPECT_TRUE(Memory::MessagesShown.empty());

    const std::string other = folder.path("new.inc");
    Memory::DialogAnswers.push_back(other);
    // With the name forgotten, Save asks for a new one, so old.inc is never created.
    Run(SaveId);
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_FALSE(std::filesystem::exists(folder.path("old.inc")));
}

TEST_F(Commands, CancelledSaveAsTellsAndForgets)
{
    const std::string file = folder.path("loaded.inc");
    WriteContents(file, Header + "00000000\r\n");
    Memory::DialogAnswers.push_back(file);
    Run(LoadId);
    EXPECT_EQ(CurrentFileName, file);

    Memory::DialogAnswers.push_back("");
    Run(SaveAsId);
    ASSERT_EQ(Memory::MessagesShown.size(), 1u);
    // Unlike the failures below, a cancelled Save As is shown as information with no icon.
    EXPECT_EQ(Memory::MessagesShown[0].caption, "Information");
    EXPECT_EQ(Memory::MessagesShown[0].text, NoFileChosen);
    EXPECT_EQ(Memory::MessagesShown[0].icon, MessageIcon::None);
    EXPECT_TRUE(CurrentFileName.empty());
    EXPECT_EQ(Contents(file), Header + "00000000\r\n");
}

TEST_F(Commands, SaveAsOntoALongerFileLeavesExactlyTheNewContent)
{
    const std::string file = folder.path("lang.inc");
    std::string longer = Header + "11111111\r\n";
    for (int segment = 0; segment < SegmentCount; ++segment)
        longer += "Lcddefchar " + std::to_string(segment)
                  + ", %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111\r\n";
    // The old file is much longer than the new content, so any bytes left past the new end would
    // show in the comparison.
    WriteContents(file, longer);

    SetIncludeFlag(1, true);
    SetPixelState(1, 5, 1, true);
    Memory::DialogAnswers.push_back(file);
    Run(SaveAsId);
    EXPECT_EQ(Contents(file), Header + "01000000\r\nLcddefchar 1, %00001, %00000, %00000, %00000, %00000, %00000, "
                                       "%00000, %00000\r\n");
    EXPECT_TRUE(Memory::MessagesShown.empty());
}

TEST_F(Commands, SaveAsWritesANameWithoutExtensionAsTyped)
{
    const std::string file = folder.path("ohne-endung");
    Memory::DialogAnswers.push_back(file);
    Run(SaveAsId);
    EXPECT_EQ(Contents(file), Header + "00000000\r\n");
    // The folder holds exactly one entry, so Save As appended no extension and made no second
    // file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.folderPath()), {}), 1);
}

TEST_F(Commands, LoadOfAMissingFileKeepsItsNameForSave)
{
    SetPixelState(2, 2, 2, true);
    const GridSnapshot before = TakeGridSnapshot();
    const std::string file = folder.path("neu");
    Memory::DialogAnswers.push_back(file);
    // Loading a file that does not exist shows no message and leaves the grid untouched. Its name
    // is still kept, so the following Save creates that file.
    Run(LoadId);
    EXPECT_EQ(TakeGridSnapshot(), before);
    EXPECT_EQ(CurrentFileName, file);
    EXPECT_TRUE(Memory::MessagesShown.empty());

    Run(SaveId);
    EXPECT_EQ(Contents(file), Header + "00000000\r\n");
}

// Load pointed at a file that is no definition file: it is refused with a
// message naming it, the grid and the current file stay, and the next Save
// writes the current file, never the one refused.
TEST_F(Commands, LoadRefusesAFileThatIsNoDefinitionFileAndSaveLeavesIt)
{
    for (const char *name : ForeignFiles) {
        SCOPED_TRACE(name);
        // Each foreign file must produce exactly one message, so the log is reset for every
        // iteration.
        Memory::MessagesShown.clear();
        const std::string foreign = folder.path(name);
        WriteContents(foreign, FixtureFile(name));
        const std::string current = folder.path("zeichen.inc");
        CurrentFileName = current;
        SetIncludeFlag(6, true);
        SetPixelState(6, 4, 4, true);
        const GridSnapshot before = TakeGridSnapshot();

        Memory::DialogAnswers.push_back(foreign);
        Run(LoadId);
        ASSERT_EQ(Memory::MessagesShown.size(), 1u);
        EXPECT_EQ(Memory::MessagesShown[0].caption, "Fehler");
        EXPECT_EQ(Memory::MessagesShown[0].text,
                  "Die Datei konnte nicht gelesen werden:\n" + foreign + "\n"
                      + FileProblemText({FileProblem::NotDefinitionFile, 0}));
        EXPECT_EQ(TakeGridSnapshot(), before);
        EXPECT_EQ(CurrentFileName, current);

        Run(SaveId);
        EXPECT_EQ(Contents(foreign), FixtureFile(name));
        // Save writes the unchanged grid to the kept current file in the format
        // BuildDefinitionFile produces.
        EXPECT_EQ(Contents(current), BuildDefinitionFile(before));
    }
}

TEST_F(Commands, PathsLongerThan259CharactersWork)
{
    std::string deep = folder.folderPath().string();
    // The folder path grows to at least 300 characters before the file name is added.
    while (deep.size() < 300)
        deep += "/ein-recht-langer-ordnername";
    std::filesystem::create_directories(deep);
    const std::string file = deep + "/zeichen.inc";

    SetIncludeFlag(7, true);
    Memory::DialogAnswers.push_back(file);
    Run(SaveAsId);
    EXPECT_TRUE(Memory::MessagesShown.empty());
    EXPECT_EQ(CurrentFileName, file);
    // This is one header with its flag line plus the single Lcddefchar line for segment 7, as in
    // the 126-byte file above.
    EXPECT_EQ(Contents(file).size(), 48u + 78u);

    Run(NewId);
    Memory::DialogAnswers.push_back(file);
    Run(LoadId);
    EXPECT_EQ(CurrentFileName, file);
    EXPECT_TRUE(IncludeFlag(7));
}

// A path with umlauts is written, read and named in messages as the bytes it is.
TEST_F(Commands, NonAsciiPathsAreKeptAsTheyAre)
{
    const std::string sets = folder.path("Zeichens\xC3\xA4tze");
    // The std::string holds the raw UTF-8 bytes. PathOf turns them into the filesystem path that
    // is created, and the same string is later compared with CurrentFileName.
    std::filesystem::create_directory(PathOf(sets));
    const std::string file = sets + "/Pfeil \xC3\xB6.inc";
    SetIncludeFlag(2, true);
    SetPixelState(2, 1, 1, true);
    Memory::DialogAnswers.push_back(file);
    Run(SaveAsId);
    EXPECT_EQ(Contents(file).size(), 48u + 78u);

    Run(NewId);
    Memory::DialogAnswers.push_back(file);
    Run(LoadId);
    EXPECT_TRUE(PixelState(2, 1, 1));
    EXPECT_EQ(CurrentFileName, file);
}

// The old file keeps its content, whatever the path named stays what it was,
// the message names the path, and Save tries the same path again without a
// dialog.
TEST_P(FailedSaves, AreReportedAndKeepTheOldFile)
{
    std::string path;
    std::string oldFile;
    // prepare fills in the target path and, for cases that already have a file, the path of that
    // file. A case that skipped itself or failed while preparing is not run.
    GetParam().prepare(folder, path, oldFile);
    if (IsSkipped() || HasFatalFailure())
        return;
    std::error_code ignored;
    // The target's kind is recorded before the save so it can be compared after. The error_code
    // keeps status from throwing when the target is missing.
    const std::filesystem::file_type kind = std::filesystem::status(PathOf(path), ignored).type();

    SetIncludeFlag(2, true);
    SetPixelState(2, 1, 1, true);
    Memory::DialogAnswers.push_back(path);
    Run(SaveAsId);

    ASSERT_EQ(Memory::MessagesShown.size(), 1u);
    EXPECT_EQ(Memory::MessagesShown[0].caption, "Fehler");
    EXPECT_EQ(Memory::MessagesShown[0].text,
              "Die Datei konnte nicht gespeichert werden:\n" + ShortenedPath(path, 100) + "\n" + GetParam().reason);
    EXPECT_EQ(Memory::MessagesShown[0].icon, MessageIcon::Warning);
    // The failed path still becomes the current file. That is why the Save below goes to it
    // straight away, without a dialog.
    EXPECT_EQ(CurrentFileName, path);
    if (!oldFile.empty()) {
        EXPECT_EQ(Contents(oldFile), OldContent);
    }
    // A device stays a device: the file is written into it, never put in its place.
    EXPECT_EQ(std::filesystem::status(PathOf(path), ignored).type(), kind);

    Run(SaveId);
    // The repeated Save fails again with a second error message, while still no new dialog has
    // been shown.
    ASSERT_EQ(Memory::MessagesShown.size(), 2u);
    EXPECT_EQ(Memory::MessagesShown[1].caption, "Fehler");
    EXPECT_EQ(Memory::DialogsShown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    , FailedSaves,
    ::testing::Values(
        FailedSave{"missing folder", "Der Ordner existiert nicht.",
                   [](const ScratchFolder &folder, std::string &path, std::string &) {
                       path = folder.path("fehlt/zeichen.inc");
                   }},
        FailedSave{"file as folder", "Der Ordner existiert nicht.",
                   [](const ScratchFolder &folder, std::string &path, std::string &oldFile) {
                       oldFile = folder.path("datei");
                       WriteContents(oldFile, OldContent);
                       // A path that passes through a regular file is reported with the same
                       // reason as a missing folder, and the file stays as it was.
                       path = oldFile + "/zeichen.inc";
                   }},
        FailedSave{"folder", "Das Ziel ist ein Ordner.",
                   [](const ScratchFolder &folder, std::string &path, std::string &) {
                       path = folder.path("ordner");
                       // The target itself is an existing folder, so the save must not replace it
                       // with a file.
                       std::filesystem::create_directory(PathOf(path));
                   }}),
    RowName<FailedSave>);

// Reported, the grid untouched, and the file before kept as the current one,
// so that a following Save cannot overwrite what the user meant to load.
TEST_P(UnreadableLoads, AreReportedAndForgotten)
{
    std::string path;
    GetParam().prepare(folder, path);
    if (IsSkipped() || HasFatalFailure())
        return;
    SetPixelState(6, 4, 4, true);
    SetIncludeFlag(6, true);
    const GridSnapshot before = TakeGridSnapshot();
    CurrentFileName = folder.path("vorher.inc");

    Memory::DialogAnswers.push_back(path);
    Run(LoadId);
    ASSERT_EQ(Memory::MessagesShown.size(), 1u);
    EXPECT_EQ(Memory::MessagesShown[0].caption, "Fehler");
    // Unlike a failed save, this message shows the whole path, not a shortened one.
    EXPECT_EQ(Memory::MessagesShown[0].text, "Die Datei konnte nicht gelesen werden:\n" + path + "\n" + GetParam().reason);
    EXPECT_EQ(Memory::MessagesShown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(TakeGridSnapshot(), before);
    // The file that was current before the Load stays current.
    EXPECT_EQ(CurrentFileName, folder.path("vorher.inc"));
}

INSTANTIATE_TEST_SUITE_P(, UnreadableLoads,
                         ::testing::Values(UnreadableLoad{"folder", "Das Ziel ist ein Ordner.",
                                                          [](const ScratchFolder &folder, std::string &path) {
                                                              path = folder.path("ordner.inc");
                                                              std::filesystem::create_directory(PathOf(path));
                                                          }}),
                         RowName<UnreadableLoad>);

// Every problem a user meets has its own German sentence; a problem the
// program has no words for shows the system's number, never its words.
TEST(FileProblemText, EveryProblemHasItsOwnGermanSentence)
{
    const struct {
        FileProblem problem;
        const char *text;
    } table[] = {
        {FileProblem::FileNotFound, "Die Datei existiert nicht."},
        {FileProblem::FolderNotFound, "Der Ordner existiert nicht."},
        {FileProblem::CannotCreate, "Die Datei kann auf diesem Laufwerk nicht angelegt werden."},
        {FileProblem::AccessDenied, "Zugriff verweigert."},
        {FileProblem::InUse, "Die Datei wird von einem anderen Programm verwendet."},
        {FileProblem::IsFolder, "Das Ziel ist ein Ordner."},
        {FileProblem::NotPlainFile, "Das Ziel ist keine gew\xC3\xB6hnliche Datei."},
        {FileProblem::NoSpace, "Kein Speicherplatz auf dem Datentr\xC3\xA4ger."},
        {FileProblem::ReadOnlyFileSystem, "Schreibgesch\xC3\xBCtztes Dateisystem."},
        {FileProblem::PathTooLong, "Der Pfad ist zu lang."},
        {FileProblem::NameTooLong, "Der Name ist f\xC3\xBCr dieses Laufwerk zu lang."},
        {FileProblem::InvalidName, "Der Name ist auf diesem Laufwerk nicht erlaubt."},
        {FileProblem::TooManyLinks, "Zu viele Ebenen symbolischer Verkn\xC3\xBCpfungen."},
        {FileProblem::DeviceError, "Lese- oder Schreibfehler auf dem Datentr\xC3\xA4ger."},
        {FileProblem::PipeClosed, "Das lesende Programm hat die Verbindung geschlossen."},
        {FileProblem::TooLarge, "Die Datei ist gr\xC3\xB6\xC3\x9F" "er als 1 MiB."},
        {FileProblem::NotDefinitionFile, "Das ist keine Definitionsdatei: Sie enth\xC3\xA4lt weder die Kopfzeile noch "
                                         "eine Zeile \xE2\x80\x9ELcddefchar\xE2\x80\x9C."},
    };
    std::vector<std::string> texts;
    for (const auto &row : table) {
        // Each problem is given the same system number, 107, to show that the number appears only
        // in the text for Other.
        const std::string text = FileProblemText({row.problem, 107});
        EXPECT_EQ(text, row.text);
        texts.push_back(text);
    }
    // After sorting, two equal neighbours would mean two problems share a sentence.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end()) << "two problems share a sentence";

    EXPECT_EQ(FileProblemText({FileProblem::Other, 107}), "Unbekannter Fehler des Systems (Nummer 107).");
    // A default-constructed problem produces no text at all.
    EXPECT_EQ(FileProblemText({}), "");
}

// A path of a thousand characters keeps the box small: its first 50 and its
// last 49 characters around a "…".
TEST_F(Commands, ALongPathIsShortenedInTheMessage)
{
    std::string path = folder.folderPath().string();
    while (path.size() < 1000)
        path += "/ein-recht-langer-ordnername";
    // The missing last folder makes the save fail with the missing-folder reason after the long
    // path.
    path += "/fehlt/zeichen.inc";
    Memory::DialogAnswers.push_back(path);
    Run(SaveAsId);
    ASSERT_EQ(Memory::MessagesShown.size(), 1u);
    const std::string &text = Memory::MessagesShown[0].text;
    // The message has three parts separated by newlines: the heading, the shortened path and the
    // reason.
    const std::size_t first = text.find('\n'), second = text.find('\n', first + 1);
    const std::string shown = text.substr(first + 1, second - first - 1);
    EXPECT_EQ(shown, ShortenedPath(path, 100));
    EXPECT_EQ(shown.substr(0, 50), path.substr(0, 50));
    // Because the first 50 characters are ASCII, the ellipsis takes bytes 50 to 52, with the last
    // 49 characters after it, 100 characters in all.
    EXPECT_EQ(shown.substr(50, 3), "\xE2\x80\xA6");
    EXPECT_EQ(shown.substr(53), path.substr(path.size() - 49));
    EXPECT_EQ(text.substr(second + 1), "Der Ordner existiert nicht.");
}

TEST(ShortenedPath, CountsCharactersAndNeverCutsOne)
{
    const std::string ae = "\xC3\xA4"; // one character, two bytes
    std::string hundred;
    for (int i = 0; i < 100; ++i)
        hundred += ae;
    // One hundred two-byte characters make 200 bytes but only 100 characters, so nothing is cut.
    EXPECT_EQ(ShortenedPath(hundred, 100), hundred);
    const std::string longer = hundred + "x";
    std::string expected;
    for (int i = 0; i < 50; ++i)
        expected += ae;
    expected += "\xE2\x80\xA6";
    for (int i = 0; i < 48; ++i)
        expected += ae;
    expected += "x";
    // A 101-character path keeps its first 50 characters and its last 49, which are 48 two-byte
    // characters and the x, around the ellipsis. No two-byte character is split.
    EXPECT_EQ(ShortenedPath(longer, 100), expected);
    EXPECT_EQ(ShortenedPath("/kurz.inc", 100), "/kurz.inc");
}
