// pixkor-convert's conversion of inputs of the largest size it reads (1 MiB),
// each of a kind that could make a reader slow: long code around a sketch's
// characters, tens of thousands of lists, deep nesting, calls, comments,
// strings, #if 0, Python lists and bytes, Pixkor's own formats, random bytes.
// Prints the best and the worst of RUNS conversions of each, in
// milliseconds of the processor's time for this thread (on a machine shared
// with other work the wall clock measures the others too), the best wall
// time beside, and whether every one stayed under 50 ms.
//
//   pixkor_convertbench [RUNS]

#include "convert/conversions.h"
#include "definition/definitionfile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <time.h>

namespace {

// `piece` repeated to the largest input, after `start`.
std::string Filled(const std::string &start, const std::string &piece)
{
    std::string text = start;
    while (text.size() + piece.size() <= LargestDefinitionFile)
        text += piece;
    return text;
}

std::string RandomBytes()
{
    std::mt19937 random(1);
    std::string text(LargestDefinitionFile, '\0');
    for (char &c : text)
        c = static_cast<char>(random());
    return text;
}

double ThreadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

struct Input {
    const char *name;
    std::string bytes;
};

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string header = "'Diese Zeile nicht l\xC3\xB6schen! Segmente=11111111\r\n";
    const std::string line = "Lcddefchar 3, %10101, %01010, %10101, %01010, %10101, %01010, %10101, %01010\r\n";
    const Input inputs[] = {
        {"sketch in code", Filled("byte heart[8] = {0, 10, 31, 31, 14, 4, 0, 0};\nvoid setup() { lcd.createChar(0, heart); }\n",
                                  "static int f(int a, int b) { /* x */ return a < b ? g(a, \"s\") : h(b, 'c'); }\n")},
        {"c lists", Filled("const uint8_t table[][8] = {\n", "    {1, 2, 3, 4, 5, 6, 7, 8},\n")},
        {"c short lists", Filled("byte x[] = ", "{1},")},
        {"c nesting", Filled("x = ", "{")},
        {"c calls", Filled("", "createChar(")},
        {"c declarators", Filled("uint8_t ", "a[8] = {1, 2, 3, 4, 5, 6, 7, 8}, ")},
        {"c comment", Filled("/*", "* ")},
        {"c quotes", Filled("", "'\"\n")},
        {"c #if 0", Filled("", "#if 0\n#if 1\n#endif\n")},
        {"c preprocessor", Filled("", "#define X 1 \\\n")},
        {"python lists", Filled("", "x = [1, 2, 3, 4, 5, 6, 7, 8]\n")},
        {"python bytes", Filled("", "x = b'\\x01\\x02\\x03\\x04\\x05\\x06\\x07\\x08'\n")},
        {"python nesting", Filled("x = ", "[(")},
        {"definition file", Filled(header, line)},
        {"lcddefchar lines", Filled("", line)},
        {"drawing", Filled("0      1\n", "#.#.#  .#.#.\n")},
        {"charlcd", Filled("", "\x1B[LG31F1F1F1F1F1F1F1F;")},
        {"random bytes", RandomBytes()},
    };

    bool allUnder = true;
    std::printf("%-18s %9s %9s %9s  %s\n", "input (1 MiB)", "best ms", "worst ms", "wall ms", "reader");
    for (const Input &input : inputs) {
        double best = 1e9, worst = 0, wall = 1e9;
        for (int run = 0; run < runs; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const double startTime = ThreadMilliseconds();
            const Conversion conversion = Convert(input.bytes, "bench", {"c", {}});
            const double took = ThreadMilliseconds() - startTime;
            wall = std::min(wall, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            best = std::min(best, took);
            worst = std::max(worst, took);
            if (conversion.output.size() > LargestDefinitionFile * 100)
                std::puts("?");
        }
        allUnder = allUnder && worst < 50;
        std::printf("%-18s %9.2f %9.2f %9.2f  %s\n", input.name, best, worst, wall,
                    std::string(ReaderFor(input.bytes).name).c_str());
    }
    std::printf(allUnder ? "every conversion under 50 ms\n" : "SLOWER than 50 ms\n");
    return allUnder ? 0 : 1;
}
