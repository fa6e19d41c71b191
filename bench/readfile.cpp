// Reads one definition file through the program's own file road and prints
// whether it was read, the seconds that took and the process's peak resident
// memory in KiB, for bench/huge-file.
//
//   pixkor_readfile PATH

#include "definition/definitionfile.h"

#include <chrono>
#include <cstdio>

#include <sys/resource.h>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
        return 2;
    }
    GridSnapshot grid;
    const auto start = std::chrono::steady_clock::now();
    const FileResult result = ReadDefinitionFileInto(argv[1], grid);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %.6f %ld\n", result ? "read" : result.problem == FileProblem::TooLarge ? "too-large" : "failed",
                seconds.count(), usage.ru_maxrss);
    return 0;
}
