// The one window and the controls it is built from, and the pictures.

#include "../shell/events.h"
#include "../shell/iconfile.h"
#include "../shell/keyboard.h"
#include "../shell/layout.h"
#include "../shell/toolbar.h"
#include "desktopquirks.h"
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
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

QToolBar *Toolbar = nullptr;

namespace {

QRect ToQRect(const Rect &rect)
{
    return QRect(rect.x, rect.y, rect.width, rect.height);
}

KeyName KeyNameOf(int key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return KeyName::Letter;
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
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyName::Enter;
    case Qt::Key_Space:
        return KeyName::Space;
    case Qt::Key_Escape:
        return KeyName::Escape;
    case Qt::Key_F10:
        return KeyName::F10;
    default:
        return KeyName::Other;
    }
}

// A key event in the program's terms. A letter is its key, whatever Shift
// makes of it.
KeyPress KeyPressOf(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    const KeyName name = KeyNameOf(event.key());
    return {name, event.key() == Qt::Key_Backtab || (held & Qt::ShiftModifier), bool(held & Qt::ControlModifier),
            bool(held & Qt::AltModifier), name == KeyName::Letter ? char('A' + (event.key() - Qt::Key_A)) : '\0'};
}

bool MoveFocus(QWidget *from, bool forward)
{
    QWidget *to = WidgetOf(NextTabStop(HandleOf(from), forward));
    if (!to)
        return false;
    to->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool FollowKeyRule(const QKeyEvent &event);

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
        PlaceOnceFramed(this, event, framed);
        RefuseFullScreen(this, event);
        return QWidget::event(event);
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        KeepOwnSize(this);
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
        return event->type() == QEvent::KeyPress && FollowKeyRule(*static_cast<QKeyEvent *>(event));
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

// Gives the widget a font smaller than its own, half a point (or a pixel)
// at a time, until it fits; nothing where it fits already.
template <typename Fits>
void FitFont(QWidget *widget, Fits fits)
{
    QFont font = widget->font();
    while (!fits()) {
        if (font.pointSizeF() > 1)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        else if (font.pixelSize() > 1)
            font.setPixelSize(font.pixelSize() - 1);
        else
            return;
        widget->setFont(font);
    }
}

// A label's box grows to the right where its text needs more room than the
// layout gives it in the system's font, up to the next control of its row or
// the inside of its frame; where even that is too narrow, the label takes a
// smaller font.
void FitLabel(QAbstractButton *label)
{
    const auto inWindow = [](const QWidget *widget) { return QRect(widget->mapTo(Window, QPoint(0, 0)), widget->size()); };
    const QRect place = inWindow(label);
    int right = Window->width();
    if (const auto *frame = qobject_cast<const QGroupBox *>(label->parentWidget())) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect inside = frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, frame);
        right = std::min(right, inWindow(frame).x() + inside.right() + 1);
    }
    QList<QWidget *> others = Window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    if (label->parentWidget() != Window)
        others += label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *other : others) {
        const QRect there = inWindow(other);
        if (other != label && there.left() >= place.right() && there.top() <= place.bottom()
            && there.bottom() >= place.top())
            right = std::min(right, there.left());
    }
    const int room = right - place.x();
    FitFont(label, [label, room] { return label->sizeHint().width() <= room; });
    label->resize(std::max(place.width(), std::min(label->sizeHint().width(), room)), place.height());
}

QIcon EmptyToolbarPicture()
{
    QPixmap empty(ToolbarPictureSize, ToolbarPictureSize);
    empty.fill(Qt::transparent);
    return QIcon(empty);
}

// The toolbar lies across the window's full width. Where its labelled
// buttons do not fit in the system's font, their labels take a smaller one:
// cut by the window's edge, the last buttons could not be clicked, and
// narrower than its buttons, the toolbar would move them into a menu behind
// a "»" button, and the program shows no menus.
void FitToolbar()
{
    Toolbar->setFont(QFont());
    FitFont(Toolbar, [] { return Toolbar->sizeHint().width() <= Window->width(); });
    Toolbar->setGeometry(0, 0, Window->width(), Toolbar->sizeHint().height());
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

// The toolbar's button at a place of ToolbarEntries; null at the separator's.
QToolButton *ToolbarButtonAt(int place)
{
    const QList<QAction *> actions = Toolbar->actions();
    if (place < 0 || place >= actions.size() || actions[place]->isSeparator())
        return nullptr;
    return qobject_cast<QToolButton *>(Toolbar->widgetForAction(actions[place]));
}

// The place of the toolbar button that has the focus; -1 for none.
int ToolbarPlaceWithFocus(QWidget *focus)
{
    for (int place = 0; place < Toolbar->actions().size(); ++place)
        if (focus && ToolbarButtonAt(place) == focus)
            return place;
    return -1;
}

void GiveFocusBack()
{
    QWidget *back = WidgetOf(FocusBeforeToolbar);
    if (back && back != Window && back->isVisible() && back->isEnabled())
        return back->setFocus(Qt::OtherFocusReason);
    if (QWidget *focus = QApplication::focusWidget())
        focus->clearFocus();
    Window->setFocus();
}

// A key as the program's keyboard rules have it; true when it was taken.
bool FollowKeyRule(const QKeyEvent &event)
{
    QWidget *focus = QApplication::focusWidget();
    const KeyOutcome outcome = KeyRule(HandleOf(focus), KeyPressOf(event), ToolbarPlaceWithFocus(focus));
    switch (outcome.action) {
    case KeyAction::ToControl:
        return false;
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious:
        MoveFocus(focus, outcome.action == KeyAction::FocusNext);
        return true;
    case KeyAction::Nothing:
        return true;
    case KeyAction::RunCommand:
        HandleWindowEvent({EventKind::ToolbarEvent, nullptr, outcome.target});
        return true;
    case KeyAction::FocusToolbar:
        // A button takes no focus by a click, only by the keyboard.
        if (QToolButton *button = ToolbarButtonAt(outcome.target))
            button->setFocus(Qt::TabFocusReason);
        return true;
    case KeyAction::LeaveToolbar:
        GiveFocusBack();
        return true;
    }
    return false;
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
    button->setAccessibleDescription(action->toolTip());
    // Reached by F10, its keys go through the keyboard rules too.
    button->installEventFilter(Window);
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
    // The whole caption, in a smaller font where the system's is too wide.
    FitFont(frame, [frame] { return frame->minimumSizeHint().width() <= frame->width(); });
    frame->show();
    return HandleOf(frame);
}

// A group box is a screen reader's label of the controls it holds.
ControlHandle CreateCheckBox(const Rect &place, std::string_view text, std::string_view accessibleName,
                             ControlHandle frame)
{
    auto *box = Placed(new QCheckBox(ToQString(text), WidgetOf(frame)), place);
    box->setAccessibleName(ToQString(accessibleName));
    FitLabel(box);
    ReportClicks(box);
    return HandleOf(box);
}

ControlHandle CreateOptionButton(const Rect &place, std::string_view text, std::string_view accessibleName,
                                 ControlHandle frame)
{
    auto *option = Placed(new QRadioButton(ToQString(text), WidgetOf(frame)), place);
    option->setAccessibleName(ToQString(accessibleName));
    FitLabel(option);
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
    palette.setColor(QPalette::Base, QColor(QRgb(OutputBoxBackground)));
    palette.setColor(QPalette::Text, QColor(QRgb(OutputBoxTextColour)));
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
