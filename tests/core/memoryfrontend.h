#pragma once

// A front-end without a window, for tests of the portable core: every control
// is a plain value in memory, the clipboard and the output box are texts, the
// file dialogs answer from a script, and message boxes are only recorded.
// Files are real; they come from the system's file functions.

#include "platform/frontend.h"

#include <deque>
#include <string>
#include <vector>

namespace Memory {

enum class Kind { Frame, IncludeBox, PixelToggle, Option, OutputBox };

struct Control {
    Kind kind;
    Rect rect;
    std::string text;
    std::string accessibleName = {};        // what a screen reader calls it, when given apart from its text
    ControlHandle frame = nullptr;          // the frame it belongs to
    bool on = false;
    PictureHandle picture = nullptr;        // shown when off
    PictureHandle pressedPicture = nullptr; // shown when on
    bool disabled = false;                  // takes no focus
};

struct ToolbarButton {
    int commandId; // -1 for a separator
    std::string label;
    std::string toolTip;
    PictureHandle picture;
    std::string name;
};

struct Dialog {
    bool save;
    std::string title;
    std::vector<FileType> types;
};

struct Message {
    MessageIcon icon;
    std::string caption;
    std::string text;
};

// The toolbar height this front-end reports.
extern int ToolbarHeight;

// The window as opened.
struct WindowSeen {
    std::string title;
    int width = 0;
    int height = 0;
};
extern WindowSeen Window;

// The toolbar as added, left to right.
extern std::vector<ToolbarButton> ToolbarButtons;
// Every control in creation order.
extern std::deque<Control> Controls;
Control &ControlOf(ControlHandle handle);

extern std::string Clipboard;
extern std::string OutputText;

// Answers of the coming file dialogs, in order; a dialog without an answer
// counts as cancelled and is noted in UnansweredDialogs.
extern std::deque<std::string> DialogAnswers;
extern int UnansweredDialogs;
extern std::vector<Dialog> DialogsShown;
extern std::vector<Message> MessagesShown;

// What the program asked of the front-end, in order: "LoadPicture Icons/NAME.ico
// Icon", "OpenWindow TITLE WIDTH HEIGHT", "AddToolbarButton ID",
// "AddToolbarSeparator", "SetPressedPicture" (once for a run of such calls),
// "RunEventLoop".
extern std::vector<std::string> Calls;

// Events RunEventLoop hands on in order; it returns after a CloseWindowEvent
// or when none is left.
struct PendingEvent {
    int kind; // an EventKind
    ControlHandle control;
    int commandId;
};
extern std::deque<PendingEvent> PendingEvents;

// Whether picture files load; when they do, each yields a picture of its own
// that PicturePath names.
extern bool PicturesLoad;

// The file a picture was loaded from, such as "Icons/NAME.ico"; empty for none.
std::string PicturePath(PictureHandle picture);

// Forgets everything: no window, no controls, no calls.
void Reset();

} // namespace Memory
