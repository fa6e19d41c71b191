#pragma once

// The toolbar, described once: one row per button in screen order, the
// separator a row of its own. Dispatch, start-up and every front-end's
// toolbar walk this table; a new command is one more row.

#include "../definition/filecommands.h"
#include "../editing/editcommands.h"

#include <array>
#include <string_view>

using CommandProcedure = void (*)();

constexpr int SeparatorId = -1;

struct ToolbarEntry {
    int commandId;            // what a press reports; SeparatorId for the separator
    CommandProcedure command; // run for a press
    std::string_view label;
    std::string_view toolTip;
    std::string_view picture; // an icon file in the folder ToolbarPictureFolder
    std::string_view name;    // for automation and tests
};

constexpr std::string_view ToolbarPictureFolder = "Icons";

// The ids are the commands' own, not screen places.
constexpr auto ToolbarEntries = std::to_array<ToolbarEntry>({
    {0, NewCommand, "Neu", "Neu", "New.ico", "newAction"},
    {3, LoadCommand, "Laden", "Laden...", "Open.ico", "loadAction"},
    {4, SaveCommand, "Speichern", "Speichern", "Save.ico", "saveAction"},
    {5, SaveAsCommand, "Speichern unter...", "Speichern unter...", "SaveAs.ico", "saveAsAction"},
    {SeparatorId, nullptr, {}, {}, {}, {}},
    {1, CopyCommand, "Kopieren", "In Zwischenablage kopieren", "Copy1.ico", "copyAction"},
    {2, InvertCommand, "Invers", "Aktives Segment invertieren", "Refresh.ico", "invertAction"},
});

// The screen place of the button with that command id; -1 for any other id.
int ToolbarPlaceOf(int commandId);
