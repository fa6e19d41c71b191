// The Win32 window as only it can show: the window's frame, the controls'
// kinds and fonts, the rich edit box, the toolbar's style and tooltips,
// Space on a toggle and an option, the focus kept across activations, the
// toggles' pictures as drawn, what screen readers learn of a toggle, the
// output box's border and the resources compiled in. Where controls
// sit, the toolbar's buttons, the focus chain and keys, the output box's
// lines and the clipboard are the window contract's (tests/contract/).
// Runs in the folder with the program's pictures (run-windows-tests).

#include "contract/probe.h"
#include "editing/grid.h"
#include "shell/layout.h"
#include "shell/startup.h"
#include "shell/toolbar.h"
#include "win32/resource.h"
#include "win32/win32frontend.h"
#include "win32probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>


#include <commctrl.h>
#include <oleacc.h>
#include <richedit.h>
#include <uxtheme.h>
#include <vssym32.h>

namespace {

HWND Pixel(int segment, int column, int row)
{
    return HwndOf(PixelButtons[std::size_t(segment)][std::size_t(column)][std::size_t(row)]);
}

// The toolbar table's buttons, the separator not counted.
int ToolbarButtonCount()
{
    return int(std::count_if(ToolbarEntries.begin(), ToolbarEntries.end(),
                             [](const ToolbarEntry &entry) { return entry.commandId != SeparatorId; }));
}

LONG StyleOf(HWND window)
{
    return GetWindowLongW(window, GWL_STYLE);
}

class Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Probe::StartProgram(); }

    void SetUp() override
    {
        // As at start: the window in front, no control with the focus.
        SetForegroundWindow(MainHwnd);
        ASSERT_TRUE(WaitFor([] { return GetForegroundWindow() == MainHwnd; }));
        SetFocus(MainHwnd);
        HandlePendingMessages();
    }

};

} // namespace

TEST_F(Window, FrameWithoutMinimiseMaximiseOrSizingBorder)
{
    const LONG style = StyleOf(MainHwnd);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_FALSE(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME));
    // The outer size is the client area grown by the caption and the border.
    const Rect outer = Probe::OuterPlace();
    EXPECT_GT(outer.width, Probe::ClientArea().width);
    EXPECT_GT(outer.height, Probe::ClientArea().height);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), reinterpret_cast<HBRUSH>(GetClassLongPtrW(MainHwnd, GCLP_HBRBACKGROUND)));
    EXPECT_NE(GetClassLongPtrW(MainHwnd, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(MainHwnd, GCLP_HICONSM), 0);
}

TEST_F(Window, ControlsAreOfTheirKindsWithTheDefaultGuiFont)
{
    const auto font = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    for (int segment = 0; segment < SegmentCount; ++segment) {
        HWND frame = HwndOf(SegmentFrames[std::size_t(segment)]);
        HWND include = HwndOf(IncludeBoxes[std::size_t(segment)]);
        HWND option = HwndOf(ActiveOptions[std::size_t(segment)]);
        EXPECT_EQ(StyleOf(frame) & BS_TYPEMASK, BS_GROUPBOX);
        EXPECT_EQ(StyleOf(include) & BS_TYPEMASK, BS_AUTOCHECKBOX);
        EXPECT_EQ(StyleOf(option) & BS_TYPEMASK, BS_RADIOBUTTON);
        // One group: opened by the first option, closed by the output box.
        EXPECT_EQ(bool(StyleOf(option) & WS_GROUP), segment == 0) << segment;
        for (HWND control : {frame, include, option})
            EXPECT_EQ(SendMessageW(control, WM_GETFONT, 0, 0), LRESULT(font)) << segment;
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column) {
                HWND toggle = Pixel(segment, column, row);
                EXPECT_EQ(StyleOf(toggle) & BS_TYPEMASK, BS_OWNERDRAW);
                EXPECT_EQ(SendMessageW(toggle, WM_GETFONT, 0, 0), LRESULT(font));
            }
    }
}

TEST_F(Window, TheOutputBoxIsAWhiteRichEditThatNeitherWrapsNorHidesItsSelection)
{
    HWND box = HwndOf(OutputBox);
    wchar_t windowClass[64] = {};
    GetClassNameW(box, windowClass, 64);
    EXPECT_EQ(_wcsicmp(windowClass, MSFTEDIT_CLASS), 0) << Utf8Of(windowClass);
    const LONG style = StyleOf(box);
    for (LONG bit : {LONG(ES_MULTILINE), LONG(ES_AUTOVSCROLL), LONG(ES_AUTOHSCROLL), LONG(ES_NOHIDESEL),
                     LONG(ES_WANTRETURN), LONG(WS_TABSTOP)})
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    EXPECT_TRUE(GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // Setting the background answers with the one it had.
    EXPECT_EQ(SendMessageW(box, EM_SETBKGNDCOLOR, 0, RGB(255, 255, 255)), LRESULT(RGB(255, 255, 255)));
    EXPECT_GE(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
    // The default GUI font, as the box's own character format.
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    CHARFORMATW format{};
    format.cbSize = sizeof format;
    SendMessageW(box, EM_GETCHARFORMAT, SCF_DEFAULT, LPARAM(&format));
    EXPECT_STREQ(format.szFaceName, font.lfFaceName);

    // Scroll bars only once the text needs them, and a long line stays one line.
    const std::wstring saved = WideOf(Probe::OutputText());
    SetWindowTextW(box, L"");
    HandlePendingMessages();
    EXPECT_FALSE(StyleOf(box) & (WS_HSCROLL | WS_VSCROLL));
    SetWindowTextW(box, std::wstring(400, L'x').c_str());
    HandlePendingMessages();
    EXPECT_EQ(SendMessageW(box, EM_GETLINECOUNT, 0, 0), 1);
    EXPECT_TRUE(StyleOf(box) & WS_HSCROLL);
    EXPECT_FALSE(StyleOf(box) & WS_VSCROLL);
    std::wstring lines;
    for (int line = 0; line < 20; ++line)
        lines += L"Zeile\r";
    SetWindowTextW(box, lines.c_str());
    HandlePendingMessages();
    EXPECT_TRUE(StyleOf(box) & WS_VSCROLL);
    EXPECT_FALSE(StyleOf(box) & WS_HSCROLL);
    SetWindowTextW(box, saved.c_str());
}

namespace {

// A window's pixels as they show on the screen, frame included.
struct Shown {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
};

Shown Capture(HDC dc, int width, int height)
{
    Shown shown{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            shown.pixels.push_back(GetPixel(dc, x, y));
    return shown;
}

Shown OnScreen(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    RECT outer;
    GetWindowRect(window, &outer);
    HDC dc = GetWindowDC(window);
    const Shown shown = Capture(dc, outer.right - outer.left, outer.bottom - outer.top);
    ReleaseDC(window, dc);
    return shown;
}

// What the visual style draws for a text box of that size.
Shown StyledTextBox(HWND window, int width, int height)
{
    HTHEME theme = OpenThemeData(window, L"Edit");
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT place{0, 0, width, height};
    DrawThemeBackground(theme, dc, EP_EDITTEXT, ETS_NORMAL, &place, nullptr);
    const Shown drawn = Capture(dc, width, height);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    CloseThemeData(theme);
    return drawn;
}

// The pixels of the 2-pixel border ring where two pictures differ.
int BorderDifferences(const Shown &one, const Shown &other)
{
    int differences = 0;
    for (int y = 0; y < one.height; ++y)
        for (int x = 0; x < one.width; ++x)
            if ((x < 2 || y < 2 || x >= one.width - 2 || y >= one.height - 2) && one.at(x, y) != other.at(x, y))
                ++differences;
    return differences;
}

} // namespace

// With a visual style (a fresh Wine prefix has its "Light" one) the box shows
// the style's text box border; without one (here for the box alone) the
// sunken edge.
TEST_F(Window, TheOutputBoxHasTheVisualStylesTextBoxBorderElseTheSunkenEdge)
{
    HWND box = HwndOf(OutputBox);
    ASSERT_TRUE(IsThemeActive()) << "no visual style is active: the themed border cannot be checked";
    const Shown themed = OnScreen(box);
    const int width = themed.width, height = themed.height;
    EXPECT_EQ(BorderDifferences(themed, StyledTextBox(box, width, height)), 0);
    // Unlike a sunken edge, alike at the top and the bottom.
    EXPECT_EQ(themed.at(width / 2, 0), themed.at(width / 2, height - 1));

    SetWindowTheme(box, L" ", L" ");
    HandlePendingMessages();
    const Shown sunken = OnScreen(box);
    SetWindowTheme(box, nullptr, nullptr);
    HandlePendingMessages();
    EXPECT_EQ(sunken.at(width / 2, 0), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(sunken.at(0, height / 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(sunken.at(width / 2, 1), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(sunken.at(width / 2, height - 1), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(sunken.at(width - 1, height / 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(sunken.at(width / 2, height - 2), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(BorderDifferences(OnScreen(box), themed), 0) << "the style's border once more";
}

TEST_F(Window, FlatToolbarWithLabelsUnder24PixelPictures)
{
    const LONG style = StyleOf(Toolbar);
    EXPECT_TRUE(style & TBSTYLE_FLAT);
    EXPECT_FALSE(style & TBSTYLE_LIST); // the label under the picture
    HIMAGELIST pictures = reinterpret_cast<HIMAGELIST>(SendMessageW(Toolbar, TB_GETIMAGELIST, 0, 0));
    int width = 0, height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(pictures, &width, &height));
    EXPECT_EQ(width, 24);
    EXPECT_EQ(height, 24);
    EXPECT_EQ(ImageList_GetImageCount(pictures), ToolbarButtonCount());

    const int count = int(SendMessageW(Toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int place = 0; place < count; ++place) {
        TBBUTTON shown{};
        ASSERT_TRUE(SendMessageW(Toolbar, TB_GETBUTTON, place, LPARAM(&shown)));
        // Plain push buttons.
        EXPECT_FALSE(shown.fsStyle & BTNS_CHECK) << place;
    }
}

TEST_F(Window, TooltipsShowWhileInactiveAndShowAmpersands)
{
    // The toolbar makes its tooltip once it is first needed.
    RECT button;
    SendMessageW(Toolbar, TB_GETITEMRECT, 0, LPARAM(&button));
    SendMessageW(Toolbar, WM_MOUSEMOVE, 0, MAKELPARAM(button.left + 5, button.top + 5));
    HWND tips = reinterpret_cast<HWND>(SendMessageW(Toolbar, TB_GETTOOLTIPS, 0, 0));
    ASSERT_TRUE(tips);
    EXPECT_EQ(StyleOf(tips) & (TTS_ALWAYSTIP | TTS_NOPREFIX), TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_EQ(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0), ToolbarButtonCount());
}

TEST_F(Window, SpaceClicksTogglesAndOptions)
{
    HWND first = Pixel(2, 1, 1), next = Pixel(2, 2, 1);
    SetFocus(first);
    const bool was = ButtonState(HandleOf(first));
    PressKeys({}, VK_SPACE);
    EXPECT_NE(ButtonState(HandleOf(first)), was);
    EXPECT_EQ(ActiveSegment(), 2);
    PressKeys({}, VK_TAB);
    EXPECT_EQ(GetFocus(), next);

    HWND option = HwndOf(ActiveOptions[5]);
    SetFocus(option);
    PressKeys({}, VK_SPACE);
    EXPECT_EQ(ActiveSegment(), 5);
    EXPECT_FALSE(ButtonState(ActiveOptions[2]));
    SetButtonState(HandleOf(first), was);
    SelectSegment(0);
}

TEST_F(Window, TheFocusComesBackWhenTheWindowIsActivatedAgain)
{
    HWND other = CreateWindowExW(0, L"STATIC", L"anderes Fenster", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    for (HWND focused : {MainHwnd, Pixel(4, 3, 6), HwndOf(OutputBox)}) {
        SetFocus(focused);
        SetForegroundWindow(other);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == other; }));
        SetForegroundWindow(MainHwnd);
        ASSERT_TRUE(WaitFor([] { return GetForegroundWindow() == MainHwnd; }));
        EXPECT_EQ(GetFocus(), focused);
    }
    DestroyWindow(other);
}

namespace {

// A toggle drawn into a bitmap of its size, as it paints itself.
struct DrawnToggle {
    std::vector<COLORREF> pixels;
    int size = 0;
    COLORREF at(int x, int y) const { return pixels[std::size_t(y * size + x)]; }
};

DrawnToggle Draw(HWND toggle)
{
    RECT client;
    GetClientRect(toggle, &client);
    DrawnToggle drawn;
    drawn.size = client.right;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    SendMessageW(toggle, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT | PRF_ERASEBKGND);
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            drawn.pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return drawn;
}

// A 14 x 14 picture whose every pixel has a colour of its own.
constexpr int TestPictureSize = 14;
COLORREF TestColour(int x, int y)
{
    return RGB(10 + 16 * x, 10 + 16 * y, 200);
}

PictureHandle MakeTestPicture()
{
    static LoadedPicture picture;
    if (picture.bitmap)
        return reinterpret_cast<PictureHandle>(&picture);
    HDC screen = GetDC(nullptr);
    picture.bitmap = CreateCompatibleBitmap(screen, TestPictureSize, TestPictureSize);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, picture.bitmap);
    for (int y = 0; y < TestPictureSize; ++y)
        for (int x = 0; x < TestPictureSize; ++x)
            SetPixel(dc, x, y, TestColour(x, y));
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    picture.width = picture.height = TestPictureSize;
    return reinterpret_cast<PictureHandle>(&picture);
}

} // namespace

// The size of every pixel toggle, square.
const int ToggleSize = PixelToggleRect(0, 1, 1, 0).width;

// The colour of pixel x, y of a 24-bit bitmap file (rows stored bottom up).
static COLORREF BitmapFilePixel(const char *name, int x, int y)
{
    std::ifstream file(name, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    if (bytes.size() < 26)
        return CLR_INVALID;
    const auto number = [&bytes](std::size_t at) {
        return std::size_t(std::uint8_t(bytes[at])) | std::size_t(std::uint8_t(bytes[at + 1])) << 8
               | std::size_t(std::uint8_t(bytes[at + 2])) << 16;
    };
    const std::size_t width = number(18), height = number(22), row = (width * 3 + 3) / 4 * 4;
    const std::size_t at = number(10) + (height - 1 - std::size_t(y)) * row + std::size_t(x) * 3;
    if (at + 3 > bytes.size())
        return CLR_INVALID;
    return RGB(std::uint8_t(bytes[at + 2]), std::uint8_t(bytes[at + 1]), std::uint8_t(bytes[at]));
}

// Off shows the off picture; on, and held down, the on picture at its own
// size, centred (one pixel right and down while held), cut off at the inset.
TEST_F(Window, TogglesDrawThePictureOfTheirStateCentredUnscaledAndCut)
{
    HWND toggle = Pixel(6, 3, 4);
    const int inset = PixelPictureInset();
    EXPECT_TRUE(inset == 2 || inset == 4);

    const DrawnToggle off = Draw(toggle);
    // The off picture's fill, inside its rim of one pixel.
    const COLORREF offFill = BitmapFilePixel(std::string(ImageGreenFile).c_str(), 1, 1);
    const int middle = ToggleSize / 2;
    EXPECT_EQ(off.at(middle, middle), offFill);

    SetPressedPicture(HandleOf(toggle), MakeTestPicture());
    struct Case {
        bool on, held;
        int shift;
    };
    for (const Case &state : {Case{true, false, 0}, Case{false, true, 1}, Case{true, true, 1}}) {
        SetButtonState(HandleOf(toggle), state.on);
        SendMessageW(toggle, BM_SETSTATE, state.held, 0);
        const DrawnToggle drawn = Draw(toggle);
        const int left = (ToggleSize - TestPictureSize) / 2 + state.shift;
        const std::string what = std::string(state.on ? "on" : "off") + (state.held ? ", held" : "");
        for (int at = inset; at < ToggleSize - inset; ++at) {
            EXPECT_EQ(drawn.at(at, middle), TestColour(at - left, middle - left)) << what << ", x = " << at;
            EXPECT_EQ(drawn.at(middle, at), TestColour(middle - left, at - left)) << what << ", y = " << at;
        }
        for (int outside : {inset - 1, ToggleSize - inset})
            EXPECT_NE(GetBValue(drawn.at(outside, middle)), 200) << what << ": x = " << outside << " lies outside";
    }
    SendMessageW(toggle, BM_SETSTATE, FALSE, 0);
    SetButtonState(HandleOf(toggle), false);
    SetPressedPicture(HandleOf(toggle), ImageBlack);
    EXPECT_EQ(Draw(toggle).at(middle, middle), offFill);
}

// A screen reader tells on from off: the button messages answer with the
// state, and the accessible object is a check box, checked while on, with
// the system's name and focus state of the button.
TEST_F(Window, TogglesTellTheirStateToButtonMessagesAndScreenReaders)
{
    HWND toggle = Pixel(3, 2, 5);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    for (const bool on : {true, false}) {
        SetButtonState(HandleOf(toggle), on);
        const std::string what = on ? "on" : "off";
        EXPECT_EQ(SendMessageW(toggle, BM_GETCHECK, 0, 0), on ? BST_CHECKED : BST_UNCHECKED) << what;
        EXPECT_EQ(SendMessageW(toggle, BM_GETSTATE, 0, 0) & (BST_CHECKED | BST_PUSHED), on ? BST_CHECKED : 0) << what;

        IAccessible *object = nullptr;
        ASSERT_EQ(AccessibleObjectFromWindow(toggle, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void **>(&object)),
                  S_OK) << what;
        VARIANT state{};
        ASSERT_EQ(object->get_accState(self, &state), S_OK) << what;
        ASSERT_EQ(state.vt, VT_I4) << what;
        EXPECT_EQ(bool(state.lVal & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED)), on) << what;
        EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSABLE) << what;
        VARIANT role{};
        ASSERT_EQ(object->get_accRole(self, &role), S_OK) << what;
        EXPECT_EQ(role.lVal, ROLE_SYSTEM_CHECKBUTTON) << what;
        BSTR name = nullptr;
        ASSERT_EQ(object->get_accName(self, &name), S_OK) << what;
        EXPECT_STREQ(name, L"Segment 3, Zeile 5, Spalte 2") << what;
        SysFreeString(name);
        object->Release();
    }
}

// What a screen reader reads of the toolbar through MSAA: a push button for
// each row of the toolbar's table, named by its label, described by its
// tooltip with the key, the key as its shortcut; the separator as one. Its
// default action presses the button.
TEST_F(Window, ScreenReadersReadEachToolbarButtonWithItsKey)
{
    IAccessible *toolbar = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(Toolbar, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void **>(&toolbar)),
              S_OK);
    LONG count = 0;
    ASSERT_EQ(toolbar->get_accChildCount(&count), S_OK);
    EXPECT_EQ(count, LONG(ToolbarEntries.size()));
    // The text a question about a button answers, by child id.
    const auto text = [&](HRESULT (STDMETHODCALLTYPE IAccessible::*question)(VARIANT, BSTR *), const VARIANT &child) {
        BSTR answer = nullptr;
        const HRESULT result = (toolbar->*question)(child, &answer);
        const std::string read = SUCCEEDED(result) && answer ? Utf8Of(answer) : std::string();
        SysFreeString(answer);
        return read;
    };
    for (int place = 0; place < int(ToolbarEntries.size()); ++place) {
        const ToolbarEntry &entry = ToolbarEntries[std::size_t(place)];
        SCOPED_TRACE(place);
        VARIANT child{};
        child.vt = VT_I4;
        child.lVal = place + 1;
        VARIANT role{};
        ASSERT_EQ(toolbar->get_accRole(child, &role), S_OK);
        EXPECT_EQ(role.lVal, entry.commandId == SeparatorId ? ROLE_SYSTEM_SEPARATOR : ROLE_SYSTEM_PUSHBUTTON);
        if (entry.commandId == SeparatorId)
            continue;
        EXPECT_EQ(text(&IAccessible::get_accName, child), entry.label);
        EXPECT_EQ(text(&IAccessible::get_accDescription, child), ToolbarToolTip(entry));
        EXPECT_EQ(text(&IAccessible::get_accKeyboardShortcut, child), CommandKeyText(entry.key));
    }
    SelectSegment(2);
    SetPixelState(2, 1, 1, false);
    VARIANT invert{};
    invert.vt = VT_I4;
    invert.lVal = ToolbarPlaceOf(InvertId) + 1;
    EXPECT_EQ(toolbar->accDoDefaultAction(invert), S_OK);
    EXPECT_TRUE(WaitFor([] { return PixelState(2, 1, 1); }));
    toolbar->Release();
    ApplyGridSnapshot({});
}

TEST_F(Window, TheIconVersionAndCommonControls6AreCompiledIn)
{
    // The application icon: 38 x 38 at 24 bits and 16, 32 and 48 pixels.
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(PIXKOR_ICON), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    ASSERT_TRUE(found);
    const auto *group = static_cast<const BYTE *>(LockResource(LoadResource(nullptr, found)));
    const int count = group[4] | group[5] << 8;
    std::vector<std::array<int, 3>> entries;
    for (int i = 0; i < count; ++i) {
        const BYTE *entry = group + 6 + 14 * i;
        entries.push_back({entry[0], entry[1], entry[6] | entry[7] << 8});
    }
    EXPECT_EQ(entries, (std::vector<std::array<int, 3>>{{38, 38, 24}, {16, 16, 24}, {32, 32, 24}, {48, 48, 24}}));

    // The controls are those of Common Controls 6, as the manifest asks:
    // only their buttons know their ideal size.
    SIZE ideal{};
    EXPECT_TRUE(SendMessageW(HwndOf(IncludeBoxes[0]), BCM_GETIDEALSIZE, 0, LPARAM(&ideal)));
    EXPECT_GT(ideal.cx, 0);

    found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(16)); // RT_VERSION
    ASSERT_TRUE(found);
    const auto *data = static_cast<const char *>(LockResource(LoadResource(nullptr, found)));
    const std::wstring block(reinterpret_cast<const wchar_t *>(data), SizeofResource(nullptr, found) / 2);
    for (const std::wstring &value : {std::wstring(L"ProductName"), std::wstring(L"Pixkor"),
                                      std::wstring(L"ProductVersion"), WideOf(PIXKOR_VERSION)})
        EXPECT_NE(block.find(value), std::wstring::npos) << Utf8Of(value);
}
