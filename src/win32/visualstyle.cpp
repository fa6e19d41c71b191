// The visual style's drawing, through uxtheme.dll when the system has it;
// loaded at run time so that the program imports nothing beyond the DLLs
// every Windows has.

#include "win32frontend.h"

namespace {

using OpenThemeDataProc = HANDLE(WINAPI *)(HWND, LPCWSTR);
using CloseThemeDataProc = HRESULT(WINAPI *)(HANDLE);
using DrawThemeBackgroundProc = HRESULT(WINAPI *)(HANDLE, HDC, int, int, const RECT *, const RECT *);
OpenThemeDataProc OpenThemeData = nullptr;
CloseThemeDataProc CloseThemeData = nullptr;
DrawThemeBackgroundProc DrawThemeBackground = nullptr;

bool LoadThemeFunctions()
{
    static const bool loaded = [] {
        HMODULE uxtheme = LoadLibraryW(L"uxtheme.dll");
        if (!uxtheme)
            return false;
        FindFunction(uxtheme, "OpenThemeData", OpenThemeData);
        FindFunction(uxtheme, "CloseThemeData", CloseThemeData);
        FindFunction(uxtheme, "DrawThemeBackground", DrawThemeBackground);
        return OpenThemeData && CloseThemeData && DrawThemeBackground;
    }();
    return loaded;
}

} // namespace

void ReopenVisualStyle(HANDLE &style, HWND window, const wchar_t *classes)
{
    if (!LoadThemeFunctions())
        return;
    if (style)
        CloseThemeData(style);
    style = OpenThemeData(window, classes);
}

void DrawVisualStylePart(HANDLE style, HDC dc, int part, int state, const RECT &place)
{
    DrawThemeBackground(style, dc, part, state, &place, nullptr);
}
