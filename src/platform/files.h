#pragma once

// What a system's file layer provides (src/unix/, src/win32/). The portable
// code reaches files only through these functions. Paths are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

enum class FileProblem {
    None,
    FileNotFound,       // the file does not exist, its folder does
    FolderNotFound,     // a folder of the path does not exist (or is a file)
    CannotCreate,       // the folder exists, but its drive makes no such file
    AccessDenied,
    InUse,              // another program holds the file open or locked
    IsFolder,           // the path names a folder
    NotPlainFile,       // a device (or, where refused, a pipe) where a file is read
    NoSpace,            // the disk is full (or a size limit was reached)
    ReadOnlyFileSystem,
    PathTooLong,
    NameTooLong,        // a name in the path is longer than its drive takes
    InvalidName,        // the drive takes no such name
    TooManyLinks,       // symbolic links lead on too often, or in a circle
    DeviceError,        // the disk failed to read or write, or went away
    PipeClosed,         // nobody reads the other end any more
    TooLarge,           // larger than the caller takes
    NotDefinitionFile,  // read, but holds no definition (the caller's check)
    Other,              // see FileResult::systemError
};

struct FileResult {
    FileProblem problem = FileProblem::None;
    // The system's number for the problem (errno, GetLastError), 0 if none.
    // The program's words come from the problem; only for Other is the
    // number all there is to tell.
    long systemError = 0;

    explicit operator bool() const { return problem == FileProblem::None; }
};

// Makes `bytes` the whole content of the file at `path`, creating it if
// needed, so that the old content survives any failure: the file holds either
// its old content or all of the new. An existing file stays what it was (its
// links, owner, permissions and attributes). A device or a pipe is never
// replaced by a file: the system's folder either writes into it without
// waiting for a reader, or refuses it (NotPlainFile) where writing could block.
FileResult WriteWholeFile(const std::string &path, std::string_view bytes);

// What ReadWholeFile takes besides a plain file: a pipe, where a path can
// name one (a named pipe, /dev/stdin, a shell's <(...)), is read to its end.
// A window refuses pipes: a writer that never ends would stop it.
enum class Pipes { Read, Refused };

// Makes `bytes` the whole content of the file at `path`. More than `limit`
// bytes, also from a file that grows past it while it is read, is refused
// (TooLarge) without reading more than one byte past the limit. A device,
// and a pipe where `pipes` says so, is refused (NotPlainFile) without reading.
FileResult ReadWholeFile(const std::string &path, std::size_t limit, std::string &bytes, Pipes pipes = Pipes::Read);

// Whether two paths name one existing file (through links, ".." or another
// spelling); false when either does not exist.
bool IsSameFile(const std::string &a, const std::string &b);
