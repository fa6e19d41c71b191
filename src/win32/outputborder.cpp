// The output box's border. A rich edit box draws the sunken edge of
// WS_EX_CLIENTEDGE whether a visual style is active or not; an edit box of
// the visual style has the style's own text box border. So the box draws that
// border over the edge after the system has drawn its frame (and with it the
// scroll bars), and leaves the sunken edge alone without a visual style.

#include "win32frontend.h"

#include <commctrl.h>

namespace {

// The one output box's text box part of the visual style.
HANDLE EditTheme = nullptr;
constexpr int EditTextPart = 1; // EP_EDITTEXT
constexpr int NormalState = 1;  // ETS_NORMAL

// The edge ring, SM_CXEDGE by SM_CYEDGE wide, gets the style's text box
// drawn over the whole window with the inside left out.
void DrawBorder(HWND box)
{
    RECT outer;
    GetWindowRect(box, &outer);
    OffsetRect(&outer, -outer.left, -outer.top);
    RECT inner = outer;
    InflateRect(&inner, -GetSystemMetrics(SM_CXEDGE), -GetSystemMetrics(SM_CYEDGE));
    HDC dc = GetWindowDC(box);
    ExcludeClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    DrawVisualStylePart(EditTheme, dc, EditTextPart, NormalState, outer);
    ReleaseDC(box, dc);
}

LRESULT CALLBACK BorderProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_NCPAINT) {
        const LRESULT result = DefSubclassProc(box, message, wParam, lParam);
        if (EditTheme)
            DrawBorder(box);
        return result;
    }
    if (message == WM_THEMECHANGED) {
        ReopenVisualStyle(EditTheme, box, L"Edit");
        RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    return DefSubclassProc(box, message, wParam, lParam);
}

} // namespace

void GiveOutputBoxItsBorder(HWND box)
{
    ReopenVisualStyle(EditTheme, box, L"Edit");
    SetWindowSubclass(box, BorderProc, 0, 0);
    RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}
