#include "keyboard.h"

#include "../editing/grid.h"
#include "mainwindow.h"

#include <algorithm>

KeyOutcome KeyRule(ControlHandle focus, const KeyPress &press)
{
    const bool inOutputBox = focus && focus == OutputBox;
    switch (press.key) {
    case KeyName::Tab:
        // Alt+Tab belongs to the system.
        if (press.alt)
            return KeyOutcome::ToControl;
        // Inside the output box a plain Tab is typed into the text.
        if (inOutputBox && !press.shift && !press.control)
            return KeyOutcome::ToControl;
        return press.shift ? KeyOutcome::FocusPrevious : KeyOutcome::FocusNext;
    case KeyName::Left:
    case KeyName::Right:
    case KeyName::Up:
    case KeyName::Down:
        // The output box moves its caret; between controls arrow keys do
        // nothing, whatever modifiers are held.
        return inOutputBox ? KeyOutcome::ToControl : KeyOutcome::Nothing;
    case KeyName::Other:
        break;
    }
    return KeyOutcome::ToControl;
}

ControlHandle NextTabStop(ControlHandle from, bool forward)
{
    const int count = int(TabStops.size());
    const auto found = std::find(TabStops.begin(), TabStops.end(), from);
    int index = found == TabStops.end() ? (forward ? count - 1 : 0) : int(found - TabStops.begin());
    for (int step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : count - 1)) % count;
        if (ControlTakesFocus(TabStops[index]))
            return TabStops[index];
    }
    return nullptr;
}
