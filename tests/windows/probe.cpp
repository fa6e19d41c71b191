// The window contract test's probe on the Win32 front-end, under Wine.

#include "contract/probe.h"
#include "editing/grid.h"
#include "shell/startup.h"
#include "win32/win32frontend.h"
#include "win32probe.h"

#include <chrono>
#include <vector>

#include <commctrl.h>
#include <oleacc.h>
#include <richedit.h>

// Each round first handles every message already queued, so the condition sees their effects, and
// then tests the condition. Between rounds it sleeps until new input arrives or 20 ms pass. It
// gives up with false only after a failed check that comes more than five seconds after the start.
bool WaitFor(const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ProcessMessage(message);
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

void HandlePendingMessages()
{
    // A condition that always holds makes exactly one round: the queue is drained once and the
    // call returns without sleeping.
    WaitFor([] { return true; });
}

// The modifiers go down in the given order, then the key goes down and up, then the modifiers come
// up in reverse order. All events go in one SendInput call, so no other input falls between them.
// Example: held {Shift, Control} with 'Z' gives Shift down, Control down, Z down, Z up, Control
// up, Shift up.
void PressKeys(const std::vector<WORD> &held, WORD key)
{
    std::vector<INPUT> inputs;
    const auto add = [&](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD modifier : held)
        add(modifier, false);
    add(key, false);
    add(key, true);
    for (auto modifier = std::rbegin(held); modifier != std::rend(held); ++modifier)
        add(*modifier, true);
    SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT));
    // The last release has arrived once the system says the key is up again.
    WaitFor([&] {
        MSG message;
        // GetKeyState reports the key as this thread has processed its messages, with a negative
        // value while the key is down. Requiring an empty keyboard queue as well makes sure
        // WaitFor's pump has handled every event sent.
        return !PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) && GetKeyState(key) >= 0;
    });
}

namespace {

Rect RectOf(const RECT &place)
{
    // A RECT holds edges, while a Rect holds an origin and a size, so {10, 20, 110, 70} becomes
    // {10, 20, 100, 50}.
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

SIZE PictureSize(PictureHandle picture)
{
    const LoadedPicture *loaded = PictureOf(picture);
    if (loaded->bitmap)
        return {loaded->width, loaded->height};
    ICONINFO information{};
    // An icon's size comes from its colour bitmap, or from its mask bitmap when it has no colour
    // bitmap.
    GetIconInfo(loaded->icon, &information);
    BITMAP size{};
    GetObjectW(information.hbmColor ? information.hbmColor : information.hbmMask, sizeof size, &size);
    // A mask without colour holds the mask and the picture, one under the other.
    const SIZE shown = {size.bmWidth, information.hbmColor ? size.bmHeight : size.bmHeight / 2};
    // GetIconInfo creates both bitmaps for the caller, so they are deleted here once measured.
    DeleteObject(information.hbmColor);
    DeleteObject(information.hbmMask);
    return shown;
}

std::string WindowText(HWND window)
{
    // The extra character leaves room for the terminating null that GetWindowTextW writes. The
    // string is then cut to the count of characters actually copied.
    std::wstring text(std::size_t(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(window, text.data(), int(text.size()))));
    return Utf8Of(text);
}

} // namespace

namespace Probe {

void StartProgram()
{
    // Starting happens once: a later call finds the main window and returns at once.
    if (MainHwnd)
        return;
    StartToolkit();
    StartPixkor();
    HandlePendingMessages();
}

void HandlePendingEvents()
{
    HandlePendingMessages();
}

Rect PlaceOf(ControlHandle control)
{
    RECT place;
    GetWindowRect(HwndOf(control), &place);
    // GetWindowRect gives screen coordinates. Mapping its two corners, as two POINTs, into the
    // main window's client coordinates makes the place comparable with ClientArea.
    MapWindowPoints(HWND_DESKTOP, MainHwnd, reinterpret_cast<POINT *>(&place), 2);
    return RectOf(place);
}

Rect ToolbarPlace()
{
    return PlaceOf(HandleOf(Toolbar));
}

std::string TextOf(ControlHandle control)
{
    return WindowText(HwndOf(control));
}

std::string AccessibleNameOf(ControlHandle control)
{
    IAccessible *object = nullptr;
    // If the control has no accessible object, the name comes back empty.
    if (AccessibleObjectFromWindow(HwndOf(control), OBJID_CLIENT, __uuidof(IAccessible),
                                   reinterpret_cast<void **>(&object))
        != S_OK)
        return {};
    VARIANT self{};
    self.vt = VT_I4;
    // CHILDID_SELF asks for the name of the object itself rather than one of its children.
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    std::string seen;
    if (object->get_accName(self, &name) == S_OK && name)
        seen = Utf8Of(name);
    // SysFreeString accepts null, so this runs whether or not get_accName gave a name.
    SysFreeString(name);
    object->Release();
    return seen;
}

std::vector<ToolbarButtonSeen> ToolbarButtons()
{
    std::vector<ToolbarButtonSeen> seen;
    const int count = int(SendMessageW(Toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int place = 0; place < count; ++place) {
        TBBUTTON shown{};
        SendMessageW(Toolbar, TB_GETBUTTON, WPARAM(place), LPARAM(&shown));
        // Separators keep their position in the list, as id -1 with no text, no tip and no
        // picture.
        if (shown.fsStyle & BTNS_SEP) {
            seen.push_back({-1, {}, {}, false});
            continue;
        }
        wchar_t label[64] = {};
        SendMessageW(Toolbar, TB_GETBUTTONTEXTW, WPARAM(shown.idCommand), LPARAM(label));
        // The text the toolbar's tooltip asks the window for.
        wchar_t tip[80] = {};
        NMTBGETINFOTIPW request{};
        request.hdr.hwndFrom = Toolbar;
        request.hdr.code = TBN_GETINFOTIPW;
        request.pszText = tip;
        request.cchTextMax = 80;
        request.iItem = shown.idCommand;
        // The notification goes straight to the main window. Whatever its handler writes into tip,
        // up to 80 characters, becomes the tip; if nothing is written, the tip stays empty.
        SendMessageW(MainHwnd, WM_NOTIFY, 0, LPARAM(&request));
        seen.push_back({shown.idCommand, Utf8Of(label), Utf8Of(tip), shown.iBitmap != I_IMAGENONE});
    }
    return seen;
}

std::string WindowTitle()
{
    return WindowText(MainHwnd);
}

Rect ClientArea()
{
    RECT client;
    GetClientRect(MainHwnd, &client);
    return RectOf(client);
}

Rect OuterPlace()
{
    RECT outer;
    GetWindowRect(MainHwnd, &outer);
    return RectOf(outer);
}

Rect ScreenArea()
{
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

ControlHandle FocusedControl()
{
    HWND focus = GetFocus();
    // Focus on the main window itself, or on no window, counts as no control.
    return focus && focus != MainHwnd ? HandleOf(focus) : nullptr;
}

void FocusNoControl()
{
    // The main window must be in the foreground before it takes the focus, so that keys sent
    // afterwards reach it.
    SetForegroundWindow(MainHwnd);
    WaitFor([] { return GetForegroundWindow() == MainHwnd; });
    SetFocus(MainHwnd);
    HandlePendingMessages();
}

void Focus(ControlHandle control)
{
    SetFocus(HwndOf(control));
    HandlePendingMessages();
}

void Press(const KeyPress &press)
{
    // Space and Other both press the space bar. For Letter, the character itself is the virtual
    // key code, which matches for upper-case letters and digits.
    WORD key = VK_SPACE;
    switch (press.key) {
    case KeyName::Tab:
        key = VK_TAB;
        break;
    case KeyName::Left:
        key = VK_LEFT;
        break;
    case KeyName::Right:
        key = VK_RIGHT;
        break;
    case KeyName::Up:
        key = VK_UP;
        break;
    case KeyName::Down:
        key = VK_DOWN;
        break;
    case KeyName::Enter:
        key = VK_RETURN;
        break;
    case KeyName::Space:
    case KeyName::Other:
        break;
    case KeyName::Escape:
        key = VK_ESCAPE;
        break;
    case KeyName::F10:
        key = VK_F10;
        break;
    case KeyName::Letter:
        key = WORD(press.letter);
        break;
    }
    std::vector<WORD> held;
    if (press.shift)
        held.push_back(VK_SHIFT);
    if (press.control)
        held.push_back(VK_CONTROL);
    if (press.alt)
        held.push_back(VK_MENU);
    PressKeys(held, key);
}

int ToolbarPlaceWithFocus()
{
    // The hot item is the button the keyboard has reached. The result is -1 when the toolbar lacks
    // the focus.
    return GetFocus() == Toolbar ? int(SendMessageW(Toolbar, TB_GETHOTITEM, 0, 0)) : -1;
}

std::string OutputText()
{
    GETTEXTEX request{};
    request.cb = 4096 * sizeof(wchar_t);
    request.flags = GT_DEFAULT;
    // Code page 1200 asks for UTF-16 text, and cb bounds the copy to the 4096-character buffer.
    // The returned character count then sets the string's length.
    request.codepage = 1200;
    std::wstring text(4096, L'\0');
    text.resize(std::size_t(SendMessageW(HwndOf(OutputBox), EM_GETTEXTEX, WPARAM(&request), LPARAM(text.data()))));
    // With GT_DEFAULT each line ends in a lone \r. Those become \n, and a final \n is added to
    // non-empty text, so "a\rb" becomes "a\nb\n".
    for (wchar_t &character : text)
        if (character == L'\r')
            character = L'\n';
    if (!text.empty() && text.back() != L'\n')
        text += L'\n';
    return Utf8Of(text);
}

int OutputCaret()
{
    CHARRANGE caret{};
    SendMessageW(HwndOf(OutputBox), EM_EXGETSEL, 0, LPARAM(&caret));
    // With nothing selected, the start of the selection is the caret.
    return caret.cpMin;
}

// As the user does it: Ctrl+Z in the box.
void UndoOutput()
{
    Focus(OutputBox);
    PressKeys({VK_CONTROL}, 'Z');
}

void ClearOutput()
{
    SetWindowTextW(HwndOf(OutputBox), L"");
    // Emptying the undo buffer keeps a later UndoOutput from bringing back text from before the
    // clear.
    SendMessageW(HwndOf(OutputBox), EM_EMPTYUNDOBUFFER, 0, 0);
}

std::string ClipboardText()
{
    if (!OpenClipboard(MainHwnd))
        return {};
    std::wstring held;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied out while the memory is locked, before unlocking and closing hand the
        // clipboard back. A clipboard that cannot be opened gives an empty string.
        held = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return Utf8Of(held);
}

int PictureWidth(PictureHandle picture)
{
    return PictureSize(picture).cx;
}

int PictureHeight(PictureHandle picture)
{
    return PictureSize(picture).cy;
}

} // namespace Probe
