/*
 * Routes each window event: a toolbar id runs its table row's command, a control use marks the
 * active segment, and only a close returns false.
 */
#include "events.h"

#include "../editing/grid.h"
#include "toolbar.h"

bool HandleWindowEvent(const WindowEvent &event)
{
    switch (event.kind) {
    case EventKind::ToolbarEvent:
        // Any id without a command does nothing.
        if (const int place = ToolbarPlaceOf(event.commandId); place >= 0 && ToolbarEntries[place].command)
            ToolbarEntries[place].command();
        return true;
    case EventKind::ControlEvent:
        MarkActiveSegment(event.control);
        return true;
    case EventKind::CloseWindowEvent:
        return false;
    }
    // Reached only for a value outside the three enum kinds.
    return true;
}
