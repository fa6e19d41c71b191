#pragma once

// What a window front-end provides (src/qt/, src/win32/, or the tests'
// in-memory one). The rest of the program reaches the window, its controls,
// the clipboard, the dialogs and pictures only through the functions declared
// here. Files are the system's business: platform/files.h.
//
// All texts are UTF-8, paths included.

#include <span>
#include <string>
#include <string_view>

// Opaque references to the front-end's own objects; what they point to is
// the front-end's business. A null handle stands for "none".
struct ControlObject;
using ControlHandle = ControlObject *;
struct WindowObject;
using WindowHandle = WindowObject *;
struct PictureObject;
using PictureHandle = PictureObject *; // null: an empty picture

struct Rect {
    int x, y, width, height;
    friend bool operator==(const Rect &, const Rect &) = default;
};

// --- The window: the few kinds of thing the portable OpenMainWindow builds it
// from, in its order, which is also the order of the keyboard focus ----------

// Opens the one window with the title and a fixed client area of that size,
// centred on the primary display (shell/layout.h's CentredStart), shown and
// activated, with no control focused.
WindowHandle OpenWindow(std::string_view title, int width, int height);

// Adds a button at the right end of the toolbar across the window's top: a
// picture (a null one leaves its place empty) with the label under it, and
// the tooltip, which is also the button's description for screen readers. A
// press reports a ToolbarEvent with the command id. `name` is for automation.
// The buttons take no focus by a click; the keyboard reaches them by F10
// (shell/keyboard.h).
void AddToolbarButton(int commandId, std::string_view label, std::string_view toolTip, PictureHandle picture,
                      std::string_view name);
void AddToolbarSeparator();
// The toolbar's height T: its window's height once the buttons are added.
int ToolbarHeight();

// Controls at a place of the client area. A use of any of them by the user
// reports a ControlEvent with its handle.
ControlHandle CreateFrame(const Rect &place, std::string_view caption);
// A box or option shows `text`; `accessibleName` is what a screen reader calls
// it. It lies inside `frame`, made by CreateFrame, and belongs to it where the
// system tells a screen reader which group box holds a control.
ControlHandle CreateCheckBox(const Rect &place, std::string_view text, std::string_view accessibleName,
                             ControlHandle frame);
// Option buttons created one right after the other form one exclusive group:
// a click selects the one clicked and clears the others.
ControlHandle CreateOptionButton(const Rect &place, std::string_view text, std::string_view accessibleName,
                                 ControlHandle frame);
// A push-like two-state button that shows `offPicture` while off, unscaled
// and centred; `name` is what a screen reader calls it.
ControlHandle CreatePixelToggle(const Rect &place, std::string_view name, PictureHandle offPicture);
// The multi-line text box under the segments, in the colours of shell/layout.h
// (OutputBoxBackground, OutputBoxTextColour); `accessibleName` is what a
// screen reader calls it.
ControlHandle CreateOutputBox(const Rect &place, std::string_view accessibleName);

// Whether the control can take the keyboard focus now: enabled and visible.
bool ControlTakesFocus(ControlHandle control);

// Waits for events and hands those of MainWindow to HandleWindowEvent
// (shell/events.h) until one was a CloseWindowEvent.
void RunEventLoop();

// --- Controls ---------------------------------------------------------------

// The state of a pixel toggle (on), an include box (checked) or an option
// button (selected).
bool ButtonState(ControlHandle control);
// Sets that state without raising an event; a toggle redraws with the picture
// of its new state. For option buttons the caller keeps the group exclusive:
// it selects one and then clears the others.
void SetButtonState(ControlHandle control, bool on);

// The picture a pixel toggle shows while on and while held down.
void SetPressedPicture(ControlHandle toggle, PictureHandle picture);

// Inserts the text and a line break at the very start of the output box as
// one ordinary edit, which the box's own undo takes back; the caret then
// stands at the start of the second line.
void InsertOutputLine(ControlHandle box, std::string_view text);

// --- Clipboard, dialogs, message box ------------------------------------------

// Replaces the clipboard's content by the text, as Unicode text. When the
// clipboard cannot be opened nothing happens and nothing is reported.
void PutTextOnClipboard(std::string_view text);

// One entry of a file dialog's list of file types.
struct FileType {
    std::string label;   // "Include-Dateien (*.inc)"
    std::string pattern; // "*.inc"
    friend bool operator==(const FileType &, const FileType &) = default;
};

// The system's open and save dialogs, modal and owned by MainWindow: a fresh
// dialog every time with the first of the file types selected, an empty name
// field, the folder part of a typed path required to exist, no read-only box,
// the working directory left alone. The save dialog neither asks before
// replacing a file nor appends an extension. Paths of any length. Returns the
// chosen path, or an empty text when the dialog was cancelled.
std::string ChooseFileToLoad(std::string_view title, std::span<const FileType> types);
std::string ChooseFileToSave(std::string_view title, std::span<const FileType> types);

enum class MessageIcon { None, Warning };
// A modal message box with a single OK button, owned by MainWindow.
void ShowMessage(MessageIcon icon, std::string_view caption, std::string_view text);

// --- Pictures -----------------------------------------------------------------

constexpr int ToolbarPictureSize = 24;

enum class PictureFormat {
    Icon,   // an icon file, made ready for the toolbar at ToolbarPictureSize pixels square
    Bitmap, // a bitmap file, kept at its own size
};
// The picture in file `name` of `folder` (empty: the file lies in the working
// directory itself), relative to the working directory and joined with the
// system's path separator. Null when it cannot be loaded. A loaded picture
// lives until the program ends.
PictureHandle LoadPicture(std::string_view folder, std::string_view name, PictureFormat format);
