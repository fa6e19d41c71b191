#pragma once

// What the window contract test asks of a real front-end beyond the program
// itself: to start it, to look at its controls as the toolkit shows them,
// and to press keys as a person does. Each front-end's tests implement it
// (tests/qt/probe.cpp, tests/windows/probe.cpp).

#include "platform/frontend.h"
#include "shell/keyboard.h"

#include <string>
#include <vector>

namespace Probe {

// The toolkit and the program started once, the window shown and active.
void StartProgram();
// Lets the toolkit handle what is waiting.
void HandlePendingEvents();

// Where the control sits in the window's client area.
Rect PlaceOf(ControlHandle control);
Rect ToolbarPlace();
// A frame's caption, a box's or option's text; a pixel toggle's name for a
// screen reader.
std::string TextOf(ControlHandle control);
// What a screen reader calls the control, asked as a screen reader asks.
std::string AccessibleNameOf(ControlHandle control);

struct ToolbarButtonSeen {
    int commandId; // -1 for a separator
    std::string label;
    std::string toolTip;
    bool hasPicture;
    bool operator==(const ToolbarButtonSeen &) const = default;
};
std::vector<ToolbarButtonSeen> ToolbarButtons();

std::string WindowTitle();
// The client area's size and the window's outer place on the screen.
Rect ClientArea();
Rect OuterPlace();
Rect ScreenArea();

// The control with the keyboard focus; null when no control has it.
ControlHandle FocusedControl();
// The window active and no control focused, as at the start.
void FocusNoControl();
void Focus(ControlHandle control);
// A key pressed and released, with the modifiers held, through the toolkit's
// own input to the focused control.
void Press(const KeyPress &press);

// The place in ToolbarEntries of the toolbar button that has the keyboard;
// -1 for none.
int ToolbarPlaceWithFocus();

// The output box's text with "\n" after each line, the caret's place in
// characters, and the box's own undo.
std::string OutputText();
int OutputCaret();
void UndoOutput();
void ClearOutput();

std::string ClipboardText();

// A loaded picture's size.
int PictureWidth(PictureHandle picture);
int PictureHeight(PictureHandle picture);

} // namespace Probe
