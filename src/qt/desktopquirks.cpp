// Where desktops differ: the X11 and Wayland special cases of the window.

#include "desktopquirks.h"

#include "../shell/layout.h"

#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// X11, icewm: moves a shown window's frame to a new left edge and leaves its
// top alone: under X11 the request names no new top at all, which a window
// manager could act on. It names the frame's left edge: the window was placed
// by its frame before it first showed, so Qt told the window manager (by its
// gravity) that positions are the frame's.
void MoveAcross(QWidget *window, int frameLeft)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return window->move(frameLeft, window->frameGeometry().top());
    const uint32_t left = uint32_t(qRound(frameLeft * window->devicePixelRatio()));
    xcb_configure_window(x11->connection(), xcb_window_t(window->winId()), XCB_CONFIG_WINDOW_X, &left);
    xcb_flush(x11->connection());
}

// Wayland (weston): a compositor that draws no frame leaves it to Qt, and
// Qt's title bar has maximise and minimise buttons whatever the window's
// flags. Some compositors (weston) maximise a window of fixed size all the
// same, by its button or their own keys, and a window that then shows
// another size than the one it was given breaks the protocol and is cut off.
// So where Qt draws the frame, the window takes any size it is given, shows
// one frame of it and asks for its normal state back; a size dragged at an
// edge is undone at once (KeepOwnSize). Where the compositor draws the frame,
// the fixed size keeps its maximise button away.
void TakeSizesFromCompositor(QWidget *window)
{
    window->windowHandle()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// X11, icewm: leaving full screen, icewm may still be busy with the window
// when a move comes, and then leaves the window where full screen put it (one
// time in four, on a loaded machine more). So the window asks again, every
// tenth of a second for `tries` times, while it still stands at `stuck`, where
// full screen put it: once it has moved, to `place` or wherever the user took
// it, it asks no more.
void ReturnTo(QWidget *window, QPoint place, QPoint stuck, int tries)
{
    if (window->geometry().topLeft() != stuck || tries == 0)
        return;
    window->windowHandle()->setPosition(place);
    QTimer::singleShot(100, window, [=] { ReturnTo(window, place, stuck, tries - 1); });
}

} // namespace

void PlaceOnPrimaryScreen(QWidget *window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = window->frameGeometry().size();
    const int left = screen.x() + CentredStart(screen.width(), outer.width());
    const int top = screen.y() + CentredStart(screen.height(), outer.height());
    // A window taller than the screen starts at the screen's top whatever its
    // frame, so its first showing put it there already. Some window managers
    // (icewm) move such a window only with its title bar above the screen:
    // it only moves across.
    if (window->isVisible() && window->frameGeometry().top() == top && outer.height() > screen.height())
        return MoveAcross(window, left);
    window->move(left, top);
}

// Every X11 window manager: it frames the window only after it is shown, so
// the first placement knew no frame. Once the frame is there, centre the
// whole window again, this once: later moves are the user's.
void PlaceOnceFramed(QWidget *window, QEvent *event, bool &framed)
{
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize
                        || event->type() == QEvent::WindowStateChange;
    if (placed && !framed && window->isVisible() && window->frameGeometry().size() != window->size()) {
        framed = true;
        PlaceOnPrimaryScreen(window);
        if (QGuiApplication::platformName() == QLatin1String("wayland"))
            TakeSizesFromCompositor(window);
    }
}

// X11, icewm: its full-screen key (Alt+F11) puts a window of fixed size at
// the screen's corner with its title bar above the screen, and leaves it
// there, as the window cannot take the screen's size. The window refuses full
// screen as it refuses maximising: it asks for its normal state back and
// moves its frame back to where it stood (ReturnTo). (Under Wayland
// KeepOwnSize does.)
void RefuseFullScreen(QWidget *window, QEvent *event)
{
    // Where the window stood last in its frame; a window in full screen has none.
    static QPoint framedPlace;
    const bool fullScreen = window->windowState() & Qt::WindowFullScreen;
    if (event->type() == QEvent::Move && !fullScreen && window->frameGeometry().size() != window->size())
        framedPlace = window->geometry().topLeft();
    if (event->type() != QEvent::WindowStateChange || !fullScreen
        || QGuiApplication::platformName() == QLatin1String("wayland"))
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowFullScreen);
    ReturnTo(window, framedPlace, window->geometry().topLeft(), 20);
}

// Wayland (see TakeSizesFromCompositor): a size other than the window's own
// comes from the compositor; a maximised or full-screen one is shown once
// before the window asks for its normal state, as the protocol wants it on
// screen first.
void KeepOwnSize(QWidget *window)
{
    if (window->size() == window->minimumSize())
        return;
    constexpr Qt::WindowStates sizedByCompositor = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (window->windowState() & sizedByCompositor) {
        window->repaint();
        window->setWindowState(window->windowState() & ~sizedByCompositor);
    } else {
        window->resize(window->minimumSize());
    }
}

// Wayland, Qt 6.4: taking the connection to the compositor down as the
// program ends can wait for ever: Qt's Wayland event thread waits for a read
// that the main thread prepared and never made, while the main thread waits
// for the event thread to end (once in some thirty ends on a loaded machine).
// The window is gone by then and every file is closed, so under Wayland the
// program ends there and the compositor drops the connection.
void EndBeforeWaylandTeardown(int exitCode)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
