// Files on a POSIX system.

#include "failure.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr std::size_t ReadPieceSize = 64 * 1024;

FileProblem ProblemOf(int error)
{
    switch (error) {
    case ENOENT:
        return FileProblem::FileNotFound;
    case ENOTDIR:
        return FileProblem::FolderNotFound;
    case EACCES:
    case EPERM:
        return FileProblem::AccessDenied;
    case ETXTBSY: // a program that runs from the file
    case EBUSY:
    case EAGAIN:  // another program holds a lease on it
        return FileProblem::InUse;
    case EISDIR:
        return FileProblem::IsFolder;
    case ENXIO: // a pipe without a reader, a socket
    case ENODEV:
        return FileProblem::NotPlainFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return FileProblem::NoSpace;
    case EROFS:
        return FileProblem::ReadOnlyFileSystem;
    case ENAMETOOLONG:
        return FileProblem::NameTooLong;
    case EILSEQ: // a name the file system cannot spell
        return FileProblem::InvalidName;
    case ELOOP:
        return FileProblem::TooManyLinks;
    case EIO:
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN: // a network or FUSE drive that went away
    case ECONNABORTED:
    case EHOSTDOWN:
        return FileProblem::DeviceError;
    case EPIPE:
        return FileProblem::PipeClosed;
    default:
        return FileProblem::Other;
    }
}

FileResult LastFailure()
{
    return FailureOf(errno);
}

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes it now and says whether everything written reached the file.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// open(2) once more when a signal cut it short; never the controlling
// terminal, and not passed on to programs started from here.
int Open(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags | O_NOCTTY | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// O_NONBLOCK only for the opening: a pipe without a reader then fails at
// once instead of stopping the program until someone reads it. Blocking again
// afterwards, so that every write goes through whole.
int OpenWithoutWaiting(const char *path, int flags, mode_t mode = 0)
{
    const int fd = Open(path, flags | O_NONBLOCK, mode);
    if (fd >= 0) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
    }
    return fd;
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (count == 0) {
            errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(std::size_t(count));
    }
    return true;
}

std::string FolderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What failed to open or to be made at `path` says more with the path: a
// missing file is told from a missing folder by looking at the folder, and a
// name the drive refuses (exFAT takes no ":") from a path too long.
FileResult FailureAt(const std::string &path, int error, bool creating)
{
    FileResult result = FailureOf(error);
    if (error == ENOENT) {
        struct stat folder;
        if (::stat(FolderOf(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
            result.problem = FileProblem::FolderNotFound;
        else if (creating)
            result.problem = FileProblem::CannotCreate;
    }
    if (error == EINVAL)
        result.problem = FileProblem::InvalidName;
    if (error == ENAMETOOLONG && path.size() >= PATH_MAX)
        result.problem = FileProblem::PathTooLong;
    return result;
}

// The file a symbolic link leads to, so that the link keeps pointing there.
// The path itself when it is no link, or a link to nothing yet.
std::string ResolvedTarget(const std::string &path)
{
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

mode_t CreationMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Makes a temporary file beside the target what the existing one is (owner,
// group, permission bits), as far as that can be done. False when it cannot,
// so that replacing the file would change it.
bool TakeOverIdentity(int fd, const struct stat &existing)
{
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != existing.st_uid || made.st_gid != existing.st_gid)
        && ::fchown(fd, existing.st_uid, existing.st_gid) != 0)
        return false;
    // After the owner: a change of owner clears the set-id bits.
    return ::fchmod(fd, existing.st_mode & 07777) == 0;
}

// Extended attributes (ACLs and security labels among them) do not pass to a
// new file; a file that has any is written where it stands.
bool HasExtendedAttributes(const std::string &path)
{
    const ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
    return size > 0;
}

// Writing into the file itself keeps everything it is. The room for the new
// content is taken before the first byte changes, so a full disk leaves the
// old content as it was.
FileResult WriteInPlace(const std::string &target, std::string_view bytes)
{
    Descriptor file(OpenWithoutWaiting(target.c_str(), O_WRONLY | O_CREAT, CreationMode()));
    if (file.get() < 0)
        return FailureAt(target, errno, true);
    const off_t size = off_t(bytes.size());
    if (size > 0) {
        const int error = ::posix_fallocate(file.get(), 0, size);
        if (error != 0)
            return FailureOf(error);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::pwrite(file.get(), bytes.data() + written, bytes.size() - written, off_t(written));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return LastFailure();
        }
        written += std::size_t(count);
    }
    if (::ftruncate(file.get(), size) != 0 || ::fsync(file.get()) != 0 || !file.close())
        return LastFailure();
    return {};
}

// Why the system made no file under a name of our own choosing beside the
// target; the target's own name may still be written in place.
bool RefusesTemporaryFile(int error, bool exists)
{
    // A folder that takes no new file may still hold a file that can be written.
    if (exists && (error == EACCES || error == EPERM || error == EROFS))
        return true;
    // The temporary name is longer than the target's, and some drives refuse
    // names (or any new file) a way of their own: the target's name tells.
    return error == ENAMETOOLONG || error == EINVAL || error == ENOENT;
}

// The new content goes to a file beside the old one, reaches the disk, and
// only then takes the old one's name in one step: the old content stays
// whole until the new one is complete. Where that file cannot be made, or
// could not become what the existing one is, the target is written in place.
FileResult ReplaceFile(const std::string &target, const struct stat *existing, std::string_view bytes)
{
    std::string temporary = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (file.get() < 0) {
        if (RefusesTemporaryFile(errno, existing != nullptr))
            return WriteInPlace(target, bytes);
        return FailureAt(target, errno, true);
    }
    const auto failed = [&](int error) {
        ::unlink(temporary.c_str());
        return FailureOf(error);
    };
    const auto inPlace = [&] {
        ::unlink(temporary.c_str());
        return WriteInPlace(target, bytes);
    };
    if (existing) {
        if (!TakeOverIdentity(file.get(), *existing))
            return inPlace();
    } else if (::fchmod(file.get(), CreationMode()) != 0) {
        return failed(errno);
    }
    if (!WriteAll(file.get(), bytes) || ::fsync(file.get()) != 0)
        return failed(errno);
    if (!file.close())
        return failed(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // A file mounted over its name (a bind mount, a container's file)
        // cannot be replaced, only written.
        if (existing && errno == EBUSY)
            return inPlace();
        return failed(errno);
    }
    return {};
}

// A pipe is opened waiting for a writer, as "cat" does: a named pipe is
// read from its first writer on instead of ending before anyone wrote. (A
// pipe without a name, /dev/stdin or <(...), has its writer already.)
int OpenPipe(const std::string &path)
{
    return Open(path.c_str(), O_RDONLY);
}

bool IsPipe(const std::string &path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

FileResult FailureOf(int error)
{
    return {ProblemOf(error), error};
}

// A file is replaced when nothing of it gets lost that way, else written in
// place: a second hard link, an owner or group this process cannot give a new
// file, extended attributes, a folder that takes no new file, or a file
// mounted over its name.
FileResult WriteWholeFile(const std::string &path, std::string_view bytes)
{
    const std::string target = ResolvedTarget(path);
    struct stat existing;
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            return FailureAt(target, errno, true);
        struct stat link;
        // A link to a file that does not exist yet: create it where the link
        // points, and the link stays.
        if (::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            return WriteInPlace(target, bytes);
        return ReplaceFile(target, nullptr, bytes);
    }
    if (S_ISDIR(existing.st_mode))
        return FailureOf(EISDIR);
    // A device or a pipe cannot be replaced by a file beside it: that would
    // put a plain file in its place. Such a target is written as it stands.
    if (!S_ISREG(existing.st_mode)) {
        Descriptor device(OpenWithoutWaiting(target.c_str(), O_WRONLY));
        if (device.get() < 0)
            return LastFailure();
        if (!WriteAll(device.get(), bytes) || !device.close())
            return LastFailure();
        return {};
    }
    // A file the user may not write is not replaced behind its back.
    if (::access(target.c_str(), W_OK) != 0)
        return LastFailure();
    if (existing.st_nlink > 1 || HasExtendedAttributes(target))
        return WriteInPlace(target, bytes);
    return ReplaceFile(target, &existing, bytes);
}

FileResult ReadWholeFile(const std::string &path, std::size_t limit, std::string &bytes, Pipes pipes)
{
    bytes.clear();
    const bool pipe = IsPipe(path);
    if (pipe && pipes == Pipes::Refused)
        return {FileProblem::NotPlainFile, 0};
    Descriptor file(pipe ? OpenPipe(path) : OpenWithoutWaiting(path.c_str(), O_RDONLY));
    if (file.get() < 0)
        return FailureAt(path, errno, false);
    struct stat status;
    if (::fstat(file.get(), &status) != 0)
        return LastFailure();
    if (S_ISDIR(status.st_mode))
        return FailureOf(EISDIR);
    // A device such as /dev/zero would be read for ever or wait for input,
    // and is no file a user means.
    if (!S_ISREG(status.st_mode) && !(S_ISFIFO(status.st_mode) && pipes == Pipes::Read))
        return {FileProblem::NotPlainFile, 0};
    if (std::uintmax_t(status.st_size) > limit)
        return {FileProblem::TooLarge, 0};
    std::vector<char> piece(ReadPieceSize);
    for (;;) {
        // One byte past the limit tells a file too large from one just as
        // large, also when it grows while it is read or is a pipe.
        const std::size_t wanted = std::min(piece.size(), limit + 1 - bytes.size());
        const ssize_t count = ::read(file.get(), piece.data(), wanted);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return LastFailure();
        }
        if (count == 0)
            return {};
        bytes.append(piece.data(), std::size_t(count));
        if (bytes.size() > limit) {
            bytes.clear();
            return {FileProblem::TooLarge, 0};
        }
    }
}

bool IsSameFile(const std::string &a, const std::string &b)
{
    struct stat first, second;
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev
           && first.st_ino == second.st_ino;
}
