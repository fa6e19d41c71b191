#pragma once

// The toolbar, described once: one row per button in screen order, the
// separator a row of its own. Each command's key is part of its row.
// Dispatch, start-up and every front-end's toolbar walk this table; a new
// command is one more row.

#include "../definition/filecommands.h"
#include "../editing/editcommands.h"
#include "keyboard.h"

#include <array>
#include <string>
#include <string_view>

using CommandProcedure = void (*)();

// The commands' ids, as a toolbar press reports them.
enum CommandId : int { NewId = 0, CopyId = 1, InvertId = 2, LoadId = 3, SaveId = 4, SaveAsId = 5 };
constexpr int SeparatorId = -1;

struct ToolbarEntry {
    int commandId;            // what a press reports; SeparatorId for the separator
    CommandProcedure command; // run for a press
    std::string_view label;
    std::string_view toolTip; // shown with the key after it: ToolbarToolTip
    CommandKey key;           // Ctrl and a letter, as the users of both systems know them
    std::string_view picture; // an icon file in the folder ToolbarPictureFolder
    std::string_view name;    // for automation and tests
};

constexpr std::string_view ToolbarPictureFolder = "Icons";

// Kopieren takes Ctrl+Shift+C, not Ctrl+C: Ctrl+C copies the text selected in
// the output box, as in every text box, and a key that did the one or the
// other by where the focus is would surprise. Invers takes Ctrl+I, which the
// rich edit box of Windows would otherwise take for italics.
constexpr auto ToolbarEntries = std::to_array<ToolbarEntry>({
    {NewId, NewCommand, "Neu", "Neu", {'N'}, "New.ico", "newAction"},
    {LoadId, LoadCommand, "Laden", "Laden...", {'O'}, "Open.ico", "loadAction"},
    {SaveId, SaveCommand, "Speichern", "Speichern", {'S'}, "Save.ico", "saveAction"},
    {SaveAsId, SaveAsCommand, "Speichern unter...", "Speichern unter...", {'S', true}, "SaveAs.ico", "saveAsAction"},
    {SeparatorId, nullptr, {}, {}, {}, {}, {}},
    {CopyId, CopyCommand, "Kopieren", "In Zwischenablage kopieren", {'C', true}, "Copy1.ico", "copyAction"},
    {InvertId, InvertCommand, "Invers", "Aktives Segment invertieren", {'I'}, "Refresh.ico", "invertAction"},
});

// The tooltip with the key after it, "Speichern (Strg+S)"; it is also the
// button's description for screen readers.
std::string ToolbarToolTip(const ToolbarEntry &entry);

// The screen place of the button with that command id; -1 for any other id.
int ToolbarPlaceOf(int commandId);
