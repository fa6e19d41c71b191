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
// A failed read leaves the grid as it was; so does a file that is no
// definition file (NotDefinitionFile). Pipes are refused.
FileResult ReadDefinitionFileInto(const std::string &path, GridSnapshot &grid);

// Why a file operation failed, in a German sentence of the program's own;
// where it has none, one with the system's number for the problem.
std::string FileProblemText(const FileResult &result);
