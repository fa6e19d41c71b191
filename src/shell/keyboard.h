#pragma once

// What keys do in the window, the same on every front-end: Tab and Shift+Tab
// walk the focus chain, arrow keys move no focus, Ctrl with a letter runs a
// toolbar command, and F10 takes the keyboard to the toolbar, where the arrow
// keys move along the buttons, Enter and Space run one, and Esc, Tab or F10
// go back to the control that had the focus.

#include "../platform/frontend.h"

#include <string>

enum class KeyName { Tab, Left, Right, Up, Down, Enter, Space, Escape, F10, Letter, Other };

struct KeyPress {
    KeyName key;
    bool shift = false;
    bool control = false;
    bool alt = false;
    char letter = 0; // KeyName::Letter: 'A' to 'Z', whatever Shift and the keyboard's layout make of it
};

// The key that runs a toolbar command: Ctrl, Shift when `shift`, and the
// letter. A letter 0 is no key.
struct CommandKey {
    char letter = 0;
    bool shift = false;
};

// "Strg+S", "Strg+Umschalt+C": the key as German keyboards name it.
std::string CommandKeyText(CommandKey key);

enum class KeyAction {
    ToControl,       // the focused control handles the key as usual
    FocusNext,       // the focus moves to NextTabStop(focus, true)
    FocusPrevious,   // the focus moves to NextTabStop(focus, false)
    Nothing,         // the key is dropped
    RunCommand,      // a ToolbarEvent with the command id `target`
    FocusToolbar,    // the keyboard goes to the toolbar button at place `target` of ToolbarEntries
    LeaveToolbar,    // the keyboard goes back to FocusBeforeToolbar (none: no control)
};

struct KeyOutcome {
    KeyAction action;
    int target = -1;
    friend bool operator==(const KeyOutcome &, const KeyOutcome &) = default;
};

// The control that had the focus when F10 took the keyboard to the toolbar;
// KeyRule sets it, a front-end gives it the focus back on LeaveToolbar.
extern ControlHandle FocusBeforeToolbar;

// The outcome of a key pressed while `focus` has the keyboard focus (null or
// any other control: the window itself), or while the toolbar button at
// place `toolbarPlace` of ToolbarEntries has it (-1: no toolbar button).
KeyOutcome KeyRule(ControlHandle focus, const KeyPress &press, int toolbarPlace = -1);

// The tab stop after `from` (forward) or before it, in creation order and
// wrapping round, that can take the focus; from anything that is no tab stop,
// the first (forward) or the last. Null when none can.
ControlHandle NextTabStop(ControlHandle from, bool forward);
