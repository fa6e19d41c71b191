// The one window and the controls it is built from, and the pictures.

#include "../shell/events.h"
#include "../shell/iconfile.h"
#include "../shell/keyboard.h"
#include "../shell/layout.h"
#include "../shell/toolbar.h"
#include "pixeltoggle.h"
#include "qtfrontend.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QImageReader>
#include <QKeyEvent>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include <xcb/xcb.h>

QToolBar *Toolbar = nullptr;

namespace {

QRect ToQRect(const Rect &rect)
{
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

// Moves a shown window's frame to a new left edge and leaves its top alone:
// under X11 the request names no new top at all, which a window manager
// could act on. It names the frame's left edge: the window was placed by its
// frame before it first showed, so Qt told the window manager (by its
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

KeyName KeyNameOf(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyName::Tab;
    case Qt::Key_Left:
        return KeyName::Left;
    case Qt::Key_Right:
        return KeyName::Right;
    case Qt::Key_Up:
        return KeyName::Up;
    case Qt::Key_Down:
        return KeyName::Down;
    default:
        return KeyName::Other;
    }
}

bool MoveFocus(QWidget *from, bool forward)
{
    QWidget *to = WidgetOf(NextTabStop(HandleOf(from), forward));
    if (!to)
        return false;
    to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// The window reports its close box to the event dispatch, and hands the keys
// of every control to the program's keyboard rules before the control sees
// them (every "Aktiv" option is a stop of its own, unlike Qt's radio groups,
// and arrow keys move no focus).
class PixkorWindow : public QWidget {
public:
    PixkorWindow()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                               | Qt::WindowCloseButtonHint)
    {
    }

protected:
    bool event(QEvent *event) override
    {
        // A window manager frames the window only after it is shown, so the
        // first placement knew no frame. Once the frame is there, centre the
        // whole window again, this once: later moves are the user's.
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize
                            || event->type() == QEvent::WindowStateChange;
        if (placed && !framed && isVisible() && frameGeometry().size() != size()) {
            framed = true;
            PlaceOnPrimaryScreen(this);
            if (QGuiApplication::platformName() == QLatin1String("wayland"))
                takeSizesFromCompositor();
        }
        return QWidget::event(event);
    }

    // Under Wayland a compositor that draws no frame leaves it to Qt, and
    // Qt's title bar has maximise and minimise buttons whatever the window's
    // flags. Some compositors (weston) maximise a window of fixed size all
    // the same, by its button or their own keys, and a window that then shows
    // another size than the one it was given breaks the protocol and is cut
    // off. So where Qt draws the frame, the window takes any size it is
    // given, shows one frame of it and asks for its normal state back; a size
    // dragged at an edge is undone at once. Where the compositor draws the
    // frame, the fixed size keeps its maximise button away.
    void takeSizesFromCompositor()
    {
        windowHandle()->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    }

    // A size other than the window's own comes from the compositor (see
    // above); a maximised or full-screen one is shown once before the window
    // asks for its normal state, as the protocol wants it on screen first.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        if (size() == minimumSize())
            return;
        constexpr Qt::WindowStates sizedByCompositor = Qt::WindowMaximized | Qt::WindowFullScreen;
        if (windowState() & sizedByCompositor) {
            repaint();
            setWindowState(windowState() & ~sizedByCompositor);
        } else {
            resize(minimumSize());
        }
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (HandleWindowEvent({EventKind::CloseWindowEvent}))
            return event->ignore();
        event->accept();
        QCoreApplication::quit();
    }

    bool focusNextPrevChild(bool next) override { return MoveFocus(QApplication::focusWidget(), next); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        const KeyPress press{KeyNameOf(key->key()), key->key() == Qt::Key_Backtab || (held & Qt::ShiftModifier),
                             bool(held & Qt::ControlModifier), bool(held & Qt::AltModifier)};
        QWidget *focus = QApplication::focusWidget();
        switch (KeyRule(HandleOf(focus), press)) {
        case KeyOutcome::ToControl:
            return false;
        case KeyOutcome::FocusNext:
            return MoveFocus(focus, true), true;
        case KeyOutcome::FocusPrevious:
            return MoveFocus(focus, false), true;
        case KeyOutcome::Nothing:
            return true;
        }
        return false;
    }

private:
    bool framed = false;
};

PixkorWindow *Window = nullptr;
QButtonGroup *OptionGroup = nullptr;

// Every control takes the focus by Tab and by a click, and its keys go
// through the window's keyboard rules first. The place is in the window's
// client area, whatever widget holds the control.
template <typename Control>
Control *Placed(Control *control, const Rect &place)
{
    control->setGeometry(ToQRect(place).translated(-control->parentWidget()->mapTo(Window, QPoint(0, 0))));
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(Window);
    control->show();
    return control;
}

void ReportClicks(QAbstractButton *control)
{
    QObject::connect(control, &QAbstractButton::clicked, Window,
                     [control] { HandleWindowEvent({EventKind::ControlEvent, HandleOf(control)}); });
}

void ReportToggleClick(PixelToggleButton *toggle)
{
    HandleWindowEvent({EventKind::ControlEvent, HandleOf(toggle)});
}

QIcon EmptyToolbarPicture()
{
    QPixmap empty(ToolbarPictureSize, ToolbarPictureSize);
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

// The toolbar is as wide as its buttons need, past the window's edge if need
// be, where the window cuts them off. Narrower, it would move the buttons
// that do not fit into a menu behind a "»" button, and the program shows no
// menus.
void FitToolbar()
{
    const QSize needed = Toolbar->sizeHint();
    Toolbar->setGeometry(0, 0, std::max(Window->width(), needed.width()), needed.height());
}

void CreateToolbar()
{
    Toolbar = new QToolBar(Window);
    Toolbar->setObjectName(QStringLiteral("toolbar"));
    Toolbar->setMovable(false);
    Toolbar->setFloatable(false);
    Toolbar->setIconSize(QSize(ToolbarPictureSize, ToolbarPictureSize));
    Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    FitToolbar();
    Toolbar->show();
}

} // namespace

WindowHandle OpenWindow(std::string_view title, int width, int height)
{
    Q_INIT_RESOURCE(appicon); // the icon lives in a static library
    Window = new PixkorWindow;
    Window->setObjectName(QStringLiteral("mainWindow"));
    Window->setWindowTitle(ToQString(title));
    Window->setWindowIcon(QIcon(QStringLiteral(":/pixkor.png")));
    Window->setAttribute(Qt::WA_AlwaysShowToolTips);
    Window->setFixedSize(width, height);
    Window->installEventFilter(Window);
    // No control has the focus until the user gives it one.
    Window->setFocusPolicy(Qt::NoFocus);
    OptionGroup = new QButtonGroup(Window);
    OptionGroup->setExclusive(true);
    CreateToolbar();

    PlaceOnPrimaryScreen(Window);
    Window->show();
    // Only a shown window knows the size of its frame; centre the whole of it.
    PlaceOnPrimaryScreen(Window);
    Window->activateWindow();
    Window->setFocus();
    return WindowHandleOf(Window);
}

void AddToolbarButton(int commandId, std::string_view label, std::string_view toolTip, PictureHandle picture,
                      std::string_view name)
{
    const QString text = ToQString(label);
    const QPixmap &shown = PixmapOf(picture);
    QAction *action = Toolbar->addAction(QIcon(shown), text);
    action->setObjectName(ToQString(name));
    action->setIconText(text); // a toolbar button would otherwise drop a trailing "..."
    action->setToolTip(ToQString(toolTip));
    action->setData(commandId);
    auto *button = static_cast<QToolButton *>(Toolbar->widgetForAction(action));
    button->setObjectName(action->objectName() + QStringLiteral("Button"));
    // A button without its picture keeps an empty place of the picture's
    // size, so that its label stays in line with the others and the toolbar
    // keeps its height. Set last: a change of the action would give the
    // button the action's (empty) icon again.
    if (shown.isNull())
        button->setIcon(EmptyToolbarPicture());
    QObject::connect(action, &QAction::triggered, Window, [action] {
        HandleWindowEvent({EventKind::ToolbarEvent, nullptr, action->data().toInt()});
    });
    FitToolbar();
}

void AddToolbarSeparator()
{
    Toolbar->addSeparator();
    FitToolbar();
}

int ToolbarHeight()
{
    return Toolbar->geometry().height();
}

ControlHandle CreateFrame(const Rect &place, std::string_view caption)
{
    auto *frame = new QGroupBox(ToQString(caption), Window);
    frame->setGeometry(ToQRect(place));
    frame->show();
    return HandleOf(frame);
}

// A group box is a screen reader's label of the controls it holds.
ControlHandle CreateCheckBox(const Rect &place, std::string_view text, std::string_view accessibleName,
                             ControlHandle frame)
{
    auto *box = Placed(new QCheckBox(ToQString(text), WidgetOf(frame)), place);
    box->setAccessibleName(ToQString(accessibleName));
    ReportClicks(box);
    return HandleOf(box);
}

ControlHandle CreateOptionButton(const Rect &place, std::string_view text, std::string_view accessibleName,
                                 ControlHandle frame)
{
    auto *option = Placed(new QRadioButton(ToQString(text), WidgetOf(frame)), place);
    option->setAccessibleName(ToQString(accessibleName));
    OptionGroup->addButton(option);
    ReportClicks(option);
    return HandleOf(option);
}

ControlHandle CreatePixelToggle(const Rect &place, std::string_view name, PictureHandle offPicture)
{
    auto *toggle = Placed(new PixelToggleButton(PixmapOf(offPicture), ReportToggleClick, Window), place);
    toggle->setAccessibleName(ToQString(name));
    return HandleOf(toggle);
}

ControlHandle CreateOutputBox(const Rect &place, std::string_view accessibleName)
{
    auto *box = Placed(new QTextEdit(Window), place);
    box->setObjectName(QStringLiteral("outputBox"));
    box->setAccessibleName(ToQString(accessibleName));
    box->setLineWrapMode(QTextEdit::NoWrap);
    box->setTabChangesFocus(false);
    // The editor offers no menus and takes nothing by drag and drop.
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->viewport()->setAcceptDrops(false);

    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    // The selection stays visible while the box does not have the focus.
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    box->setPalette(palette);
    return HandleOf(box);
}

bool ControlTakesFocus(ControlHandle control)
{
    const QWidget *widget = WidgetOf(control);
    return widget->isEnabled() && widget->isVisible();
}

namespace {

QString PicturePath(std::string_view folder, std::string_view name)
{
    return folder.empty() ? ToQString(name) : ToQString(folder) + QLatin1Char('/') + ToQString(name);
}

QImage ReadPicture(const QString &path, PictureFormat format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    // Read as the format it must have, and only as that.
    QImageReader reader(&buffer, format == PictureFormat::Icon ? "ico" : "bmp");
    reader.setAutoDetectImageFormat(false);
    if (format == PictureFormat::Icon)
        reader.jumpToImage(IconPictureToShow(std::string_view(bytes.constData(), std::size_t(bytes.size()))));
    return reader.read();
}

} // namespace

// What a picture handle points to: the picture as loaded, and ready to draw.
struct LoadedPicture {
    QImage image;
    QPixmap pixmap;
};

const QImage &ImageOf(PictureHandle picture)
{
    static const QImage empty;
    return picture ? reinterpret_cast<const LoadedPicture *>(picture)->image : empty;
}

const QPixmap &PixmapOf(PictureHandle picture)
{
    static const QPixmap empty;
    return picture ? reinterpret_cast<const LoadedPicture *>(picture)->pixmap : empty;
}

PictureHandle LoadPicture(std::string_view folder, std::string_view name, PictureFormat format)
{
    QImage image = ReadPicture(PicturePath(folder, name), format);
    if (image.isNull())
        return nullptr;
    if (format == PictureFormat::Icon && image.size() != QSize(ToolbarPictureSize, ToolbarPictureSize))
        image = image.scaled(ToolbarPictureSize, ToolbarPictureSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Kept until the program ends, like every picture.
    auto *picture = new LoadedPicture{image, QPixmap::fromImage(image)};
    return reinterpret_cast<PictureHandle>(picture);
}

void RunEventLoop()
{
    QApplication::exec();
}

void SetPressedPicture(ControlHandle control, PictureHandle onPicture)
{
    static_cast<PixelToggleButton *>(WidgetOf(control))->setOnPicture(PixmapOf(onPicture));
}
