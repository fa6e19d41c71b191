#pragma once

// The toolbar, described once: one row per button in screen order, the
// separator a row of its own. Dispatch, start-up and every front-end's
// toolbar walk this table; a new command is one more row.

#include "../definition/filecommands.h"
#include "../editing/editcommands.h"

#include <array>
#include <string_view>

using CommandProcedure = void (*)();

// The commands' ids, as a toolbar press reports them.
enum CommandId : int { NewId = 0, CopyId = 1, InvertId = 2, LoadId = 3, SaveId = 4, SaveAsId = 5 };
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

constexpr auto ToolbarEntries = std::to_array<ToolbarEntry>({
    {NewId, NewCommand, "Neu", "Neu", "New.ico", "newAction"},
    {LoadId, LoadCommand, "Laden", "Laden...", "Open.ico", "loadAction"},
    {SaveId, SaveCommand, "Speichern", "Speichern", "Save.ico", "saveAction"},
    {SaveAsId, SaveAsCommand, "Speichern unter...", "Speichern unter...", "SaveAs.ico", "saveAsAction"},
    {SeparatorId, nullptr, {}, {}, {}, {}},
    {CopyId, CopyCommand, "Kopieren", "In Zwischenablage kopieren", "Copy1.ico", "copyAction"},
    {InvertId, InvertCommand, "Invers", "Aktives Segment invertieren", "Refresh.ico", "invertAction"},
});

// The screen place of the button with that command id; -1 for any other id.
int ToolbarPlaceOf(int commandId);
