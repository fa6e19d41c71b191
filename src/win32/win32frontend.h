#pragma once

// The Win32 front-end's side of the handles, and what its parts share. A
// control handle is the control's HWND, the window handle the main window's;
// a picture handle points to a LoadedPicture.

#include "../platform/frontend.h"
#include "unicode.h"

#include <vector>

#include <windows.h>

inline ControlHandle HandleOf(HWND control)
{
    return reinterpret_cast<ControlHandle>(control);
}

inline HWND HwndOf(ControlHandle control)
{
    return reinterpret_cast<HWND>(control);
}

inline WindowHandle WindowHandleOf(HWND window)
{
    return reinterpret_cast<WindowHandle>(window);
}

inline HWND HwndOf(WindowHandle window)
{
    return reinterpret_cast<HWND>(window);
}

// A picture as loaded: an icon made ready for the toolbar, or a bitmap at its
// own size.
struct LoadedPicture {
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
};

inline const LoadedPicture *PictureOf(PictureHandle picture)
{
    return reinterpret_cast<const LoadedPicture *>(picture);
}

// Sets `function` to the function `name` of a library loaded at run time;
// null when the library has none of that name.
template <typename Function>
void FindFunction(HMODULE library, const char *name, Function &function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(library, name)));
}

// What wWinMain prepares before the program starts: the common controls,
// COM, and the rich edit library. The window class of the output box.
void StartToolkit();
extern const wchar_t *RichEditClass;

extern HWND MainHwnd;
extern HWND Toolbar;
// The toolbar answers screen readers itself, each button by its row of the
// toolbar's table.
void AnswerScreenReadersForToolbar();
// The place in ToolbarEntries (the separator included) of the toolbar button
// that has the keyboard; -1 when none has.
int ToolbarPlaceWithFocus();

// One message as the event loop handles it: keys that move the focus first,
// then translation and dispatch.
void ProcessMessage(MSG &message);

// The visual style's drawing of the parts of a window class ("Button",
// "Edit"). ReopenVisualStyle closes `style` and opens it anew for the window,
// null when no visual style is active.
void ReopenVisualStyle(HANDLE &style, HWND window, const wchar_t *classes);
void DrawVisualStylePart(HANDLE style, HDC dc, int part, int state, const RECT &place);

// The output box's border: the visual style's text box border while one is
// active, else the sunken edge of WS_EX_CLIENTEDGE.
void GiveOutputBoxItsBorder(HWND box);

// Pixel toggles: owner-drawn buttons that keep their own state.
HWND CreatePixelToggle(HWND parent, const wchar_t *name, int x, int y, int width, int height, PictureHandle offPicture);
bool IsPixelToggle(HWND control);
bool PixelToggleOn(HWND toggle);
void SetPixelToggleOn(HWND toggle, bool on);
void SetPixelToggleOnPicture(HWND toggle, PictureHandle onPicture);
// A click flipped the toggle (mouse or Space).
void FlipPixelToggle(HWND toggle);
void DrawPixelToggle(const DRAWITEMSTRUCT &item);
// A control's answer to WM_GETOBJECT for its client area: the system's
// description of it, a pixel toggle as a check box checked while on, a named
// control by its name. 0 when there is none.
LRESULT ControlAccessibleObject(HWND control, WPARAM wParam);
// What a screen reader calls the control from now on, whatever its text.
void GiveAccessibleName(HWND control, std::string_view name);
// The inset at which a toggle cuts its picture: 4 pixels with a visual
// style, 2 without.
int PixelPictureInset();
// Opens the button theme for the toggles again, after the system's theme
// changed; none without a visual style.
void RefreshButtonTheme(HWND window);
