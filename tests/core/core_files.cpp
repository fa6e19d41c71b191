// Definition files on disk through the system's file functions: what writing
// leaves there, also when it fails, and reading whole files up to the limit.

#include "definition/definitionfile.h"
#include "definition/definitionformat.h"
#include "filecases.h"

#include <random>

TEST(Files, WriteThenRead)
{
    ScratchFolder folder;
    const std::string path = folder.path("pfeil.inc");
    EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), path));
    EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);

    GridSnapshot read;
    read.setPixel(3, 1, 1, true);
    read.includeFlags[0] = true;
    GridSnapshot expected = MiddleColumnGrid();
    expected.setPixel(5, 1, 1, false); // never written, so never read
    EXPECT_TRUE(ReadDefinitionFileInto(path, read));
    EXPECT_EQ(read, expected);
}

TEST(Files, WritingOverALongerFileLeavesOnlyTheNewContent)
{
    ScratchFolder folder;
    const std::string path = folder.path("lang.lcd");
    WriteContents(path, std::string(100000, 'x'));
    EXPECT_TRUE(WriteDefinitionFileFrom(GridSnapshot{}, path));
    EXPECT_EQ(Contents(path), Header + "00000000\r\n");
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::string>{"lang.lcd"});
}

TEST(Files, WriteFailuresSayWhy)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder.path("ordner"));
    WriteContents(folder.path("datei"), "x");
    const struct {
        std::string path;
        FileProblem problem;
    } cases[] = {
        {folder.path("fehlt/neu.inc"), FileProblem::FolderNotFound},
        {folder.path("datei/neu.inc"), FileProblem::FolderNotFound},
        {folder.path("ordner"), FileProblem::IsFolder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(WriteDefinitionFileFrom(MiddleColumnGrid(), c.path).problem, c.problem);
    }
}

TEST(Files, ReadFailureLeavesTheGrid)
{
    ScratchFolder folder;
    const struct {
        std::string path;
        FileProblem problem;
    } cases[] = {
        {"", FileProblem::FileNotFound},
        {folder.path("fehlt.inc"), FileProblem::FileNotFound},
        {folder.path("fehlt/zeichen.inc"), FileProblem::FolderNotFound},
        {folder.folderPath().string(), FileProblem::IsFolder},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const GridSnapshot before = MiddleColumnGrid();
        GridSnapshot grid = before;
        EXPECT_EQ(ReadDefinitionFileInto(c.path, grid).problem, c.problem);
        EXPECT_EQ(grid, before);
    }
}

// A file of exactly the limit reads like its bytes; one byte more is refused
// and leaves the grid as it was.
TEST(Files, AFileOfUpTo1MiBReadsLikeItsBytes)
{
    ScratchFolder folder;
    std::mt19937 random(20260003);
    std::string bytes = Header + "10110001\r\n";
    while (bytes.size() < LargestDefinitionFile) {
        GridSnapshot grid;
        for (int column = 1; column <= ColumnCount; ++column)
            for (int row = 1; row <= RowCount; ++row)
                grid.setPixel(0, column, row, random() & 1);
        std::string line = BuildDefinitionLine(grid, int(random() % SegmentCount));
        if (random() % 4 == 0)
            line[random() % line.size()] = "x 1,\t"[random() % 5];
        bytes += line + (random() % 2 ? "\r\n" : "\n");
    }
    bytes.resize(LargestDefinitionFile);
    const std::string path = folder.path("gross.inc");
    WriteContents(path, bytes);

    GridSnapshot expected;
    ReadDefinitionBytes(bytes, expected);
    EXPECT_NE(expected, GridSnapshot{});
    GridSnapshot read;
    EXPECT_TRUE(ReadDefinitionFileInto(path, read));
    EXPECT_EQ(read, expected);

    WriteContents(path, bytes + "\n");
    GridSnapshot untouched = expected;
    EXPECT_EQ(ReadDefinitionFileInto(path, untouched).problem, FileProblem::TooLarge);
    EXPECT_EQ(untouched, expected);
}

TEST(Files, AFileThatIsNoDefinitionFileIsRefusedAndLeavesTheGrid)
{
    ScratchFolder folder;
    for (const char *name : ForeignFiles) {
        SCOPED_TRACE(name);
        const std::string path = folder.path(name);
        WriteContents(path, FixtureFile(name));
        GridSnapshot grid = MiddleColumnGrid();
        EXPECT_EQ(ReadDefinitionFileInto(path, grid).problem, FileProblem::NotDefinitionFile);
        EXPECT_EQ(grid, MiddleColumnGrid());
    }
}

// The same definition file in UTF-16 with its byte-order mark reads as in
// UTF-8: as Windows PowerShell 5.1's ">" writes it (FF FE, little-endian, CR
// LF; the "ö" came through the console's code page 850 and is "├Â" now),
// and big-endian (FE FF). Written back, each is the UTF-8 file exactly.
TEST(Files, UnicodeFilesReadLikeTheirUtf8)
{
    const std::string utf8 = FixtureFile("utf8.lcd");
    for (const char *name : {"powershell.lcd", "utf16be.lcd"}) {
        SCOPED_TRACE(name);
        ScratchFolder folder;
        const std::string path = folder.path(name);
        WriteContents(path, FixtureFile(name));
        GridSnapshot grid = MiddleColumnGrid();
        EXPECT_TRUE(ReadDefinitionFileInto(path, grid));
        EXPECT_EQ(BuildDefinitionFile(grid), utf8);
        EXPECT_TRUE(grid.pixel(0, 2, 2));
        EXPECT_TRUE(grid.pixel(7, 5, 8));
    }
}

// An empty file, one of white space alone and one with the header alone load
// as they always did: every include flag from the header, no pixel changed.
TEST(Files, EmptyAndHeaderOnlyFilesStillLoad)
{
    ScratchFolder folder;
    const struct {
        std::string bytes;
        bool firstFlag;
    } cases[] = {
        {"", false},
        {"\r\n \r\n", false},
        {Header + "10000000\r\n", true},
        {"SEGMENTE=1", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes);
        const std::string path = folder.path("zeichen.inc");
        WriteContents(path, c.bytes);
        GridSnapshot grid = MiddleColumnGrid();
        GridSnapshot expected = MiddleColumnGrid();
        expected.includeFlags = {};
        expected.includeFlags[0] = c.firstFlag;
        EXPECT_TRUE(ReadDefinitionFileInto(path, grid));
        EXPECT_EQ(grid, expected);
    }
}
