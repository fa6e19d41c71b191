#pragma once

// What the tests of files share between their portable part and the part
// that needs a POSIX system: a grid and its file, and the tables of saves and
// loads that fail. Each row of a table makes its own scene in the scratch
// folder; the test does the rest, the same for every row.

#include "fixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

// A file of tests/core/files/: what a user may hand to Load besides the
// program's own files. The folder PIXKOR_TEST_FILES names in the environment
// instead, where run-as-ordinary-user puts a copy that its user may read.
inline std::string FixtureFile(const std::string &name)
{
    const char *const copy = std::getenv("PIXKOR_TEST_FILES");
    const std::string bytes = Contents(std::string(copy ? copy : PIXKOR_TEST_FILES) + "/" + name);
    EXPECT_NE(bytes, "<unreadable>") << name;
    return bytes;
}

// Files that are no definition files, though Load is often pointed at them:
// a firmware's source, the header pixkor-convert made of a definition file,
// and a README.
inline const char *const ForeignFiles[] = {"main.c", "zeichen.h", "README.md"};

// What lies in a file that a failed save must leave as it was.
inline const std::string OldContent = Header + "00000000\r\n";

inline const std::string MiddleColumnOfSegment3 =
    Header + "00010000\r\nLcddefchar 3, %00100, %00100, %00100, %00100, %00100, %00100, %00100, %00100\r\n";

// The grid of MiddleColumnOfSegment3, and pixels of a segment that is not
// included, which must not reach the file.
inline GridSnapshot MiddleColumnGrid()
{
    GridSnapshot grid;
    grid.includeFlags[3] = true;
    for (int row = 1; row <= RowCount; ++row)
        grid.setPixel(3, 3, row, true);
    grid.setPixel(5, 1, 1, true);
    return grid;
}

inline std::vector<std::string> Entries(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct FailedSave {
    const char *name;
    const char *reason;
    // Makes the place where saving fails and sets the path to save to, and
    // the path of a file that must keep OldContent, if there is one. It may
    // skip the row where the system cannot show the case.
    void (*prepare)(const ScratchFolder &folder, std::string &path, std::string &oldFile);
};

inline void PrintTo(const FailedSave &row, std::ostream *out)
{
    *out << row.name;
}

class FailedSaves : public ProgramTest, public ::testing::WithParamInterface<FailedSave> {};

struct UnreadableLoad {
    const char *name;
    const char *reason;
    // Makes what cannot be read and sets its path; may skip the row.
    void (*prepare)(const ScratchFolder &folder, std::string &path);
};

inline void PrintTo(const UnreadableLoad &row, std::ostream *out)
{
    *out << row.name;
}

class UnreadableLoads : public ProgramTest, public ::testing::WithParamInterface<UnreadableLoad> {};

// A row's name as a test name: letters and digits, "_" for the rest.
template <typename Row>
std::string RowName(const ::testing::TestParamInfo<Row> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
