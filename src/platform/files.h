#pragma once

// What a system's file layer provides (src/unix/, src/win32/). The portable
// code reaches files only through these functions. Paths are UTF-8.

#include <functional>
#include <string>
#include <string_view>

enum class FileProblem {
    None,
    NotFound,           // the file, or a folder of its path, does not exist
    AccessDenied,
    IsFolder,           // the path names a folder
    NotPlainFile,       // a device or a pipe where a file is read
    NoSpace,            // the disk is full (or a size limit was reached)
    ReadOnlyFileSystem,
    PathTooLong,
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

// Hands the content of the plain file at `path` to `take`, in pieces of a
// fixed size and in order, and returns once the end is reached or reading
// failed. A device or a pipe is refused (NotPlainFile) without reading.
FileResult ReadFileInPieces(const std::string &path, const std::function<void(std::string_view)> &take);
