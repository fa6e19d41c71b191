// Definition files on a POSIX system: permissions, owners, links, extended
// attributes, pipes, sockets, devices and a full disk, the choice between
// replacing a file and writing it in place, files that grow or hold more than
// their size says, and a file a program runs from.

#include "definition/definitionfile.h"
#include "filecases.h"
#include "mounts.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

mode_t ModeOf(const std::string &path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

struct stat StatusOf(const std::string &path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status;
}

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

// Runs `write` with files limited to `limit` bytes, as on a disk that is full
// beyond them.
template <typename F>
FileResult WithFileSizeLimit(rlim_t limit, F write)
{
    rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = limit;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &small);
    const FileResult result = write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return result;
}

GridSnapshot Everything()
{
    GridSnapshot grid;
    grid.includeFlags.fill(true);
    return grid;
}

} // namespace

TEST(Files, NewFileGetsTheUsualPermissionsAndAnOldOneKeepsItsOwn)
{
    ScratchFolder folder;
    const mode_t mask = ::umask(022);
    const std::string fresh = folder.path("neu.inc");
    EXPECT_TRUE(WriteDefinitionFileFrom(GridSnapshot{}, fresh));
    EXPECT_EQ(ModeOf(fresh), 0644u);

    const std::string kept = folder.path("alt.inc");
    WriteContents(kept, "x");
    ::chmod(kept.c_str(), 0640);
    EXPECT_TRUE(WriteDefinitionFileFrom(GridSnapshot{}, kept));
    EXPECT_EQ(ModeOf(kept), 0640u);
    ::umask(mask);
}

TEST(Files, ANameLongerThanTheSystemTakesIsTooLong)
{
    ScratchFolder folder;
    EXPECT_EQ(WriteDefinitionFileFrom(MiddleColumnGrid(), folder.path(std::string(300, 'x'))).problem,
              FileProblem::NameTooLong);
}

// Nobody reads the pipe: the write fails at once instead of waiting for a
// reader, and the pipe stays a pipe.
TEST(Files, APipeWithoutReaderFailsAtOnce)
{
    ScratchFolder folder;
    const std::string pipe = folder.path("rohr.inc");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(WriteDefinitionFileFrom(MiddleColumnGrid(), pipe));
    struct stat status {};
    ASSERT_EQ(::stat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    GridSnapshot grid;
    EXPECT_EQ(ReadDefinitionFileInto(pipe, grid).problem, FileProblem::NotPlainFile);
}

TEST(Files, ASocketIsNoFile)
{
    ScratchFolder folder;
    const std::string path = folder.path("steckdose.inc");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    EXPECT_EQ(WriteDefinitionFileFrom(MiddleColumnGrid(), path).problem, FileProblem::NotPlainFile);
    GridSnapshot grid;
    EXPECT_EQ(ReadDefinitionFileInto(path, grid).problem, FileProblem::NotPlainFile);
    EXPECT_TRUE(std::filesystem::is_socket(path));
    ::close(fd);
}

// --- Saving over what is there: replaced when nothing gets lost that way,
// written in place when something would, refused when it may not be written.

enum class Runner { Anyone, Root, OrdinaryUser };

// Each row saves MiddleColumnGrid() over `path`, a file holding OldContent
// with mode 0644, after making its own scene around it, and checks what it
// must find afterwards.
struct SaveCase {
    const char *name;
    Runner runner;
    void (*saveAndCheck)(const ScratchFolder &folder, const std::string &path);
};

void PrintTo(const SaveCase &row, std::ostream *out)
{
    *out << row.name;
}

class SaveDecisions : public ::testing::TestWithParam<SaveCase> {
protected:
    ScratchFolder folder;
};

TEST_P(SaveDecisions, KeepTheFileWhatItWas)
{
    if (GetParam().runner == Runner::Root && !RunningAsRoot())
        GTEST_SKIP() << "needs root";
    if (GetParam().runner == Runner::OrdinaryUser && RunningAsRoot())
        GTEST_SKIP() << "permissions do not stop root; the same test runs as an ordinary user";
    const std::string path = folder.path("zeichen.inc");
    WriteContents(path, OldContent);
    ::chmod(path.c_str(), 0644);

    GetParam().saveAndCheck(folder, path);

    // Nothing is left beside the file.
    for (const std::string &name : Entries(folder.folderPath()))
        EXPECT_NE(name[0], '.') << name;
}

INSTANTIATE_TEST_SUITE_P(
    , SaveDecisions,
    ::testing::Values(
        SaveCase{"plain file", Runner::Anyone,
                 [](const ScratchFolder &, const std::string &path) {
                     const struct stat before = StatusOf(path);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), path));
                     EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                     // Replaced: a new file took the name in one step.
                     EXPECT_NE(StatusOf(path).st_ino, before.st_ino);
                     EXPECT_EQ(ModeOf(path), 0644u);
                 }},
        SaveCase{"second hard link", Runner::Anyone,
                 [](const ScratchFolder &folder, const std::string &path) {
                     const std::string other = folder.path("anderer-name.inc");
                     ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), path));
                     EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                     EXPECT_EQ(Contents(other), MiddleColumnOfSegment3);
                     EXPECT_EQ(StatusOf(path).st_ino, StatusOf(other).st_ino);
                 }},
        SaveCase{"other owner", Runner::Root,
                 [](const ScratchFolder &, const std::string &path) {
                     const passwd *nobody = ::getpwnam("nobody");
                     ASSERT_NE(nobody, nullptr);
                     ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
                     ::chmod(path.c_str(), 0640);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), path));
                     EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                     EXPECT_EQ(StatusOf(path).st_uid, nobody->pw_uid);
                     EXPECT_EQ(StatusOf(path).st_gid, nobody->pw_gid);
                     EXPECT_EQ(ModeOf(path), 0640u);
                 }},
        SaveCase{"write-protected, root", Runner::Root,
                 [](const ScratchFolder &, const std::string &path) {
                     ::chmod(path.c_str(), 0444);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), path));
                     EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                     EXPECT_EQ(ModeOf(path), 0444u);
                 }},
        SaveCase{"write-protected", Runner::OrdinaryUser,
                 [](const ScratchFolder &, const std::string &path) {
                     ::chmod(path.c_str(), 0444);
                     EXPECT_EQ(WriteDefinitionFileFrom(MiddleColumnGrid(), path).problem, FileProblem::AccessDenied);
                     EXPECT_EQ(Contents(path), OldContent);
                     EXPECT_EQ(ModeOf(path), 0444u);
                 }},
        SaveCase{"extended attribute", Runner::Anyone,
                 [](const ScratchFolder &, const std::string &path) {
                     if (::setxattr(path.c_str(), "user.pixkor", "1", 1, 0) != 0)
                         GTEST_SKIP() << "this file system takes no extended attributes: " << std::strerror(errno);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), path));
                     EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                     char value[4] = {};
                     EXPECT_EQ(::getxattr(path.c_str(), "user.pixkor", value, sizeof value), 1);
                     EXPECT_EQ(value[0], '1');
                 }},
        SaveCase{"symbolic link", Runner::Anyone,
                 [](const ScratchFolder &folder, const std::string &path) {
                     const std::string link = folder.path("verweis.inc");
                     std::filesystem::create_symlink("zeichen.inc", link);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), link));
                     EXPECT_EQ(std::filesystem::read_symlink(link), "zeichen.inc");
                     EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                 }},
        SaveCase{"link to a file not yet there", Runner::Anyone,
                 [](const ScratchFolder &folder, const std::string &) {
                     const std::string link = folder.path("verweis.inc");
                     std::filesystem::create_symlink("neu.inc", link);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), link));
                     EXPECT_EQ(std::filesystem::read_symlink(link), "neu.inc");
                     EXPECT_EQ(Contents(folder.path("neu.inc")), MiddleColumnOfSegment3);
                 }},
        SaveCase{"read-only folder, writable file", Runner::OrdinaryUser,
                 [](const ScratchFolder &folder, const std::string &path) {
                     ::chmod(folder.folderPath().c_str(), 0555);
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), path));
                     ::chmod(folder.folderPath().c_str(), 0755);
                     EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                 }},
        // The new content (672 bytes) breaks off at 100: replacing keeps the
        // old file whole, where writing over it in place would leave part
        // new, part old.
        SaveCase{"full disk, replacing", Runner::Anyone,
                 [](const ScratchFolder &folder, const std::string &path) {
                     const FileResult result =
                         WithFileSizeLimit(100, [&] { return WriteDefinitionFileFrom(Everything(), path); });
                     EXPECT_EQ(result.problem, FileProblem::NoSpace);
                     EXPECT_EQ(Contents(path), OldContent);
                     EXPECT_EQ(Entries(folder.folderPath()), std::vector<std::string>{"zeichen.inc"});
                 }},
        SaveCase{"full disk, in place", Runner::Anyone,
                 [](const ScratchFolder &folder, const std::string &path) {
                     const std::string other = folder.path("anderer-name.inc");
                     ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
                     const FileResult result =
                         WithFileSizeLimit(100, [&] { return WriteDefinitionFileFrom(Everything(), path); });
                     EXPECT_EQ(result.problem, FileProblem::NoSpace);
                     EXPECT_EQ(Contents(path), OldContent);
                     EXPECT_EQ(StatusOf(path).st_size, off_t(OldContent.size()));
                 }},
        // A file mounted over its name (a bind mount, a container's file)
        // cannot be replaced; it is written where it stands.
        SaveCase{"file mounted over its name", Runner::Root,
                 [](const ScratchFolder &folder, const std::string &path) {
                     const std::string why = MountsOfOurOwn();
                     if (!why.empty())
                         GTEST_SKIP() << why;
                     const std::string source = folder.path("quelle.inc");
                     WriteContents(source, OldContent);
                     {
                         ASSERT_TRUE(BindMount(source, path)) << std::strerror(errno);
                         Mounted mounted(path);
                         const FileResult result = WriteDefinitionFileFrom(MiddleColumnGrid(), path);
                         EXPECT_TRUE(result) << FileProblemText(result);
                         EXPECT_EQ(Contents(path), MiddleColumnOfSegment3);
                     }
                     EXPECT_EQ(Contents(source), MiddleColumnOfSegment3);
                     EXPECT_EQ(Contents(path), OldContent);
                 }},
        SaveCase{"device", Runner::Anyone,
                 [](const ScratchFolder &, const std::string &) {
                     EXPECT_TRUE(WriteDefinitionFileFrom(MiddleColumnGrid(), "/dev/null"));
                     EXPECT_TRUE(S_ISCHR(StatusOf("/dev/null").st_mode));
                 }}),
    RowName<SaveCase>);

// A writer appends to the file without end while it is loaded: the read ends
// at the limit, whether it finds the file past it on opening or while it
// reads, instead of following the writer until the disk is full.
TEST(Files, AFileThatGrowsWithoutEndWhileItIsReadIsRefused)
{
    ScratchFolder folder;
    const std::string path = folder.path("waechst.inc");
    WriteContents(path, MiddleColumnOfSegment3);
    std::string piece;
    while (piece.size() < 64 * 1024)
        piece += "Lcddefchar 3, %11111, %11111, %11111, %11111, %11111, %11111, %11111, %11111\r\n";
    // Far past the limit: a reader without one still finds an end, here
    // rather than at a full disk.
    const std::size_t end = 64 * LargestDefinitionFile;

    std::atomic<bool> stop = false, stopped = false;
    std::atomic<std::size_t> size = MiddleColumnOfSegment3.size();
    std::thread writer([&] {
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        while (fd >= 0 && !stop && size < end) {
            const ssize_t count = ::write(fd, piece.data(), piece.size());
            if (count <= 0)
                break;
            size += std::size_t(count);
        }
        ::close(fd);
        stopped = true;
    });
    while (size <= LargestDefinitionFile && !stopped)
        std::this_thread::yield();

    GridSnapshot grid = MiddleColumnGrid();
    const FileResult result = ReadDefinitionFileInto(path, grid);
    stop = true;
    writer.join();
    EXPECT_EQ(result.problem, FileProblem::TooLarge);
    EXPECT_EQ(grid, MiddleColumnGrid());
}

// A file whose size says less than it holds (the kernel's symbol list says
// 0) is read only up to the limit, like one that grows while it is read.
TEST(Files, AFileThatHoldsMoreThanItsSizeSaysIsReadOnlyUpToTheLimit)
{
    const std::string path = "/proc/kallsyms";
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || Contents(path).size() <= LargestDefinitionFile)
        GTEST_SKIP() << "this system has no " << path << " of more than 1 MiB";
    ASSERT_LE(std::size_t(status.st_size), LargestDefinitionFile);
    GridSnapshot grid = MiddleColumnGrid();
    EXPECT_EQ(ReadDefinitionFileInto(path, grid).problem, FileProblem::TooLarge);
    EXPECT_EQ(grid, MiddleColumnGrid());
}

// A program runs from the file, which has a second name and so is written in
// place: the system refuses that, and says the file is in use.
TEST(Files, AFileAProgramRunsFromIsInUse)
{
    ScratchFolder folder;
    const std::string program = folder.path("programm");
    std::filesystem::copy_file("/bin/sleep", program);
    const std::string path = folder.path("programm.inc");
    ASSERT_EQ(::link(program.c_str(), path.c_str()), 0);
    char name[] = "sleep", seconds[] = "1000";
    char *arguments[] = {name, seconds, nullptr};
    pid_t child;
    const int error = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environ);
    if (error != 0)
        GTEST_SKIP() << "programs do not run from " << folder.folderPath() << ": " << std::strerror(error);
    // Until the child runs from the file.
    const std::string exe = "/proc/" + std::to_string(child) + "/exe";
    std::error_code unreadable;
    while (std::filesystem::read_symlink(exe, unreadable) != program) {
        ASSERT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "the program ended before it ran";
        std::this_thread::yield();
    }

    const std::string before = Contents(path);
    const FileResult result = WriteDefinitionFileFrom(MiddleColumnGrid(), path);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(result.problem, FileProblem::InUse) << result.systemError;
    EXPECT_EQ(Contents(path), before);
}
