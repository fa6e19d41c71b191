#pragma once

// What keys do between the window's controls, the same on every front-end:
// Tab and Shift+Tab walk the focus chain, arrow keys move no focus.

#include "../platform/frontend.h"

enum class KeyName { Tab, Left, Right, Up, Down, Other };

struct KeyPress {
    KeyName key;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

enum class KeyOutcome {
    ToControl,     // the focused control handles the key as usual
    FocusNext,     // the focus moves to NextTabStop(focus, true)
    FocusPrevious, // the focus moves to NextTabStop(focus, false)
    Nothing,       // the key is dropped
};

// The outcome of a key pressed while `focus` has the keyboard focus (null or
// any other control: the window itself).
KeyOutcome KeyRule(ControlHandle focus, const KeyPress &press);

// The tab stop after `from` (forward) or before it, in creation order and
// wrapping round, that can take the focus; from anything that is no tab stop,
// the first (forward) or the last. Null when none can.
ControlHandle NextTabStop(ControlHandle from, bool forward);
