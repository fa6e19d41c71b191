// The Windows file layer: what saving leaves on the disk, also when it fails,
// what it refuses, and reading in pieces.

#include "scratch.h"
#include "definition/definitionfile.h"
#include "win32/failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include <aclapi.h>
#include <sddl.h>

namespace {

std::string RandomBytes(std::size_t size)
{
    std::mt19937 random(20261211);
    std::string bytes(size, '\0');
    for (char &byte : bytes)
        byte = char(random() & 0xFF);
    return bytes;
}

struct Read {
    FileResult result;
    std::string bytes;
};

Read ReadAll(const std::string &path, std::size_t limit = 1 << 20)
{
    Read read;
    read.bytes = "left over";
    read.result = ReadWholeFile(path, limit, read.bytes);
    return read;
}

DWORD LinkCount(const std::filesystem::path &path)
{
    HANDLE file = CreateFileW(ScratchFolder::LongForm(path).c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    BY_HANDLE_FILE_INFORMATION information{};
    GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return information.nNumberOfLinks;
}

// The access list of a file or folder in the system's text form ("D:..."), as
// the system reads it back.
std::wstring AccessListOf(const std::filesystem::path &path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                              nullptr, &descriptor)
        != ERROR_SUCCESS)
        return L"<unreadable>";
    wchar_t *text = nullptr;
    ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                         &text, nullptr);
    const std::wstring result = text ? text : L"<unreadable>";
    LocalFree(text);
    LocalFree(descriptor);
    return result;
}

bool SetAccessList(const std::filesystem::path &path, const wchar_t *text)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor, nullptr))
        return false;
    const bool set = SetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
    return set;
}

bool OpenFailsWith(const std::filesystem::path &path, DWORD error)
{
    HANDLE opened = CreateFileW(ScratchFolder::LongForm(path).c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return GetLastError() == error;
    CloseHandle(opened);
    return false;
}

// Wine 8's CreateSymbolicLinkW answers yes and makes nothing, so symbolic
// links are made and removed with the system's ln and rm, started in the
// folder as Wine starts any program. Wine gives no handle to wait on for a
// Linux program: it has finished once `done` holds. False without the program.
template <typename Done>
bool RunInFolder(const ScratchFolder &folder, const wchar_t *program, std::wstring command, Done done)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    if (!CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.folderPath().c_str(),
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    while (!done())
        Sleep(0);
    return true;
}

// A symbolic link `name` to an existing `target`, or to itself.
bool MakeSymbolicLink(const ScratchFolder &folder, const std::wstring &target, const std::wstring &name)
{
    return RunInFolder(folder, L"Z:\\bin\\ln", L"ln -s " + target + L" " + name,
                       [&] { return !OpenFailsWith(folder.path(name), ERROR_FILE_NOT_FOUND); });
}

// The scratch folder cannot remove a link that leads nowhere.
void RemoveSymbolicLink(const ScratchFolder &folder, const std::wstring &name)
{
    RunInFolder(folder, L"Z:\\bin\\rm", L"rm " + name,
                [&] { return OpenFailsWith(folder.path(name), ERROR_FILE_NOT_FOUND); });
}

} // namespace

TEST(Files, ReplacingALongerFileLeavesOnlyTheNewContentAndNoTemporaryFile)
{
    ScratchFolder folder;
    ASSERT_TRUE(WriteContents(folder.path(L"lang.lcd"), std::string(100000, 'x')));
    const FileResult result = WriteWholeFile(folder.utf8(L"lang.lcd"), "kurz\r\n");
    EXPECT_TRUE(result) << result.systemError;
    EXPECT_EQ(Contents(folder.path(L"lang.lcd")), "kurz\r\n");
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"lang.lcd"});
}

TEST(Files, ANewFileIsCreatedWithExactlyTheBytes)
{
    ScratchFolder folder;
    const std::string bytes = "'Diese Zeile nicht l\xC3\xB6schen! Segmente=00000000\r\n";
    EXPECT_TRUE(WriteWholeFile(folder.utf8(L"neu.inc"), bytes));
    EXPECT_EQ(Contents(folder.path(L"neu.inc")), bytes);
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"neu.inc"});
}

// ReplaceFileW gives the new content the old file's attributes.
TEST(Files, AReplacedFileKeepsItsAttributes)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path(L"versteckt.inc");
    ASSERT_TRUE(WriteContents(path, "alt"));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_TRUE(WriteWholeFile(folder.utf8(L"versteckt.inc"), "neu"));
    EXPECT_EQ(Contents(path), "neu");
    EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

TEST(Files, AReadOnlyFileIsNotReplaced)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path(L"fest.inc");
    ASSERT_TRUE(WriteContents(path, "alt"));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const FileResult result = WriteWholeFile(folder.utf8(L"fest.inc"), "neu");
    EXPECT_EQ(result.problem, FileProblem::AccessDenied) << result.systemError;
    EXPECT_EQ(Contents(path), "alt");
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"fest.inc"});
}

// What is missing, the file or its folder, is told apart.
TEST(Files, AMissingFileIsToldFromAMissingFolder)
{
    ScratchFolder folder;
    const std::string path = Utf8Of((folder.path(L"fehlt") / L"x.inc").wstring());
    const FileResult written = WriteWholeFile(path, "x");
    EXPECT_EQ(written.problem, FileProblem::FolderNotFound) << written.systemError;
    EXPECT_EQ(ReadAll(path).result.problem, FileProblem::FolderNotFound);
    EXPECT_EQ(ReadAll(folder.utf8(L"fehlt.inc")).result.problem, FileProblem::FileNotFound);
    EXPECT_TRUE(Entries(folder.folderPath()).empty());
}

// Every reason is a German sentence of the program's own: what is missing,
// the file or its folder, a name the drive refuses, and for a code the
// program has no words for, its number, never FormatMessage's text, which
// comes in the system's language.
TEST(Files, ErrorCodesAreToldInGerman)
{
    const struct {
        DWORD code;
        const char *text;
    } table[] = {
        {ERROR_FILE_NOT_FOUND, "Die Datei existiert nicht."},
        {ERROR_PATH_NOT_FOUND, "Der Ordner existiert nicht."},
        {ERROR_INVALID_NAME, "Der Name ist auf diesem Laufwerk nicht erlaubt."},
        {ERROR_FILENAME_EXCED_RANGE, "Der Name ist f\xC3\xBCr dieses Laufwerk zu lang."},
        {ERROR_NO_DATA, "Das lesende Programm hat die Verbindung geschlossen."},
        {ERROR_NOT_SUPPORTED, "Unbekannter Fehler des Systems (Nummer 50)."},
        {ERROR_INVALID_FUNCTION, "Unbekannter Fehler des Systems (Nummer 1)."},
    };
    for (const auto &row : table) {
        const FileResult result = FailureOf(row.code);
        EXPECT_EQ(FileProblemText(result), row.text) << row.code;
        EXPECT_EQ(result.systemError, long(row.code));
    }
}

TEST(Files, AFolderIsNeitherReadNorReplaced)
{
    ScratchFolder folder;
    ASSERT_TRUE(CreateDirectoryW(folder.path(L"ordner").c_str(), nullptr));
    EXPECT_EQ(WriteWholeFile(folder.utf8(L"ordner"), "x").problem, FileProblem::IsFolder);
    EXPECT_EQ(ReadAll(folder.utf8(L"ordner")).result.problem, FileProblem::IsFolder);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path(L"ordner")));
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"ordner"});
}

// A device never becomes a file, is never opened for reading (a console
// would be read for ever), and leaves no file of its name behind.
class DeviceNames : public ::testing::TestWithParam<const char *> {};

TEST_P(DeviceNames, AreNoPlainFiles)
{
    ScratchFolder folder;
    const std::string name = GetParam();
    const std::string inFolder = Utf8Of(folder.folderPath().wstring()) + "\\" + name;
    for (const std::string &path : {name, inFolder}) {
        EXPECT_EQ(WriteWholeFile(path, "x").problem, FileProblem::NotPlainFile) << path;
        const Read read = ReadAll(path);
        EXPECT_EQ(read.result.problem, FileProblem::NotPlainFile) << path;
        EXPECT_TRUE(read.bytes.empty()) << path;
    }
    EXPECT_TRUE(Entries(folder.folderPath()).empty());
}

INSTANTIATE_TEST_SUITE_P(, DeviceNames, ::testing::Values("CON", "NUL", "COM1", "nul", "LPT1", "AUX"));

TEST(Files, APipeIsNoPlainFile)
{
    const std::wstring name = L"\\\\.\\pipe\\pixkor-test-" + std::to_wstring(GetCurrentProcessId());
    HANDLE pipe = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                   nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteWholeFile(Utf8Of(name), "x").problem, FileProblem::NotPlainFile);
    EXPECT_EQ(ReadAll(Utf8Of(name)).result.problem, FileProblem::NotPlainFile);
    CloseHandle(pipe);
}

TEST(Files, PathsLongerThan259CharactersWork)
{
    ScratchFolder folder;
    std::filesystem::path deep = folder.folderPath();
    for (int level = 0; level < 6; ++level) {
        deep /= std::wstring(50, wchar_t(L'a' + level));
        ASSERT_TRUE(CreateDirectoryW(ScratchFolder::LongForm(deep).c_str(), nullptr));
    }
    const std::filesystem::path file = deep / L"lang-\u00fc.inc";
    ASSERT_GT(file.wstring().size(), 300u);
    const std::string path = Utf8Of(file.wstring());
    ASSERT_TRUE(WriteContents(file, std::string(5000, 'x')));
    const FileResult written = WriteWholeFile(path, "neu\r\n");
    EXPECT_TRUE(written) << written.systemError;
    EXPECT_EQ(Contents(file), "neu\r\n");
    const Read read = ReadAll(path);
    EXPECT_TRUE(read.result) << read.result.systemError;
    EXPECT_EQ(read.bytes, "neu\r\n");
    EXPECT_EQ(Entries(deep), std::vector<std::wstring>{L"lang-\u00fc.inc"});
}

TEST(Files, NamesKeepTheirUmlauts)
{
    ScratchFolder folder;
    EXPECT_TRUE(WriteWholeFile(folder.utf8(L"Gr\u00fc\u00dfe \u00c4rger.inc"), "x"));
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"Gr\u00fc\u00dfe \u00c4rger.inc"});
    EXPECT_EQ(ReadAll(folder.utf8(L"Gr\u00fc\u00dfe \u00c4rger.inc")).bytes, "x");
}

// Up to the limit whole, byte for byte; one byte more is refused.
TEST(Files, ReadingTakesAFileUpToTheLimit)
{
    ScratchFolder folder;
    const std::string bytes = RandomBytes(2 * 65536 + 100);
    ASSERT_TRUE(WriteContents(folder.path(L"gross.inc"), bytes));
    const Read read = ReadAll(folder.utf8(L"gross.inc"), bytes.size());
    EXPECT_TRUE(read.result);
    EXPECT_TRUE(read.bytes == bytes);
    const Read tooLarge = ReadAll(folder.utf8(L"gross.inc"), bytes.size() - 1);
    EXPECT_EQ(tooLarge.result.problem, FileProblem::TooLarge);
    EXPECT_TRUE(tooLarge.bytes.empty());

    ASSERT_TRUE(WriteContents(folder.path(L"leer.inc"), ""));
    const Read empty = ReadAll(folder.utf8(L"leer.inc"));
    EXPECT_TRUE(empty.result);
    EXPECT_TRUE(empty.bytes.empty());
}

// Both names of the file see the new content: it is written in place, and
// stays one file with two names.
TEST(Files, TwoHardLinksBothSeeTheNewContent)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path(L"zeichen.inc"), other = folder.path(L"anderer-name.inc");
    ASSERT_TRUE(WriteContents(path, std::string(1000, 'x')));
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
    const FileResult result = WriteWholeFile(folder.utf8(L"zeichen.inc"), "neu\r\n");
    EXPECT_TRUE(result) << result.systemError;
    EXPECT_EQ(Contents(path), "neu\r\n");
    EXPECT_EQ(Contents(other), "neu\r\n");
    EXPECT_EQ(LinkCount(path), 2u);
    EXPECT_EQ(LinkCount(other), 2u);
    EXPECT_EQ(Entries(folder.folderPath()), (std::vector<std::wstring>{L"anderer-name.inc", L"zeichen.inc"}));
}

// A replaced file keeps who may do what with it.
TEST(Files, AReplacedFileKeepsItsAccessList)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path(L"zeichen.inc");
    ASSERT_TRUE(WriteContents(path, "alt"));
    ASSERT_TRUE(SetAccessList(path, L"D:P(A;;FA;;;WD)"));
    const std::wstring before = AccessListOf(path);
    ASSERT_TRUE(WriteContents(folder.path(L"neu.inc"), "neu"));
    const std::wstring fresh = AccessListOf(folder.path(L"neu.inc"));
    ASSERT_TRUE(DeleteFileW(folder.path(L"neu.inc").c_str()));
    ASSERT_NE(before, fresh) << "a new file would get the same access list: the test shows nothing";
    const FileResult result = WriteWholeFile(folder.utf8(L"zeichen.inc"), "neu");
    EXPECT_TRUE(result) << result.systemError;
    EXPECT_EQ(Contents(path), "neu");
    EXPECT_EQ(AccessListOf(path), before);
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"zeichen.inc"});
}

// Another program has the file open without sharing it: it is neither read
// nor written, and keeps its content.
TEST(Files, AFileAnotherProgramHoldsIsInUse)
{
    ScratchFolder folder;
    const std::filesystem::path path = folder.path(L"offen.inc");
    ASSERT_TRUE(WriteContents(path, "alt"));
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const FileResult written = WriteWholeFile(folder.utf8(L"offen.inc"), "neu");
    const Read read = ReadAll(folder.utf8(L"offen.inc"));
    CloseHandle(held);
    EXPECT_EQ(written.problem, FileProblem::InUse) << written.systemError;
    EXPECT_EQ(read.result.problem, FileProblem::InUse) << read.result.systemError;
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(Contents(path), "alt");
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"offen.inc"});
}

// No file system of Windows takes a name of more than 255 characters.
TEST(Files, ANameOfMoreThan255CharactersIsTooLong)
{
    ScratchFolder folder;
    const std::string path = folder.utf8(std::wstring(256, L'x') + L".inc");
    EXPECT_EQ(WriteWholeFile(path, "x").problem, FileProblem::NameTooLong);
    EXPECT_EQ(ReadAll(path).result.problem, FileProblem::NameTooLong);
    EXPECT_TRUE(Entries(folder.folderPath()).empty());
}

// Characters that no file system of Windows takes in a name.
TEST(Files, ANameWithACharacterWindowsForbidsIsInvalid)
{
    ScratchFolder folder;
    for (const wchar_t *name : {L"a<b.inc", L"a>b.inc", L"a|b.inc", L"a\"b.inc", L"a?b.inc", L"a*b.inc"}) {
        const std::string path = folder.utf8(name);
        const FileResult written = WriteWholeFile(path, "x");
        EXPECT_EQ(written.problem, FileProblem::InvalidName) << path << ": " << written.systemError;
        const Read read = ReadAll(path);
        EXPECT_EQ(read.result.problem, FileProblem::InvalidName) << path << ": " << read.result.systemError;
    }
    EXPECT_TRUE(Entries(folder.folderPath()).empty());
}

TEST(Files, ALoopOfSymbolicLinksIsTooManyLinks)
{
    ScratchFolder folder;
    if (!MakeSymbolicLink(folder, L"hin.inc", L"hin.inc"))
        GTEST_SKIP() << "no ln to make symbolic links with";
    const FileResult written = WriteWholeFile(folder.utf8(L"hin.inc"), "x");
    EXPECT_EQ(written.problem, FileProblem::TooManyLinks) << written.systemError;
    const Read read = ReadAll(folder.utf8(L"hin.inc"));
    EXPECT_EQ(read.result.problem, FileProblem::TooManyLinks) << read.result.systemError;
    RemoveSymbolicLink(folder, L"hin.inc");
}

// Saving through a symbolic link writes the file it leads to; the link stays.
TEST(Files, ASymbolicLinkKeepsPointingWhereItDid)
{
    ScratchFolder folder;
    ASSERT_TRUE(WriteContents(folder.path(L"ziel.inc"), "alt"));
    if (!MakeSymbolicLink(folder, L"ziel.inc", L"verweis.inc"))
        GTEST_SKIP() << "no ln to make symbolic links with";
    const FileResult result = WriteWholeFile(folder.utf8(L"verweis.inc"), "neu");
    EXPECT_TRUE(result) << result.systemError;
    EXPECT_EQ(Contents(folder.path(L"ziel.inc")), "neu");
    EXPECT_EQ(Contents(folder.path(L"verweis.inc")), "neu");
    EXPECT_EQ(Entries(folder.folderPath()), (std::vector<std::wstring>{L"verweis.inc", L"ziel.inc"}));
    ASSERT_TRUE(WriteContents(folder.path(L"ziel.inc"), "danach"));
    EXPECT_EQ(Contents(folder.path(L"verweis.inc")), "danach") << "the link became a file of its own";
    RemoveSymbolicLink(folder, L"verweis.inc");
}

// The folder's access list forbids new files, the file's own allows writing:
// the file is written in place. Wine takes access lists for Linux file
// permissions, which do not stop root; run-windows-tests runs this again as
// an ordinary user.
TEST(FolderPermissions, AFolderThatTakesNoNewFileStillHasItsFileWritten)
{
    ScratchFolder folder;
    const std::filesystem::path closed = folder.path(L"zu");
    ASSERT_TRUE(CreateDirectoryW(closed.c_str(), nullptr));
    const std::filesystem::path path = closed / L"zeichen.inc";
    ASSERT_TRUE(WriteContents(path, std::string(1000, 'x')));
    // Everyone may do everything but add a file.
    ASSERT_TRUE(SetAccessList(closed, L"D:P(D;;0x2;;;WD)(A;;FA;;;WD)"));
    const bool takesNewFiles = WriteContents(closed / L"probe.inc", "");
    if (!takesNewFiles) {
        const FileResult result = WriteWholeFile(Utf8Of(path.wstring()), "neu\r\n");
        EXPECT_TRUE(result) << result.systemError;
        EXPECT_EQ(Contents(path), "neu\r\n");
        EXPECT_EQ(Entries(closed), std::vector<std::wstring>{L"zeichen.inc"});
    }
    SetAccessList(closed, L"D:(A;OICI;FA;;;WD)");
    if (takesNewFiles)
        GTEST_SKIP() << "the folder takes new files whatever its access list says (Wine run as root)";
}

// Run by run-file-tests with files limited to PIXKOR_FILE_SIZE_LIMIT bytes,
// as on a disk that fills up: the new content breaks off half-way.
TEST(FilesOnAFullDisk, AWriteThatFailsHalfWayLeavesTheOldFile)
{
    const char *limit = std::getenv("PIXKOR_FILE_SIZE_LIMIT");
    if (!limit)
        GTEST_SKIP() << "needs a file size limit (PIXKOR_FILE_SIZE_LIMIT), as run-file-tests sets";
    ScratchFolder folder;
    const std::string old = "alt\r\n";
    ASSERT_TRUE(WriteContents(folder.path(L"alt.inc"), old));
    const std::string bytes = RandomBytes(std::size_t(std::atoi(limit)) * 4);
    const FileResult result = WriteWholeFile(folder.utf8(L"alt.inc"), bytes);
    EXPECT_FALSE(result);
    EXPECT_NE(result.problem, FileProblem::None);
    EXPECT_EQ(Contents(folder.path(L"alt.inc")), old);
    EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::wstring>{L"alt.inc"});
}

// Written in place (the file has two names), the new content cannot get its
// room: the file keeps its old content and size, under both names.
TEST(FilesOnAFullDisk, AWriteInPlaceThatFindsNoRoomLeavesTheOldFile)
{
    const char *limit = std::getenv("PIXKOR_FILE_SIZE_LIMIT");
    if (!limit)
        GTEST_SKIP() << "needs a file size limit (PIXKOR_FILE_SIZE_LIMIT), as run-file-tests sets";
    ScratchFolder folder;
    const std::string old = "alt\r\n";
    const std::filesystem::path path = folder.path(L"alt.inc"), other = folder.path(L"anderer-name.inc");
    ASSERT_TRUE(WriteContents(path, old));
    ASSERT_TRUE(CreateHardLinkW(other.c_str(), path.c_str(), nullptr));
    const std::string bytes = RandomBytes(std::size_t(std::atoi(limit)) * 4);
    const FileResult result = WriteWholeFile(folder.utf8(L"alt.inc"), bytes);
    EXPECT_FALSE(result);
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(Contents(other), old);
    EXPECT_EQ(LinkCount(path), 2u);
    EXPECT_EQ(Entries(folder.folderPath()), (std::vector<std::wstring>{L"alt.inc", L"anderer-name.inc"}));
}
