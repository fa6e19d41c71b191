#pragma once

// The definition file on disk, through the system's file functions, for a
// plain grid value. Each says whether it worked, and if not, why.

#include "../editing/gridsnapshot.h"
#include "../platform/files.h"

#include <cstddef>
#include <string>

// A definition file holds at most 672 bytes; a file larger than this is no
// definition file and is not read.
constexpr std::size_t LargestDefinitionFile = 1 << 20;

FileResult WriteDefinitionFileFrom(const GridSnapshot &grid, const std::string &path);
// A failed read leaves the grid as it was.
FileResult ReadDefinitionFileInto(const std::string &path, GridSnapshot &grid);

// Why a file operation failed, in a sentence of the program's own, or the
// system's words where the program has none.
std::string FileProblemText(const FileResult &result);
