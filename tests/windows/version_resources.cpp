// The version information of Pixkor.exe and pixkor-convert.exe as Explorer's
// properties and installers read it (GetFileVersionInfoW): German, with the
// project's version. Runs in the folder of the built programs.

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A built program paired with the InternalName its resource must carry.
struct Program {
    const wchar_t *file;
    const wchar_t *internalName;
};

const Program Programs[] = {
    {L"Pixkor.exe", L"Pixkor"},
    {L"pixkor-convert.exe", L"pixkor-convert"},
};

std::wstring Wide(const char *text)
{
    // Each byte is widened on its own, which gives the right text only for ASCII such as a version
    // number.
    return {text, text + std::char_traits<char>::length(text)};
}

std::vector<unsigned char> VersionInfo(const wchar_t *file)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file, &ignored);
    std::vector<unsigned char> info(size);
    // An empty result means the file has no version resource or it could not be read; the test
    // asserts on that.
    if (size == 0 || !GetFileVersionInfoW(file, 0, size, info.data()))
        info.clear();
    return info;
}

std::wstring StringValue(std::vector<unsigned char> &info, const wchar_t *name)
{
    void *value = nullptr;
    UINT length = 0;
    // 040704B0 is language 0x0407 followed by code page 0x04B0, which is 1200, the same pair the
    // Translation check expects.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return L"(none)";
    return static_cast<const wchar_t *>(value);
}

// gtest calls PrintTo to show a parameter in failure messages; each wide character is narrowed as
// it stands.
void PrintTo(const Program &program, std::ostream *out)
{
    for (const wchar_t *c = program.file; *c; ++c)
        *out << char(*c);
}

class VersionResource : public testing::TestWithParam<Program> {};

TEST_P(VersionResource, IsGermanWithTheProjectsVersion)
{
    const Program program = GetParam();
    std::vector<unsigned char> info = VersionInfo(program.file);
    ASSERT_FALSE(info.empty()) << "no version information in the program";

    void *value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // Translation is a list of language and code page WORD pairs, so exactly 4 bytes means one
    // language.
    ASSERT_EQ(length, 4u);
    const WORD *translation = static_cast<const WORD *>(value);
    EXPECT_EQ(translation[0], 0x0407) << "not German (Germany)";
    EXPECT_EQ(translation[1], 1200) << "not Unicode";

    const std::wstring version = Wide(PIXKOR_VERSION);
    EXPECT_EQ(StringValue(info, L"FileVersion"), version);
    EXPECT_EQ(StringValue(info, L"ProductVersion"), version);
    EXPECT_EQ(StringValue(info, L"ProductName"), L"Pixkor");
    EXPECT_EQ(StringValue(info, L"InternalName"), program.internalName);
    EXPECT_EQ(StringValue(info, L"OriginalFilename"), program.file);
    EXPECT_NE(StringValue(info, L"FileDescription"), L"(none)");

    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    const VS_FIXEDFILEINFO *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
    unsigned major = 0, minor = 0, patch = 0;
    // Example: "1.4.2" must give 0x00010004 in the MS words and 0x00020000 in the LS words, with
    // the fourth part zero.
    ASSERT_EQ(std::sscanf(PIXKOR_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
    EXPECT_EQ(fixed->dwFileVersionMS, major << 16 | minor);
    EXPECT_EQ(fixed->dwFileVersionLS, patch << 16);
    EXPECT_EQ(fixed->dwProductVersionMS, major << 16 | minor);
    EXPECT_EQ(fixed->dwProductVersionLS, patch << 16);
    EXPECT_EQ(fixed->dwFileType, DWORD(VFT_APP));
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResource, testing::ValuesIn(Programs),
    [](const testing::TestParamInfo<Program> &info) {
        std::string name;
        for (const wchar_t *c = info.param.internalName; *c; ++c)
            name += *c == L'-' ? '_' : char(*c);
        return name;
    });

} // namespace
