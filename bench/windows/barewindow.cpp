// The yardstick for Pixkor.exe's start: a bare Win32 window of the same client
// size and frame, centred the same way, with nothing in it.

#include "shell/layout.h"

#include <algorithm>

#include <windows.h>

namespace {

// Handles only WM_DESTROY; every other message gets the default window behaviour.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Closing the window ends the message loop below; without PostQuitMessage the process would
    // keep running after its window is gone.
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = L"Bare";
    RegisterClassExW(&windowClass);

    // A fixed frame: a caption and a system menu with close, but no sizing border and no minimize
    // or maximize box.
    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    RECT outer = {0, 0, WindowWidth, WindowHeight};
    // WindowWidth and WindowHeight are the client size; AdjustWindowRectEx grows the rectangle by
    // the frame and caption, so the outer size is what CreateWindowExW gets.
    AdjustWindowRectEx(&outer, style, FALSE, 0);
    const int width = outer.right - outer.left, height = outer.bottom - outer.top;
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // Centred on the primary screen; std::min keeps the offset at zero rather than negative when
    // the window is larger than the screen.
    HWND window = CreateWindowExW(0, L"Bare", L"Bare", style, (screenWidth - std::min(screenWidth, width)) / 2,
                                  (screenHeight - std::min(screenHeight, height)) / 2, width, height, nullptr,
                                  nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
