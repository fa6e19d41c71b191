#pragma once

// The program started on the in-memory front-end, with a scratch folder for
// files, fresh for every test.

#include "editing/grid.h"
#include "memoryfrontend.h"
#include "shell/events.h"
#include "shell/toolbar.h"
#include "shell/layout.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The header's "ö" spelled as its two UTF-8 bytes.
inline const std::string Header = "'Diese Zeile nicht l\xC3\xB6schen! Segmente=";


// Paths are UTF-8 here, as in the program; a path made from a plain string
// would take the system's code page on Windows instead.
inline std::filesystem::path PathOf(const std::string &utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8Path(const std::filesystem::path &path)
{
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

inline std::string Contents(const std::string &path)
{
    std::ifstream file(PathOf(path), std::ios::binary);
    if (!file)
        return "<unreadable>";
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline void WriteContents(const std::string &path, const std::string &bytes)
{
    std::ofstream file(PathOf(path), std::ios::binary | std::ios::trunc);
    file << bytes;
    ASSERT_TRUE(file.good()) << path;
}

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    std::string path(const std::string &name) const { return Utf8Path(folder / PathOf(name)); }
    const std::filesystem::path &folderPath() const { return folder; }

private:
    std::filesystem::path folder;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Run(CommandId command) { EXPECT_TRUE(HandleWindowEvent({EventKind::ToolbarEvent, nullptr, command})); }
    // What the toolkit does when the user clicks the control, then the event.
    static void Click(ControlHandle control);

    ScratchFolder folder;
};
