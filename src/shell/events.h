#pragma once

// The one place every user action goes through.

#include "../platform/frontend.h"

enum class EventKind { ControlEvent, ToolbarEvent, CloseWindowEvent };

struct WindowEvent {
    EventKind kind;
    ControlHandle control = nullptr; // ControlEvent: the control the user used
    int commandId = -1;              // ToolbarEvent: a CommandId
};

// False for CloseWindowEvent, true for everything else.
bool HandleWindowEvent(const WindowEvent &event);
