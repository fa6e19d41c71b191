// pixkor-convert.exe: its entry and its standard streams, through the
// system's handles, so that no C runtime translates line ends.

#include "../convert/commandline.h"
#include "../platform/console.h"
#include "failure.h"
#include "unicode.h"

#include <algorithm>

#include <windows.h>

namespace {

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

FileResult WriteAll(HANDLE handle, std::string_view bytes)
{
    // A console takes text, not bytes: UTF-8 goes there as UTF-16.
    if (IsConsole(handle)) {
        const std::wstring wide = WideOf(bytes);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr)
            ? FileResult{}
            : LastFailure();
    }
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (!WriteFile(handle, bytes.data(), wanted, &written, nullptr))
            return LastFailure();
        bytes.remove_prefix(written);
    }
    return {};
}

} // namespace

FileResult ReadStandardInput(std::size_t limit, std::string &bytes)
{
    bytes.clear();
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    char piece[64 * 1024];
    for (;;) {
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof piece, limit + 1 - bytes.size()));
        DWORD count = 0;
        if (!ReadFile(input, piece, wanted, &count, nullptr)) {
            // The writing end of a pipe was closed: the end of the input.
            if (GetLastError() == ERROR_BROKEN_PIPE)
                return {};
            return LastFailure();
        }
        if (count == 0)
            return {};
        bytes.append(piece, count);
        if (bytes.size() > limit) {
            bytes.clear();
            return {FileProblem::TooLarge, 0};
        }
    }
}

FileResult WriteStandardOutput(std::string_view bytes)
{
    return WriteAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes);
}

void WriteStandardError(std::string_view text)
{
    WriteAll(GetStdHandle(STD_ERROR_HANDLE), text);
}

int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(Utf8Of(argv[i]));
    return RunConvert(arguments);
}
