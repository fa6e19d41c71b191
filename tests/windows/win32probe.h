#pragma once

// Driving the real Win32 window from a test: messages handled as the
// program's loop handles them, and real key presses.

#include <functional>
#include <initializer_list>

#include <windows.h>

// Handles messages until the condition holds or five seconds have passed.
bool WaitFor(const std::function<bool()> &condition);
void HandlePendingMessages();
// Real key presses, through the system's input queue to the focused control.
void PressKeys(std::initializer_list<WORD> held, WORD key);
