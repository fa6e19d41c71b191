#pragma once

// The definition line and the definition file, on bytes. No Qt here.

#include "../editing/gridsnapshot.h"

#include <string>
#include <string_view>

// "Lcddefchar <segment>, %rrrrr, ... " for the eight rows; 76 characters, no
// line end. The segment must be 0..7.
std::string BuildDefinitionLine(const GridSnapshot &grid, int segment);

// Header line with the eight include flags, then the line of every included
// segment; CR LF after every line, UTF-8 without byte-order mark.
std::string BuildDefinitionFile(const GridSnapshot &grid);

// Applies a whole definition file onto the grid: all eight include flags, and
// the pixels of the segments its lines name. Any bytes are accepted; UTF-16
// with its byte-order mark reads as the same text in UTF-8 would.
void ReadDefinitionBytes(std::string_view bytes, GridSnapshot &grid);

// Whether the bytes are a definition file at all: empty (white space alone),
// or with a header line ("Segmente" and "=") first or a line "Lcddefchar
// <segment>" anywhere. C source, a README or a C header are not.
bool HoldsDefinitions(std::string_view bytes);

// A hexadecimal digit's value, -1 for another character.
int DigitValue(char ch);
