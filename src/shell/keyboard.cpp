#include "keyboard.h"

#include "../editing/grid.h"
#include "mainwindow.h"
#include "toolbar.h"

#include <algorithm>

ControlHandle FocusBeforeToolbar = nullptr;

namespace {

bool IsButton(int place)
{
    return place >= 0 && place < int(ToolbarEntries.size()) && ToolbarEntries[place].commandId != SeparatorId;
}

// The button after (or before) `place`, past the separator and wrapping round.
int NextToolbarButton(int place, bool forward)
{
    const int count = int(ToolbarEntries.size());
    for (int step = 0; step < count; ++step) {
        place = (place + (forward ? 1 : count - 1)) % count;
        if (IsButton(place))
            return place;
    }
    return -1;
}

// The command whose key this is; -1 for none. Alt must not be held: Ctrl+Alt
// is AltGr on Windows, which types characters.
int CommandOfKey(const KeyPress &press)
{
    if (press.key != KeyName::Letter || !press.control || press.alt)
        return -1;
    for (const ToolbarEntry &entry : ToolbarEntries)
        if (entry.key.letter && entry.key.letter == press.letter && entry.key.shift == press.shift)
            return entry.commandId;
    return -1;
}

bool Plain(const KeyPress &press)
{
    return !press.shift && !press.control && !press.alt;
}

KeyOutcome ToolbarKeyRule(int place, const KeyPress &press)
{
    switch (press.key) {
    case KeyName::Left:
    case KeyName::Right:
        return {KeyAction::FocusToolbar, NextToolbarButton(place, press.key == KeyName::Right)};
    case KeyName::Enter:
    case KeyName::Space:
        return {KeyAction::RunCommand, ToolbarEntries[place].commandId};
    case KeyName::Escape:
    case KeyName::Tab:
    case KeyName::F10:
        return {KeyAction::LeaveToolbar};
    case KeyName::Up:
    case KeyName::Down:
        return {KeyAction::Nothing};
    case KeyName::Letter:
    case KeyName::Other:
        break;
    }
    // Alt+F4 and the system's other keys.
    return {KeyAction::ToControl};
}

} // namespace

std::string CommandKeyText(CommandKey key)
{
    if (!key.letter)
        return {};
    return std::string("Strg+") + (key.shift ? "Umschalt+" : "") + key.letter;
}

KeyOutcome KeyRule(ControlHandle focus, const KeyPress &press, int toolbarPlace)
{
    // Without a window manager the program sees Alt+Tab itself; it is the
    // system's, never a tab typed into the output box.
    if (press.key == KeyName::Tab && press.alt)
        return {KeyAction::Nothing};
    // A command's key works wherever the focus is, the output box included.
    if (const int command = CommandOfKey(press); command >= 0)
        return {KeyAction::RunCommand, command};
    if (IsButton(toolbarPlace))
        return ToolbarKeyRule(toolbarPlace, press);
    const bool inOutputBox = focus && focus == OutputBox;
    switch (press.key) {
    case KeyName::F10:
        // As a Windows program's menu bar: F10 alone takes the keyboard there.
        if (!Plain(press))
            break;
        FocusBeforeToolbar = focus;
        return {KeyAction::FocusToolbar, NextToolbarButton(-1, true)};
    case KeyName::Tab:
        // Inside the output box a plain Tab is typed into the text.
        if (inOutputBox && !press.shift && !press.control)
            return {KeyAction::ToControl};
        return {press.shift ? KeyAction::FocusPrevious : KeyAction::FocusNext};
    case KeyName::Left:
    case KeyName::Right:
    case KeyName::Up:
    case KeyName::Down:
        // The output box moves its caret; between controls arrow keys do
        // nothing, whatever modifiers are held.
        return {inOutputBox ? KeyAction::ToControl : KeyAction::Nothing};
    default:
        break;
    }
    return {KeyAction::ToControl};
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
