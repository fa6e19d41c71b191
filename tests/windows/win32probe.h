#pragma once

// Driving the real Win32 window from a test: messages handled as the
// program's loop handles them, and real key presses.

#include <functional>
#include <vector>

#include <windows.h>

// Handles messages until the condition holds or five seconds have passed.
bool WaitFor(const std::function<bool()> &condition);
void HandlePendingMessages();
// Real key presses, through the system's input queue to the focused control.
void PressKeys(const std::vector<WORD> &held, WORD key);
