// Files on Windows.

#include "failure.h"
#include "unicode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <windows.h>

#include <aclapi.h>

namespace {

// Big enough that reading costs little more than the disk, small enough to
// stay in the processor's cache while the reader goes over it.
constexpr DWORD ReadPieceSize = 64 * 1024;

FileProblem ProblemOf(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return FileProblem::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY: // a part of the path is a file, not a folder
        return FileProblem::FolderNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_NETWORK_ACCESS_DENIED:
        return FileProblem::AccessDenied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_DRIVE_LOCKED:
        return FileProblem::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case 1295: // ERROR_DISK_QUOTA_EXCEEDED, missing from mingw-w64's headers
    case ERROR_FILE_TOO_LARGE:
        return FileProblem::NoSpace;
    case ERROR_WRITE_PROTECT:
        return FileProblem::ReadOnlyFileSystem;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW: // "The file name is too long."
        return FileProblem::NameTooLong;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return FileProblem::InvalidName;
    case ERROR_CANT_RESOLVE_FILENAME: // symbolic links lead on too often, or in a circle
        return FileProblem::TooManyLinks;
    case ERROR_NOT_READY:
    case ERROR_CRC:
    case ERROR_SEEK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_IO_DEVICE:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
        return FileProblem::DeviceError;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: // "The pipe is being closed."
        return FileProblem::PipeClosed;
    case ERROR_PIPE_BUSY:
    case ERROR_BAD_PIPE:
        return FileProblem::NotPlainFile;
    default:
        return FileProblem::Other;
    }
}

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileHandle = std::unique_ptr<void, HandleCloser>;

FileHandle Opened(HANDLE handle)
{
    return FileHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool IsSeparator(wchar_t c)
{
    return c == L'\\' || c == L'/';
}

// The absolute form of a path, with the "\\?\" prefix that lifts the limit of
// 259 characters from every call below (and turns off the rewriting of "/"
// and "..", which GetFullPathNameW has done already). A device name such as
// "CON" or "C:\x\NUL" comes back as "\\.\CON" or "\\.\NUL", and stays so.
std::wstring SystemPath(const std::string &path)
{
    const std::wstring wide = WideOf(path);
    if (wide.empty())
        return {};
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(wide.c_str(), DWORD(full.size()), full.data(), nullptr);
        if (length == 0)
            return wide;
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length);
    }
    if (full.size() >= 2 && IsSeparator(full[0]) && IsSeparator(full[1])) {
        if (full.size() >= 4 && (full[2] == L'?' || full[2] == L'.') && IsSeparator(full[3]))
            return full; // "\\?\..." as given, or a device "\\.\..."
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

// Devices and pipes ("\\.\CON", "\\.\COM1", "\\.\pipe\x") are named in the
// device namespace; they are never opened as files, which for a console or a
// serial port could wait for ever.
bool IsDeviceName(const std::wstring &systemPath)
{
    return systemPath.size() >= 4 && systemPath.compare(0, 4, L"\\\\.\\") == 0;
}

std::wstring FolderOf(const std::wstring &systemPath)
{
    const std::size_t separator = systemPath.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring(L".") : systemPath.substr(0, separator);
}

enum class Kind { Missing, PlainFile, Folder, NoPlainFile };

// What the path names, looked at without opening it for reading or writing.
Kind KindOf(const std::wstring &systemPath, FileResult &result)
{
    if (IsDeviceName(systemPath))
        return Kind::NoPlainFile;
    // Backup semantics open a folder too, so that it can be told apart.
    FileHandle file = Opened(CreateFileW(systemPath.c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return Kind::Missing;
        result = FailureOf(error);
        return Kind::Missing;
    }
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return Kind::NoPlainFile;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.get(), &information)) {
        result = LastFailure();
        return Kind::Missing;
    }
    return (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? Kind::Folder : Kind::PlainFile;
}

bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD piece = DWORD(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), piece, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// No file system of Windows takes a name of more than 255 characters; Wine
// would call such a file missing.
bool HasOverlongName(const std::wstring &systemPath)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t separator = systemPath.find_first_of(L"\\/", start);
        const std::size_t end = separator == std::wstring::npos ? systemPath.size() : separator;
        if (end - start > 255)
            return true;
        if (separator == std::wstring::npos)
            return false;
        start = separator + 1;
    }
}

// A file of its own beside the target: a name no other file has. The access
// list of a new file may be set by whoever made it.
FileHandle CreateTemporaryBeside(const std::wstring &target, std::wstring &temporary)
{
    const std::wstring folder = FolderOf(target);
    const DWORD process = GetCurrentProcessId();
    for (unsigned attempt = 0;; ++attempt) {
        temporary = folder + L"\\~pixkor-" + std::to_wstring(process) + L"-" + std::to_wstring(GetTickCount())
                    + L"-" + std::to_wstring(attempt) + L".tmp";
        FileHandle file = Opened(CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC, 0,
                                             nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file || GetLastError() != ERROR_FILE_EXISTS || attempt >= 100)
            return file;
    }
}

// A file that does not exist yet is made whole beside its place and then
// moved there, so that a failure leaves no half of it.
FileResult WriteNewFile(const std::wstring &target, std::string_view bytes)
{
    std::wstring temporary;
    FileHandle file = CreateTemporaryBeside(target, temporary);
    if (!file) {
        FileResult failed = LastFailure();
        // Its folder is there (else the path is not found), yet no file was
        // made in it: some network and FUSE drives answer so.
        if (failed.systemError == ERROR_FILE_NOT_FOUND)
            failed.problem = FileProblem::CannotCreate;
        return failed;
    }
    if (!WriteAll(file.get(), bytes) || !FlushFileBuffers(file.get())) {
        const FileResult failed = LastFailure();
        file.reset();
        DeleteFileW(temporary.c_str());
        return failed;
    }
    file.reset();
    if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
        const FileResult failed = LastFailure();
        DeleteFileW(temporary.c_str());
        return failed;
    }
    return {};
}

struct SecurityOf {
    PSID owner = nullptr;
    PACL accessList = nullptr;
    std::unique_ptr<void, decltype(&LocalFree)> descriptor{nullptr, &LocalFree};

    explicit SecurityOf(HANDLE file)
    {
        PSECURITY_DESCRIPTOR read = nullptr;
        if (GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner,
                            nullptr, &accessList, nullptr, &read)
            == ERROR_SUCCESS)
            descriptor.reset(read);
    }
    explicit operator bool() const { return descriptor && owner; }
};

bool SameAccessList(const ACL *a, const ACL *b)
{
    if (!a || !b)
        return a == b;
    return a->AclSize == b->AclSize && std::memcmp(a, b, a->AclSize) == 0;
}

// Gives the new file the access list of the existing one, entry for entry,
// where the two differ. False when that cannot be done, or when the existing
// file belongs to someone else (a new file cannot be given away): replacing
// would then change who may do what with the file.
bool TakeOverSecurity(HANDLE existing, HANDLE made)
{
    const SecurityOf old(existing), fresh(made);
    if (!old || !fresh || !EqualSid(old.owner, fresh.owner))
        return false;
    if (SameAccessList(old.accessList, fresh.accessList))
        return true;
    return SetKernelObjectSecurity(made, DACL_SECURITY_INFORMATION, old.descriptor.get());
}

// Where the open file really lies, links followed, so that a symbolic link
// keeps pointing at it. Empty when the system cannot say.
std::wstring FinalPathOf(HANDLE file)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file, path.data(), DWORD(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(length);
    }
}

// What a replacement keeps of a file's attributes (ReplaceFileW, and the code
// below for Wine's, which passes none on). A file with any other, compressed
// or encrypted for one, is written in place.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE
    | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED | FILE_ATTRIBUTE_NORMAL;

enum class Replaced { Done, Failed, WouldChangeTheFile };

// The new content goes to a file beside the old one, reaches the disk, and
// only then takes the old one's place in one step (ReplaceFileW): until then
// the old content stays whole. `file` is the existing file, open for writing;
// it is closed for that step, and stays closed if the replacement is given up.
Replaced ReplaceExisting(FileHandle &file, const std::wstring &target, DWORD attributes, std::string_view bytes,
                         FileResult &result)
{
    std::wstring temporary;
    FileHandle made = CreateTemporaryBeside(target, temporary);
    // A folder that takes no new file may still hold a file that can be written.
    if (!made)
        return Replaced::WouldChangeTheFile;
    const auto discard = [&] {
        made.reset();
        DeleteFileW(temporary.c_str());
    };
    if (!TakeOverSecurity(file.get(), made.get())) {
        discard();
        return Replaced::WouldChangeTheFile;
    }
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = attributes & KeptAttributes;
    if (!WriteAll(made.get(), bytes) || !FlushFileBuffers(made.get())
        || (basic.FileAttributes && !SetFileInformationByHandle(made.get(), FileBasicInfo, &basic, sizeof basic))) {
        result = LastFailure();
        discard();
        return Replaced::Failed;
    }
    made.reset();
    file.reset();
    if (ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return Replaced::Done;
    // Without a backup name, ReplaceFileW may have removed the old file and
    // left the new one under its temporary name: it takes the name now.
    if (GetFileAttributesW(target.c_str()) == INVALID_FILE_ATTRIBUTES
        && GetLastError() == ERROR_FILE_NOT_FOUND) {
        if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
            return Replaced::Done;
        result = LastFailure();
        return Replaced::Failed;
    }
    // The old file is whole under its name; written into, it may still take
    // the new content.
    DeleteFileW(temporary.c_str());
    return Replaced::WouldChangeTheFile;
}

bool MoveTo(HANDLE file, std::size_t position)
{
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(position);
    return SetFilePointerEx(file, at, nullptr, FILE_BEGIN);
}

// Writing into the file itself keeps everything it is. The part of the new
// content that reaches past the old end goes there first, so that a full
// disk fails before the first old byte changes, and the file is cut back to
// what it was. (Extending it with SetEndOfFile would not do: on Wine that
// makes a sparse file, which takes no room until it is written.)
FileResult WriteInPlace(HANDLE file, std::string_view bytes)
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file, &size))
        return LastFailure();
    const std::size_t old = std::size_t(size.QuadPart);
    if (bytes.size() > old && (!MoveTo(file, old) || !WriteAll(file, bytes.substr(old)))) {
        const FileResult failed = LastFailure();
        if (MoveTo(file, old))
            SetEndOfFile(file);
        return failed;
    }
    if (!MoveTo(file, 0) || !WriteAll(file, bytes.substr(0, std::min(old, bytes.size())))
        || !MoveTo(file, bytes.size()) || !SetEndOfFile(file) || !FlushFileBuffers(file))
        return LastFailure();
    return {};
}

FileHandle OpenForWriting(const std::wstring &path)
{
    // No other program may have the file open while it is written.
    return Opened(CreateFileW(path.c_str(), GENERIC_WRITE | FILE_READ_ATTRIBUTES | READ_CONTROL, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

} // namespace

FileResult FailureOf(DWORD error)
{
    return {ProblemOf(error), long(error)};
}

FileResult LastFailure()
{
    return FailureOf(GetLastError());
}

// An existing file is replaced when nothing of it gets lost that way, else
// written in place: a second hard link, an attribute a replacement drops, an
// owner or access list the new file cannot be given, or a folder that takes
// no new file. A symbolic link is followed, and stays.
FileResult WriteWholeFile(const std::string &path, std::string_view bytes)
{
    const std::wstring given = SystemPath(path);
    if (given.empty())
        return FailureOf(ERROR_PATH_NOT_FOUND);
    if (HasOverlongName(given))
        return {FileProblem::NameTooLong, 0};
    FileResult looked;
    const Kind kind = KindOf(given, looked);
    if (!looked)
        return looked;
    if (kind == Kind::Folder)
        return {FileProblem::IsFolder, 0};
    if (kind == Kind::NoPlainFile)
        return {FileProblem::NotPlainFile, 0};
    if (kind == Kind::Missing)
        return WriteNewFile(given, bytes);

    FileHandle file = OpenForWriting(given);
    if (!file) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? WriteNewFile(given, bytes) : FailureOf(error);
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.get(), &information))
        return LastFailure();
    // Windows refuses to write a read-only file; Wine, run as root, does not.
    if (information.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
        return FailureOf(ERROR_ACCESS_DENIED);
    std::wstring target = FinalPathOf(file.get());
    if (target.empty())
        target = given;
    if (information.nNumberOfLinks == 1 && !(information.dwFileAttributes & ~KeptAttributes)) {
        FileResult result;
        if (ReplaceExisting(file, target, information.dwFileAttributes, bytes, result) != Replaced::WouldChangeTheFile)
            return result;
        if (!file)
            file = OpenForWriting(target);
        if (!file)
            return LastFailure();
    }
    return WriteInPlace(file.get(), bytes);
}

FileResult ReadWholeFile(const std::string &path, std::size_t limit, std::string &bytes, Pipes)
{
    bytes.clear();
    const std::wstring source = SystemPath(path);
    if (source.empty())
        return FailureOf(ERROR_FILE_NOT_FOUND);
    if (IsDeviceName(source))
        return {FileProblem::NotPlainFile, 0};
    if (HasOverlongName(source))
        return {FileProblem::NameTooLong, 0};
    FileHandle file = Opened(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                         FILE_FLAG_SEQUENTIAL_SCAN | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file)
        return LastFailure();
    // Only a file on a disk has an end: a console would be read for ever, and
    // a pipe would wait for a writer.
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return {FileProblem::NotPlainFile, 0};
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(file.get(), &information))
        return LastFailure();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {FileProblem::IsFolder, 0};
    if ((std::uint64_t(information.nFileSizeHigh) << 32 | information.nFileSizeLow) > limit)
        return {FileProblem::TooLarge, 0};
    std::vector<char> piece(ReadPieceSize);
    for (;;) {
        // One byte past the limit tells a file too large from one just as
        // large, also when it grows while it is read.
        const DWORD wanted = DWORD(std::min<std::size_t>(ReadPieceSize, limit + 1 - bytes.size()));
        DWORD count = 0;
        if (!ReadFile(file.get(), piece.data(), wanted, &count, nullptr))
            return LastFailure();
        if (count == 0)
            return {};
        bytes.append(piece.data(), count);
        if (bytes.size() > limit) {
            bytes.clear();
            return {FileProblem::TooLarge, 0};
        }
    }
}

bool IsSameFile(const std::string &a, const std::string &b)
{
    const auto identity = [](const std::string &path, BY_HANDLE_FILE_INFORMATION &information) {
        const FileHandle file = Opened(CreateFileW(SystemPath(path).c_str(), 0,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        return file && GetFileInformationByHandle(file.get(), &information);
    };
    BY_HANDLE_FILE_INFORMATION first, second;
    return identity(a, first) && identity(b, second) && first.dwVolumeSerialNumber == second.dwVolumeSerialNumber
           && first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}
