/*
 * Looks up toolbar rows by command id and builds each button's tooltip from its row.
 */
#include "toolbar.h"

int ToolbarPlaceOf(int commandId)
{
    // Checked first, so the separator row never counts as a place.
    if (commandId == SeparatorId)
        return -1;
    for (int place = 0; place < int(ToolbarEntries.size()); ++place)
        if (ToolbarEntries[place].commandId == commandId)
            return place;
    return -1;
}

std::string ToolbarToolTip(const ToolbarEntry &entry)
{
    if (!entry.key.letter)
        return std::string(entry.toolTip);
    return std::string(entry.toolTip) + " (" + CommandKeyText(entry.key) + ")";
}
