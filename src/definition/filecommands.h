#pragma once

// Load, Save and Save As: the grid to and from definition files.

#include "../platform/files.h"
#include "../platform/frontend.h"

#include <array>
#include <string>
#include <string_view>

// The list of file types of both file dialogs, in order.
extern const std::array<FileType, 4> FileTypes;
extern const std::string_view LoadDialogTitle;
extern const std::string_view SaveDialogTitle;

// The window's grid to CurrentFileName, and a file into the window's grid;
// each says whether it worked. A failed read leaves the grid as it was.
FileResult WriteDefinitionFile();
FileResult ReadDefinitionFile(const std::string &path);

// The path itself when it has at most `longest` characters, else its start
// and its end around a "…", `longest` characters in all.
std::string ShortenedPath(const std::string &path, std::size_t longest);

void LoadCommand();
void SaveCommand();
void SaveAsCommand();
