#pragma once

// pixkor-convert's command line: the arguments in, the exit code out.

#include <string>
#include <vector>

constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1; // the input could not be read or converted, or the output not written
constexpr int ExitUsage = 2;   // a wrong command line

// The arguments after the program's name, UTF-8.
int RunConvert(const std::vector<std::string> &arguments);
