// The window contract test's probe on the Qt front-end, offscreen.

#include "contract/probe.h"
#include "editing/grid.h"
#include "qt/qtfrontend.h"
#include "shell/startup.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace Probe {

void StartProgram()
{
    // Returns at once while MainWindow is set, so repeated calls from many tests do not start the
    // program again.
    if (MainWindow)
        return;
    StartPixkor();
    (void)QTest::qWaitForWindowActive(MainWidget());
}

void HandlePendingEvents()
{
    QCoreApplication::processEvents();
}

Rect PlaceOf(ControlHandle control)
{
    const QWidget *widget = WidgetOf(control);
    // Maps the widget's top-left corner into the main widget's coordinates, so a control nested in
    // frames gets its place within the window's client area rather than within its parent.
    const QRect place(widget->mapTo(MainWidget(), QPoint(0, 0)), widget->size());
    return {place.x(), place.y(), place.width(), place.height()};
}

Rect ToolbarPlace()
{
    // geometry() is relative to the toolbar's parent widget, unlike PlaceOf, which maps to the
    // main widget.
    const QRect place = Toolbar->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
}

std::string TextOf(ControlHandle control)
{
    QWidget *widget = WidgetOf(control);
    // A group box reports its title, a button its text unless that is empty, and anything else, an
    // icon-only button included, its accessible name.
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        return ToUtf8(frame->title());
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && !button->text().isEmpty())
        return ToUtf8(button->text());
    return ToUtf8(widget->accessibleName());
}

std::string AccessibleNameOf(ControlHandle control)
{
    const QAccessibleInterface *face = QAccessible::queryAccessibleInterface(WidgetOf(control));
    // Asks the accessibility layer rather than the widget, and yields an empty string when no
    // interface exists.
    return face ? ToUtf8(face->text(QAccessible::Name)) : std::string();
}

std::vector<ToolbarButtonSeen> ToolbarButtons()
{
    std::vector<ToolbarButtonSeen> seen;
    for (QAction *action : Toolbar->actions()) {
        // A separator becomes id -1 with empty texts and no icon, so vector index and action index
        // stay equal, as ToolbarPlaceWithFocus counts them.
        if (action->isSeparator()) {
            seen.push_back({-1, {}, {}, false});
            continue;
        }
        auto *button = qobject_cast<QToolButton *>(Toolbar->widgetForAction(action));
        // The id comes from the action's data, the label from the button, the tooltip from the
        // action.
        seen.push_back({action->data().toInt(), ToUtf8(button->text()), ToUtf8(action->toolTip()),
                        !action->icon().isNull()});
    }
    return seen;
}

std::string WindowTitle()
{
    return ToUtf8(MainWidget()->windowTitle());
}

Rect ClientArea()
{
    // Client coordinates start at 0,0 in the main widget itself; OuterPlace uses frameGeometry,
    // which includes the window frame.
    return {0, 0, MainWidget()->width(), MainWidget()->height()};
}

Rect OuterPlace()
{
    const QRect outer = MainWidget()->frameGeometry();
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

Rect ScreenArea()
{
    const QRect screen = MainWidget()->screen()->geometry();
    return {screen.x(), screen.y(), screen.width(), screen.height()};
}

ControlHandle FocusedControl()
{
    QWidget *focus = QApplication::focusWidget();
    // The main widget holding the focus counts as no control, the same as no focus at all.
    return focus && focus != MainWidget() ? HandleOf(focus) : nullptr;
}

void FocusNoControl()
{
    // Activates and waits first so the focus changes below act on the active window; the main
    // widget then takes the focus, which FocusedControl reports as null.
    MainWidget()->activateWindow();
    (void)QTest::qWaitForWindowActive(MainWidget());
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    MainWidget()->setFocus();
}

void Focus(ControlHandle control)
{
    WidgetOf(control)->setFocus(Qt::OtherFocusReason);
}

void Press(const KeyPress &press)
{
    // Space and Other both stay Key_Space.
    Qt::Key key = Qt::Key_Space;
    switch (press.key) {
    case KeyName::Tab:
        key = Qt::Key_Tab;
        break;
    case KeyName::Left:
        key = Qt::Key_Left;
        break;
    case KeyName::Right:
        key = Qt::Key_Right;
        break;
    case KeyName::Up:
        key = Qt::Key_Up;
        break;
    case KeyName::Down:
        key = Qt::Key_Down;
        break;
    case KeyName::Enter:
        key = Qt::Key_Return;
        break;
    case KeyName::Space:
    case KeyName::Other:
        break;
    case KeyName::Escape:
        key = Qt::Key_Escape;
        break;
    case KeyName::F10:
        key = Qt::Key_F10;
        break;
    case KeyName::Letter:
        // press.letter is taken as an uppercase letter: 'C' gives Key_A + 2, which is Key_C.
        key = Qt::Key(Qt::Key_A + (press.letter - 'A'));
        break;
    }
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, press.shift);
    held.setFlag(Qt::ControlModifier, press.control);
    held.setFlag(Qt::AltModifier, press.alt);
    // Qt reports Shift+Tab as Backtab, as a keyboard does.
    if (key == Qt::Key_Tab && press.shift)
        key = Qt::Key_Backtab;
    // With nothing focused the key goes to the main widget, so the press still reaches the window.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : MainWidget();
    QTest::keyClick(target, key, held);
}

int ToolbarPlaceWithFocus()
{
    const QList<QAction *> actions = Toolbar->actions();
    // Places count separators too, matching ToolbarButtons; -1 when no toolbar widget has the
    // focus.
    for (int place = 0; place < actions.size(); ++place)
        if (QApplication::focusWidget() && Toolbar->widgetForAction(actions[place]) == QApplication::focusWidget())
            return place;
    return -1;
}

std::string OutputText()
{
    QString text = OutputTextBox()->toPlainText();
    // A newline ends any non-empty text, so "a" reads as "a\n", and an empty box stays empty.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return ToUtf8(text);
}

int OutputCaret()
{
    // The caret as a character offset from the start of the document.
    return OutputTextBox()->textCursor().position();
}

void UndoOutput()
{
    OutputTextBox()->undo();
}

void ClearOutput()
{
    OutputTextBox()->clear();
}

std::string ClipboardText()
{
    return ToUtf8(QGuiApplication::clipboard()->text());
}

int PictureWidth(PictureHandle picture)
{
    return ImageOf(picture).width();
}

int PictureHeight(PictureHandle picture)
{
    return ImageOf(picture).height();
}

} // namespace Probe
