#pragma once

// What a system error number (GetLastError) is as a FileProblem; shared by
// the files and the standard streams of this system.

#include "../platform/files.h"

#include <windows.h>

FileResult FailureOf(DWORD error);
// The same for the error of the last system call that failed.
FileResult LastFailure();
