// The one window: its class and procedure, the controls it is built from, and
// the keyboard focus, which the window runs itself by the program's keyboard
// rules (the dialog manager would make the "Aktiv" options one group and move
// the focus with arrow keys).

#include "../editing/grid.h"
#include "../shell/events.h"
#include "../shell/keyboard.h"
#include "../shell/layout.h"
#include "resource.h"
#include "win32frontend.h"

#include <algorithm>
#include <map>

#include <commctrl.h>
#include <ole2.h>
#include <richedit.h>

HWND MainHwnd = nullptr;
HWND Toolbar = nullptr;
const wchar_t *RichEditClass = L"RichEdit20W";

namespace {

constexpr wchar_t WindowClassName[] = L"Pixkor";
// Title bar, system menu and close box; no minimise or maximise box, no
// sizing border.
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr UINT_PTR ToolbarControlId = 100;

COLORREF ColourRef(unsigned rgb)
{
    return RGB(rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
}

HINSTANCE Instance()
{
    return GetModuleHandleW(nullptr);
}

HFONT GuiFont()
{
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The toolbar's labels and tooltips by command id; the toolbar and its
// tooltip keep pointers to them.
std::map<int, std::wstring> ToolbarLabels;
std::map<int, std::wstring> ToolbarToolTips;
// The options of the one exclusive group, in creation order.
std::vector<HWND> OptionGroup;

// The control that had the focus when the window was last deactivated.
HWND FocusBeforeDeactivation = nullptr;
// Set while the program itself moves the focus. Windows reports a radio
// button that receives the focus other than by the mouse as clicked; such a
// report is no click of the user's.
bool MovingFocus = false;

void ReportControl(HWND control)
{
    HandleWindowEvent({EventKind::ControlEvent, HandleOf(control)});
}

bool IsOption(HWND control)
{
    return std::find(OptionGroup.begin(), OptionGroup.end(), control) != OptionGroup.end();
}

void FocusControl(HWND control)
{
    MovingFocus = true;
    SetFocus(control);
    MovingFocus = false;
}

void MoveFocus(bool forward)
{
    if (HWND next = HwndOf(NextTabStop(HandleOf(GetFocus()), forward))) {
        FocusControl(next);
        // Keyboard use shows the focus rectangles from now on.
        SendMessageW(MainHwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    }
}

KeyName KeyNameOf(WPARAM key)
{
    if (key >= 'A' && key <= 'Z')
        return KeyName::Letter;
    switch (key) {
    case VK_TAB:
        return KeyName::Tab;
    case VK_LEFT:
        return KeyName::Left;
    case VK_RIGHT:
        return KeyName::Right;
    case VK_UP:
        return KeyName::Up;
    case VK_DOWN:
        return KeyName::Down;
    case VK_RETURN:
        return KeyName::Enter;
    case VK_SPACE:
        return KeyName::Space;
    case VK_ESCAPE:
        return KeyName::Escape;
    case VK_F10:
        return KeyName::F10;
    default:
        return KeyName::Other;
    }
}

// A key message in the program's terms; a letter's key code is the letter.
KeyPress KeyPressOf(const MSG &message)
{
    const KeyName name = KeyNameOf(message.wParam);
    return {name, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0,
            name == KeyName::Letter ? char(message.wParam) : '\0'};
}

void FocusToolbarButton(int place)
{
    FocusControl(Toolbar);
    SendMessageW(Toolbar, TB_SETHOTITEM, WPARAM(place), 0);
    SendMessageW(MainHwnd, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

void LeaveToolbar()
{
    SendMessageW(Toolbar, TB_SETHOTITEM, WPARAM(-1), 0);
    HWND back = HwndOf(FocusBeforeToolbar);
    FocusControl(back && IsWindow(back) && IsWindowVisible(back) && IsWindowEnabled(back) ? back : MainHwnd);
}

// Keys go through the program's keyboard rules before the control they are
// meant for sees them. True when the key was taken.
bool TakeFocusKey(const MSG &message)
{
    if ((message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) || !MainHwnd)
        return false;
    if (message.hwnd != MainHwnd && !IsChild(MainHwnd, message.hwnd))
        return false;
    const KeyOutcome outcome = KeyRule(HandleOf(GetFocus()), KeyPressOf(message), ToolbarPlaceWithFocus());
    switch (outcome.action) {
    case KeyAction::ToControl:
        return false;
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious:
        MoveFocus(outcome.action == KeyAction::FocusNext);
        return true;
    case KeyAction::Nothing:
        return true;
    case KeyAction::RunCommand:
        HandleWindowEvent({EventKind::ToolbarEvent, nullptr, outcome.target});
        return true;
    case KeyAction::FocusToolbar:
        FocusToolbarButton(outcome.target);
        return true;
    case KeyAction::LeaveToolbar:
        LeaveToolbar();
        return true;
    }
    return false;
}

void OnCommand(WPARAM wParam, LPARAM lParam)
{
    HWND from = reinterpret_cast<HWND>(lParam);
    if (!from)
        return; // no menus and no accelerators
    const int code = HIWORD(wParam);
    if (from == Toolbar) {
        HandleWindowEvent({EventKind::ToolbarEvent, nullptr, int(LOWORD(wParam))});
        return;
    }
    if (IsPixelToggle(from)) {
        if (code == BN_CLICKED) {
            FlipPixelToggle(from);
            ReportControl(from);
        }
        return;
    }
    if (IsOption(from)) {
        // The options are one exclusive group: the new one first, so that the
        // group never has none.
        if (code == BN_CLICKED && !MovingFocus) {
            SendMessageW(from, BM_SETCHECK, BST_CHECKED, 0);
            for (HWND other : OptionGroup)
                if (other != from)
                    SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
            ReportControl(from);
        }
        return;
    }
    if (from == HwndOf(OutputBox)) {
        if (code == EN_CHANGE || code == EN_SETFOCUS || code == EN_KILLFOCUS)
            ReportControl(from);
        return;
    }
    if (code == BN_CLICKED)
        ReportControl(from);
}

LRESULT OnNotify(const NMHDR &header, LPARAM lParam)
{
    if (header.code == NM_TOOLTIPSCREATED && header.hwndFrom == Toolbar) {
        // Shown while the window is inactive too, and "&" as "&".
        HWND tips = reinterpret_cast<const NMTOOLTIPSCREATED *>(lParam)->hwndToolTips;
        SetWindowLongPtrW(tips, GWL_STYLE, GetWindowLongPtrW(tips, GWL_STYLE) | TTS_ALWAYSTIP | TTS_NOPREFIX);
        return 0;
    }
    if (header.code == TBN_GETINFOTIPW) {
        auto *tip = reinterpret_cast<NMTBGETINFOTIPW *>(lParam);
        const auto found = ToolbarToolTips.find(tip->iItem);
        if (found != ToolbarToolTips.end() && tip->pszText && tip->cchTextMax > 0) {
            const std::wstring &text = found->second;
            const std::size_t length = std::min<std::size_t>(text.size(), std::size_t(tip->cchTextMax - 1));
            std::copy_n(text.c_str(), length, tip->pszText);
            tip->pszText[length] = L'\0';
        }
        return 0;
    }
    if (header.code == TTN_GETDISPINFOW) {
        auto *info = reinterpret_cast<NMTTDISPINFOW *>(lParam);
        if (const auto found = ToolbarToolTips.find(int(info->hdr.idFrom)); found != ToolbarToolTips.end())
            info->lpszText = const_cast<wchar_t *>(found->second.c_str());
        return 0;
    }
    return 0;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(wParam, lParam);
        return 0;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR *>(lParam), lParam);
    case WM_DRAWITEM: {
        const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item.CtlType != ODT_BUTTON || !IsPixelToggle(item.hwndItem))
            break;
        DrawPixelToggle(item);
        return TRUE;
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            FocusBeforeDeactivation = focus && IsChild(window, focus) ? focus : nullptr;
        } else if (!HIWORD(wParam)) { // not while minimised
            // No control has the focus until the user gives it one.
            FocusControl(FocusBeforeDeactivation && IsWindow(FocusBeforeDeactivation) ? FocusBeforeDeactivation
                                                                                      : window);
        }
        return 0;
    case WM_THEMECHANGED:
        RefreshButtonTheme(window);
        InvalidateRect(window, nullptr, TRUE);
        break;
    case WM_CLOSE:
        // The window stays until the loop has ended.
        if (!HandleWindowEvent({EventKind::CloseWindowEvent}))
            PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterWindowClass()
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = Instance();
    windowClass.hIcon = static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(PIXKOR_ICON), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(Instance(), MAKEINTRESOURCEW(PIXKOR_ICON), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = WindowClassName;
    RegisterClassExW(&windowClass);
}

HWND CreateControl(const wchar_t *windowClass, const std::wstring &text, DWORD style, const Rect &place,
                   DWORD extendedStyle = 0)
{
    HWND control = CreateWindowExW(extendedStyle, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, place.x,
                                   place.y, place.width, place.height, MainHwnd, nullptr, Instance(), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
    return control;
}

void CreateToolbar()
{
    Toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS,
                              0, 0, 0, 0, MainHwnd, reinterpret_cast<HMENU>(ToolbarControlId), Instance(), nullptr);
    SendMessageW(Toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    HIMAGELIST pictures = ImageList_Create(ToolbarPictureSize, ToolbarPictureSize, ILC_COLOR32 | ILC_MASK, 8, 8);
    SendMessageW(Toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(pictures));
    if (HWND tips = reinterpret_cast<HWND>(SendMessageW(Toolbar, TB_GETTOOLTIPS, 0, 0)))
        SetWindowLongPtrW(tips, GWL_STYLE, GetWindowLongPtrW(tips, GWL_STYLE) | TTS_ALWAYSTIP | TTS_NOPREFIX);
    AnswerScreenReadersForToolbar();
}

void AddToolbarEntry(TBBUTTON &added)
{
    SendMessageW(Toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&added));
    SendMessageW(Toolbar, TB_AUTOSIZE, 0, 0);
}

} // namespace

// The toolbar keeps the keyboard as a window of its own, and shows the button
// that has it as its hot item.
int ToolbarPlaceWithFocus()
{
    return GetFocus() == Toolbar ? int(SendMessageW(Toolbar, TB_GETHOTITEM, 0, 0)) : -1;
}

WindowHandle OpenWindow(std::string_view title, int width, int height)
{
    RegisterWindowClass();
    RECT outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, WindowStyle, FALSE, 0);
    const int outerWidth = outer.right - outer.left, outerHeight = outer.bottom - outer.top;
    // Centred on the whole primary display.
    const int left = CentredStart(GetSystemMetrics(SM_CXSCREEN), outerWidth);
    const int top = CentredStart(GetSystemMetrics(SM_CYSCREEN), outerHeight);
    MainHwnd = CreateWindowExW(0, WindowClassName, WideOf(title).c_str(), WindowStyle, left, top, outerWidth,
                               outerHeight, nullptr, nullptr, Instance(), nullptr);
    OptionGroup.clear();
    RefreshButtonTheme(MainHwnd);
    ShowWindow(MainHwnd, SW_SHOWNORMAL);
    UpdateWindow(MainHwnd);
    FocusControl(MainHwnd);
    CreateToolbar();
    return WindowHandleOf(MainHwnd);
}

void AddToolbarButton(int commandId, std::string_view label, std::string_view toolTip, PictureHandle picture,
                      std::string_view)
{
    ToolbarLabels[commandId] = WideOf(label);
    ToolbarToolTips[commandId] = WideOf(toolTip);
    auto *pictures = reinterpret_cast<HIMAGELIST>(SendMessageW(Toolbar, TB_GETIMAGELIST, 0, 0));
    TBBUTTON added{};
    // A picture that did not load leaves its place empty.
    added.iBitmap = picture ? ImageList_AddIcon(pictures, PictureOf(picture)->icon) : I_IMAGENONE;
    added.idCommand = commandId;
    added.fsState = TBSTATE_ENABLED;
    added.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
    added.iString = reinterpret_cast<INT_PTR>(ToolbarLabels[commandId].c_str());
    AddToolbarEntry(added);
}

void AddToolbarSeparator()
{
    TBBUTTON added{};
    added.idCommand = -1;
    added.fsStyle = BTNS_SEP;
    AddToolbarEntry(added);
}

int ToolbarHeight()
{
    RECT place;
    if (!Toolbar || !GetWindowRect(Toolbar, &place))
        return 0;
    return place.bottom - place.top;
}

ControlHandle CreateFrame(const Rect &place, std::string_view caption)
{
    return HandleOf(CreateControl(L"BUTTON", WideOf(caption), BS_GROUPBOX, place));
}

// A group box holds no controls on Windows: a box or option inside the frame
// is the window's child beside it (a child of the group box would report its
// clicks to the group box), and screen readers find the frame by its place.
ControlHandle CreateCheckBox(const Rect &place, std::string_view text, std::string_view accessibleName,
                             ControlHandle)
{
    HWND box = CreateControl(L"BUTTON", WideOf(text), BS_AUTOCHECKBOX | WS_TABSTOP, place);
    GiveAccessibleName(box, accessibleName);
    return HandleOf(box);
}

// One after the other, the first opening the group: one exclusive group.
ControlHandle CreateOptionButton(const Rect &place, std::string_view text, std::string_view accessibleName,
                                 ControlHandle)
{
    HWND option = CreateControl(L"BUTTON", WideOf(text), BS_RADIOBUTTON | WS_TABSTOP
                                                             | (OptionGroup.empty() ? WS_GROUP : 0), place);
    GiveAccessibleName(option, accessibleName);
    OptionGroup.push_back(option);
    return HandleOf(option);
}

ControlHandle CreatePixelToggle(const Rect &place, std::string_view name, PictureHandle offPicture)
{
    // The name is for screen readers; the toggle draws only its picture.
    HWND toggle = CreatePixelToggle(MainHwnd, WideOf(name).c_str(), place.x, place.y, place.width, place.height,
                                    offPicture);
    SendMessageW(toggle, WM_SETFONT, reinterpret_cast<WPARAM>(GuiFont()), FALSE);
    return HandleOf(toggle);
}

ControlHandle CreateOutputBox(const Rect &place, std::string_view accessibleName)
{
    HWND box = CreateControl(RichEditClass, L"",
                             WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL
                                 | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN,
                             place, WS_EX_CLIENTEDGE);
    // No wrapping, no length limit, typing reported.
    SendMessageW(box, EM_SETTARGETDEVICE, 0, 1);
    SendMessageW(box, EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    SendMessageW(box, EM_SETEVENTMASK, 0, ENM_CHANGE);
    // The program takes nothing by drag and drop.
    RevokeDragDrop(box);
    SendMessageW(box, EM_SETBKGNDCOLOR, 0, ColourRef(OutputBoxBackground));
    // The text's colour with the background's, never the system's window text
    // colour, which a dark or high-contrast scheme makes light.
    CHARFORMAT2W format{};
    format.cbSize = sizeof format;
    format.dwMask = CFM_COLOR;
    format.crTextColor = ColourRef(OutputBoxTextColour);
    SendMessageW(box, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
    SendMessageW(box, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
    GiveOutputBoxItsBorder(box);
    GiveAccessibleName(box, accessibleName);
    return HandleOf(box);
}

bool ControlTakesFocus(ControlHandle control)
{
    return IsWindowEnabled(HwndOf(control)) && IsWindowVisible(HwndOf(control));
}

void StartToolkit()
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    OleInitialize(nullptr);
    if (LoadLibraryW(L"Msftedit.dll"))
        RichEditClass = MSFTEDIT_CLASS;
    else if (LoadLibraryW(L"Riched20.dll"))
        RichEditClass = RICHEDIT_CLASSW;
}

void ProcessMessage(MSG &message)
{
    if (TakeFocusKey(message))
        return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

void RunEventLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        ProcessMessage(message);
    DestroyWindow(MainHwnd);
}
