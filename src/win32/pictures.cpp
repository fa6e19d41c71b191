// Pictures from the working directory and from nowhere else: toolbar icons
// made ready at 24 x 24, bitmaps at their own size.

#include "../platform/files.h"
#include "../shell/iconfile.h"
#include "win32frontend.h"

#include <deque>
#include <string>

namespace {

// Every loaded picture, for the program's whole life.
std::deque<LoadedPicture> Pictures;

// Far more than any picture of a toolbar or a pixel needs.
constexpr std::size_t LargestPictureFile = 16 << 20;

// The full path of a picture file in the working directory. The loaders get
// only full paths: given a bare name, LoadImageW would look through the
// system's search path, the program's own folder first.
std::wstring PathInWorkingDirectory(std::string_view folder, std::string_view name)
{
    const std::wstring relative = folder.empty() ? WideOf(name) : WideOf(folder) + L"\\" + WideOf(name);
    const DWORD length = GetFullPathNameW(relative.c_str(), 0, nullptr, nullptr);
    if (length == 0)
        return {};
    std::wstring full(length, L'\0');
    full.resize(GetFullPathNameW(relative.c_str(), length, full.data(), nullptr));
    return full;
}

std::string FileContent(const std::wstring &path)
{
    std::string content;
    if (!ReadWholeFile(Utf8Of(path), LargestPictureFile, content))
        return {};
    return content;
}

// The picture at `index` of an icon file, scaled to the toolbar's size.
HICON IconFromFile(std::string_view file, int index)
{
    const std::string_view picture = IconPictureBytes(file, index);
    if (picture.empty())
        return nullptr;
    auto *bits = reinterpret_cast<BYTE *>(const_cast<char *>(picture.data()));
    return CreateIconFromResourceEx(bits, DWORD(picture.size()), TRUE, 0x00030000, ToolbarPictureSize,
                                    ToolbarPictureSize, LR_DEFAULTCOLOR);
}

} // namespace

PictureHandle LoadPicture(std::string_view folder, std::string_view name, PictureFormat format)
{
    const std::wstring path = PathInWorkingDirectory(folder, name);
    if (path.empty())
        return nullptr;
    LoadedPicture picture;
    if (format == PictureFormat::Icon) {
        const std::string file = FileContent(path);
        picture.icon = IconFromFile(file, IconPictureToShow(file));
        if (!picture.icon)
            return nullptr;
        picture.width = picture.height = ToolbarPictureSize;
    } else {
        picture.bitmap = static_cast<HBITMAP>(
            LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        BITMAP size;
        if (!picture.bitmap || !GetObjectW(picture.bitmap, sizeof size, &size))
            return nullptr;
        picture.width = size.bmWidth;
        picture.height = size.bmHeight;
    }
    Pictures.push_back(picture);
    return reinterpret_cast<PictureHandle>(&Pictures.back());
}
