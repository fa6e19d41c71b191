#pragma once

// The readers that the table in conversions.cpp lists, one per kind of input.

#include "scanning.h"

#include <string_view>

bool IsDefinitionFile(std::string_view bytes); // the header line first
ReadResult ReadDefinitionFile(std::string_view bytes);
bool IsLcddefcharLines(std::string_view bytes); // a definition file without its header line
ReadResult ReadLcddefcharLines(std::string_view bytes);
bool IsDrawing(std::string_view bytes); // what --to text writes
ReadResult ReadDrawing(std::string_view bytes);
bool IsCharlcd(std::string_view bytes); // the Linux charlcd escape sequences
ReadResult ReadCharlcd(std::string_view bytes);
bool IsPythonSource(std::string_view bytes);
ReadResult ReadPythonSource(std::string_view bytes);
ReadResult ReadCSource(std::string_view bytes); // anything else
