// pixkor-convert on a POSIX system: its entry and its standard streams.

#include "../convert/commandline.h"
#include "../platform/console.h"
#include "failure.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include <unistd.h>

namespace {

FileResult WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return FailureOf(errno);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

} // namespace

FileResult ReadStandardInput(std::size_t limit, std::string &bytes)
{
    bytes.clear();
    char piece[64 * 1024];
    for (;;) {
        // One byte past the limit tells a too large input from one just as large.
        const std::size_t wanted = std::min(sizeof piece, limit + 1 - bytes.size());
        const ssize_t count = ::read(STDIN_FILENO, piece, wanted);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return FailureOf(errno);
        if (count == 0)
            return {};
        bytes.append(piece, static_cast<std::size_t>(count));
        if (bytes.size() > limit) {
            bytes.clear();
            return {FileProblem::TooLarge, 0};
        }
    }
}

FileResult WriteStandardOutput(std::string_view bytes)
{
    return WriteAll(STDOUT_FILENO, bytes);
}

void WriteStandardError(std::string_view text)
{
    WriteAll(STDERR_FILENO, text);
}

int main(int argc, char **argv)
{
    // A closed pipe is a write error that the program reports, not a signal
    // that ends it.
    std::signal(SIGPIPE, SIG_IGN);
    return RunConvert(std::vector<std::string>(argv + 1, argv + argc));
}
