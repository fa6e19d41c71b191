#pragma once

// What a system's file layer provides (src/unix/, src/win32/). The portable
// code reaches files only through these functions. Paths are UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

enum class FileProblem {
    None,
    NotFound,           // the file, or a folder of its path, does not exist
    AccessDenied,
    InUse,              // another program holds the file open or locked
    IsFolder,           // the path names a folder
    NotPlainFile,       // a device or a pipe where a file is read
    NoSpace,            // the disk is full (or a size limit was reached)
    ReadOnlyFileSystem,
    PathTooLong,
    InvalidName,        // the file system takes no such name
    TooManyLinks,       // symbolic links lead on too often, or in a circle
    DeviceError,        // the disk failed to read or write, or went away
    TooLarge,           // larger than the caller takes
    Other,              // see FileResult::systemText
};

struct FileResult {
    FileProblem problem = FileProblem::None;
    std::string systemText; // the system's own words for the problem, if it has any

    explicit operator bool() const { return problem == FileProblem::None; }
};

// Makes `bytes` the whole content of the file at `path`, creating it if
// needed, so that the old content survives any failure: the file holds either
// its old content or all of the new. An existing file stays what it was (its
// links, owner, permissions and attributes). A device or a pipe is never
// replaced by a file: the system's folder either writes into it without
// waiting for a reader, or refuses it (NotPlainFile) where writing could block.
FileResult WriteWholeFile(const std::string &path, std::string_view bytes);

// Makes `bytes` the whole content of the plain file at `path`. A file of more
// than `limit` bytes, also one that grows past it while it is read, is refused
// (TooLarge) without reading more than that. A device or a pipe is refused
// (NotPlainFile) without reading.
FileResult ReadWholeFile(const std::string &path, std::size_t limit, std::string &bytes);

// Whether two paths name one existing file (through links, ".." or another
// spelling); false when either does not exist.
bool IsSameFile(const std::string &a, const std::string &b);
