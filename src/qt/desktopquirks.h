#pragma once

// What the window does for one window system or window manager alone: each
// function says which desktop needs it and why. The window calls them and
// otherwise knows nothing of the desktop it runs on.

class QEvent;
class QWidget;

// Centres the window's outer frame on the whole primary display.
void PlaceOnPrimaryScreen(QWidget *window);

// From the window's event(): centres the window once more the first time it
// shows with a frame; sets `framed` then.
void PlaceOnceFramed(QWidget *window, QEvent *event, bool &framed);

// From the window's event(): a full-screen state that a window manager gave
// the window is handed back at once.
void RefuseFullScreen(QWidget *window, QEvent *event);

// From the window's resizeEvent(), after QWidget's: a size the window was
// not given goes back to its own.
void KeepOwnSize(QWidget *window);

// After the event loop: under Wayland, ends the program with `exitCode` at
// once, before Qt takes the platform down.
void EndBeforeWaylandTeardown(int exitCode);
