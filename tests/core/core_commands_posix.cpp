// The rows of the failed saves and loads that only a POSIX system can set up:
// devices, pipes, permissions that stop only an ordinary user, and a file
// name longer than the system takes (Windows names that otherwise).

#include "definition/definitionfile.h"
#include "filecases.h"
#include "mounts.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const AsRoot = "permissions do not stop root; the same test runs as an ordinary user";

class PosixCommands : public ProgramTest {};

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Posix, FailedSaves,
    ::testing::Values(
        FailedSave{"full disk", "Kein Speicherplatz auf dem Datentr\xC3\xA4ger.",
                   [](const ScratchFolder &, std::string &path, std::string &) {
                       path = "/dev/full";
                       if (!std::filesystem::is_character_file(path))
                           GTEST_SKIP() << "this machine has no /dev/full device";
                   }},
        FailedSave{"name too long", "Der Name ist f\xC3\xBCr dieses Laufwerk zu lang.",
                   [](const ScratchFolder &folder, std::string &path, std::string &) {
                       path = folder.path(std::string(300, 'x') + ".inc");
                   }},
        FailedSave{"pipe without reader", "Das Ziel ist keine gew\xC3\xB6hnliche Datei.",
                   [](const ScratchFolder &folder, std::string &path, std::string &) {
                       path = folder.path("rohr.inc");
                       ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                   }},
        FailedSave{"read-only file", "Zugriff verweigert.",
                   [](const ScratchFolder &folder, std::string &path, std::string &oldFile) {
                       if (::geteuid() == 0)
                           GTEST_SKIP() << AsRoot;
                       oldFile = path = folder.path("schreibgeschuetzt.inc");
                       WriteContents(oldFile, OldContent);
                       std::filesystem::permissions(oldFile, std::filesystem::perms::owner_read);
                   }},
        FailedSave{"read-only folder", "Zugriff verweigert.",
                   [](const ScratchFolder &folder, std::string &path, std::string &) {
                       if (::geteuid() == 0)
                           GTEST_SKIP() << AsRoot;
                       std::filesystem::create_directory(folder.path("nurlesen"));
                       path = folder.path("nurlesen/zeichen.inc");
                       std::filesystem::permissions(folder.path("nurlesen"), std::filesystem::perms::owner_read
                                                                                 | std::filesystem::perms::owner_exec);
                   }}),
    RowName<FailedSave>);

INSTANTIATE_TEST_SUITE_P(
    Posix, UnreadableLoads,
    ::testing::Values(UnreadableLoad{"no permission", "Zugriff verweigert.",
                                     [](const ScratchFolder &folder, std::string &path) {
                                         if (::geteuid() == 0)
                                             GTEST_SKIP() << AsRoot;
                                         path = folder.path("geheim.inc");
                                         WriteContents(path, Header + "11111111\r\n");
                                         std::filesystem::permissions(path, std::filesystem::perms::owner_write);
                                     }},
                      UnreadableLoad{"device", "Das Ziel ist keine gew\xC3\xB6hnliche Datei.",
                                     [](const ScratchFolder &, std::string &path) {
                                         path = "/dev/zero";
                                         if (!std::filesystem::is_character_file(path))
                                             GTEST_SKIP() << "this machine has no /dev/zero";
                                     }},
                      UnreadableLoad{"pipe", "Das Ziel ist keine gew\xC3\xB6hnliche Datei.",
                                     [](const ScratchFolder &folder, std::string &path) {
                                         path = folder.path("rohr.inc");
                                         ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                     }}),
    RowName<UnreadableLoad>);

// Save As onto `path`, then Load of it: each shows its message with
// `reason`, and the failed Load leaves the grid as it was.
static void SaveAsAndLoadTell(const std::string &path, const std::string &reason)
{
    Memory::DialogAnswers.push_back(path);
    EXPECT_TRUE(HandleWindowEvent({EventKind::ToolbarEvent, nullptr, SaveAsId}));
    ASSERT_EQ(Memory::MessagesShown.size(), 1u);
    EXPECT_EQ(Memory::MessagesShown[0].text, "Die Datei konnte nicht gespeichert werden:\n" + path + "\n" + reason);

    SetPixelState(6, 4, 4, true);
    const GridSnapshot before = TakeGridSnapshot();
    Memory::DialogAnswers.push_back(path);
    EXPECT_TRUE(HandleWindowEvent({EventKind::ToolbarEvent, nullptr, LoadId}));
    ASSERT_EQ(Memory::MessagesShown.size(), 2u);
    EXPECT_EQ(Memory::MessagesShown[1].text, "Die Datei konnte nicht gelesen werden:\n" + path + "\n" + reason);
    EXPECT_EQ(TakeGridSnapshot(), before);
}

// A loop of symbolic links is told in the program's words on both sides, not
// in the system's ("Too many levels of symbolic links").
TEST_F(PosixCommands, ALoopOfSymbolicLinksIsToldInGerman)
{
    const std::string path = folder.path("hin.inc");
    std::filesystem::create_symlink("her.inc", path);
    std::filesystem::create_symlink("hin.inc", folder.path("her.inc"));
    const std::string reason = "Zu viele Ebenen symbolischer Verkn\xC3\xBCpfungen.";

    SaveAsAndLoadTell(path, reason);
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

// A FUSE or network drive that went away: told in the program's words, not
// in the system's ("Transport endpoint is not connected", or French under
// fr_FR), on both sides.
TEST_F(PosixCommands, ADriveThatWentAwayIsToldInGerman)
{
    const std::string why = MountsOfOurOwn();
    if (!why.empty())
        GTEST_SKIP() << why;
    const std::string drive = folder.path("laufwerk");
    std::filesystem::create_directory(drive);
    if (!MountDroppedDrive(drive))
        GTEST_SKIP() << "no FUSE drive can be mounted here: " << std::strerror(errno);
    Mounted mounted(drive);
    const std::string path = drive + "/zeichen.inc";
    const std::string reason = "Lese- oder Schreibfehler auf dem Datentr\xC3\xA4ger.";

    SaveAsAndLoadTell(path, reason);
}

// A failure the program has no words for is told by the system's number in
// a German sentence, never in the C library's words. The name of the process
// in /proc takes no room reserved ahead (ESPIPE, "Illegal seek").
TEST_F(PosixCommands, AFailureWithoutWordsIsToldByItsNumber)
{
    const std::string path = "/proc/self/comm";
    Memory::DialogAnswers.push_back(path);
    Run(SaveAsId);
    ASSERT_EQ(Memory::MessagesShown.size(), 1u);
    EXPECT_EQ(Memory::MessagesShown[0].text, "Die Datei konnte nicht gespeichert werden:\n" + path
                                                 + "\nUnbekannter Fehler des Systems (Nummer "
                                                 + std::to_string(ESPIPE) + ").");
}
