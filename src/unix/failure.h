#pragma once

// What a system error number (errno) is as a FileProblem; shared by the
// files and the standard streams of this system.

#include "../platform/files.h"

FileResult FailureOf(int error);
