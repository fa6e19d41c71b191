// What only the Qt window shows: its frame, the toolbar's buttons and
// pictures, the output box's settings, what clicks and Space do to the grid,
// and how a toggle paints its pictures and its focus. Where controls sit, the
// focus chain and the keys are the window contract's (tests/contract/).

#include "editing/grid.h"
#include "shell/events.h"
#include "qt/pixeltoggle.h"
#include "qt/qtfrontend.h"
#include "shell/layout.h"
#include "shell/startup.h"
#include "shell/toolbar.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

// The size of every pixel toggle, square.
static const int ToggleSize = PixelToggleRect(0, 1, 1, 0).width;

class tst_Window : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void windowFrame();
    void togglesKeepTheirPicturesAtTheirOwnSize();
    void outputBox();
    void everythingInsideClientArea();
    void toolbar();

    void clickOnPixelFlipsItAndActivatesItsSegment();
    void spaceOnFocusedToggle();
    void heldDownToggleShowsOnPicture();
    void toggleStateForScreenReaders();
    void togglePictureCutAndCentred_data();
    void togglePictureCutAndCentred();
    void focusedToggleShowsDottedRectangle();
    void mouseFocusShowsNoRectangle();
    void clickChangesOnlyThatControl();
    void programChangesRaiseNoEvents();
    void activeSegmentWithNoneSelected();

    void copyShowsTheNewLineWhenScrolledDown();

private:
};

void tst_Window::initTestCase()
{
    StartPixkor();
    QVERIFY(QTest::qWaitForWindowActive(MainWidget()));
}

void tst_Window::init()
{
    // Some tests open windows of their own.
    MainWidget()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(MainWidget()));
    GridSnapshot blank;
    ApplyGridSnapshot(blank);
}

void tst_Window::windowFrame()
{
    // Fixed: no sizing.
    QCOMPARE(MainWidget()->minimumSize(), MainWidget()->size());
    QCOMPARE(MainWidget()->maximumSize(), MainWidget()->size());
    const Qt::WindowFlags flags = MainWidget()->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!MainWidget()->windowIcon().isNull());
}

void tst_Window::togglesKeepTheirPicturesAtTheirOwnSize()
{
    for (int segment = 0; segment < SegmentCount; ++segment)
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column) {
                PixelToggleButton *toggle = PixelToggle(segment, column, row);
                QVERIFY(toggle->isCheckable());
                QVERIFY(toggle->isVisible());
                QCOMPARE(toggle->offPicture().size(), ImageOf(ImageGreen).size());
                QCOMPARE(toggle->offPicture().toImage(), ImageOf(ImageGreen).convertToFormat(QImage::Format_RGB32));
                QCOMPARE(toggle->onPicture().toImage(), ImageOf(ImageBlack).convertToFormat(QImage::Format_RGB32));
            }
}

void tst_Window::outputBox()
{
    QCOMPARE(OutputTextBox()->lineWrapMode(), QTextEdit::NoWrap);
    QVERIFY(!OutputTextBox()->isReadOnly());
    QCOMPARE(OutputTextBox()->palette().color(QPalette::Base).rgb(), QRgb(0xFF000000 | OutputBoxBackground));
    QCOMPARE(OutputTextBox()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(OutputTextBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(OutputTextBox()->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!OutputTextBox()->acceptDrops());
    QVERIFY(!OutputTextBox()->viewport()->acceptDrops());
}

void tst_Window::everythingInsideClientArea()
{
    const QRect client(0, 0, WindowWidth, WindowHeight);
    QCOMPARE(Toolbar->geometry().topLeft(), QPoint(0, 0));
    QCOMPARE(Toolbar->width(), WindowWidth);
    const QList<QWidget *> children = MainWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    QVERIFY(children.size() > SegmentCount * (1 + ColumnCount * RowCount) + 1);
    int inFrames = 0;
    for (QWidget *child : children) {
        QVERIFY2(client.contains(child->geometry()), qPrintable(child->objectName()));
        // A frame's controls lie inside it.
        if (auto *frame = qobject_cast<QGroupBox *>(child))
            for (QWidget *inner : frame->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                QVERIFY2(frame->rect().contains(inner->geometry()), qPrintable(frame->title()));
                ++inFrames;
            }
    }
    QCOMPARE(inFrames, SegmentCount * 2);
}

void tst_Window::toolbar()
{
    const QList<QAction *> actions = Toolbar->actions();
    QCOMPARE(actions.size(), int(ToolbarPictures.size()));
    QCOMPARE(Toolbar->iconSize(), QSize(ToolbarPictureSize, ToolbarPictureSize));
    QCOMPARE(Toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Tooltips show even while another program's window is active.
    QVERIFY(MainWidget()->testAttribute(Qt::WA_AlwaysShowToolTips));
    for (int place = 0; place < actions.size(); ++place) {
        QAction *action = actions[place];
        if (action->isSeparator())
            continue;
        auto *button = qobject_cast<QToolButton *>(Toolbar->widgetForAction(action));
        QVERIFY(button);
        QVERIFY(!action->isCheckable());
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        // The tooltip names the key, and a screen reader reads it as the
        // button's description.
        const QString toolTip = ToQString(ToolbarToolTip(ToolbarEntries[place]));
        QCOMPARE(action->toolTip(), toolTip);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        QCOMPARE(face->text(QAccessible::Name), ToQString(ToolbarEntries[place].label));
        QCOMPARE(face->text(QAccessible::Description), toolTip);
        QVERIFY(!button->objectName().isEmpty());
        const QImage picture = ImageOf(ToolbarPictures[place]);
        QCOMPARE(picture.size(), QSize(ToolbarPictureSize, ToolbarPictureSize));
        QCOMPARE(action->icon().pixmap(picture.size()).toImage().convertToFormat(QImage::Format_ARGB32),
                 picture.convertToFormat(QImage::Format_ARGB32));
    }
}

void tst_Window::clickOnPixelFlipsItAndActivatesItsSegment()
{
    ActiveOption(2)->click();
    QCOMPARE(ActiveSegment(), 2);
    const GridSnapshot before = TakeGridSnapshot();

    PixelToggleButton *toggle = PixelToggle(5, 3, 4);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(toggle->isChecked());
    QCOMPARE(ActiveSegment(), 5);
    QVERIFY(ActiveOption(5)->isChecked());
    QVERIFY(!ActiveOption(2)->isChecked());

    GridSnapshot expected = before;
    expected.setPixel(5, 3, 4, true);
    expected.activeSegment = 5;
    QCOMPARE(TakeGridSnapshot(), expected);

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!toggle->isChecked());
    QCOMPARE(ActiveSegment(), 5);
}

void tst_Window::spaceOnFocusedToggle()
{
    PixelToggleButton *toggle = PixelToggle(6, 5, 8);
    toggle->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), toggle);
    QTest::keyClick(toggle, Qt::Key_Space);
    QVERIFY(toggle->isChecked());
    QCOMPARE(ActiveSegment(), 6);
}

// What screen readers see of a pixel toggle: a check box named after its
// place, checkable, checked while on and not checked while off.
void tst_Window::toggleStateForScreenReaders()
{
    PixelToggleButton *toggle = PixelToggle(3, 2, 5);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(toggle);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::CheckBox);
    QCOMPARE(face->text(QAccessible::Name), ToQString(PixelToggleName(3, 2, 5)));
    QVERIFY(face->state().checkable);
    QVERIFY(!face->state().checked);

    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(face->state().checkable);
    QVERIFY(face->state().checked);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(!face->state().checked);
    // Set by the program (Neu, Invers, Laden) as well.
    SetPixelState(3, 2, 5, true);
    QVERIFY(face->state().checked);
}

// Where the toggle shows its on picture: the box of its near-black pixels.
static QRect OnPictureIn(PixelToggleButton *toggle)
{
    const QImage face = toggle->grab().toImage();
    QRect box;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if (face.pixelColor(x, y) == ImageOf(ImageBlack).pixelColor(7, 7))
                box |= QRect(x, y, 1, 1);
    return box;
}

void tst_Window::heldDownToggleShowsOnPicture()
{
    PixelToggleButton *toggle = PixelToggle(1, 2, 2);
    QVERIFY(OnPictureIn(toggle).isEmpty());

    QTest::mousePress(toggle, Qt::LeftButton);
    const QRect held = OnPictureIn(toggle);
    QTest::mouseRelease(toggle, Qt::LeftButton);
    QVERIFY(toggle->isChecked());
    const QRect on = OnPictureIn(toggle);

    QVERIFY(!on.isEmpty());
    QCOMPARE(held.size(), on.size());
    QCOMPARE(held.topLeft(), on.topLeft() + QPoint(1, 1));
    // Centred on the face, never scaled.
    const int picture = ImageOf(ImageBlack).width();
    const int middle = (ToggleSize - picture) / 2 + (picture - 1) / 2;
    QCOMPARE(on.center(), QPoint(middle, middle));
}

// A picture whose every pixel differs from every other: red counts the
// columns, green the rows, blue tells the pictures apart.
static QPixmap CodedPicture(QSize size, int blue)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(8 * x + 4, 8 * y + 4, blue));
    return QPixmap::fromImage(image);
}

void tst_Window::togglePictureCutAndCentred_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("withOnPicture");
    for (const QSize size : {QSize(20, 20), QSize(14, 14), QSize(9, 12), QSize(24, 7)}) {
        for (const char *state : {"off", "on", "held", "held on"})
            QTest::addRow("%dx%d %s", size.width(), size.height(), state) << size << QString::fromLatin1(state) << true;
    }
    // Without an on picture the off picture shows in every state.
    for (const char *state : {"off", "on", "held", "held on"})
        QTest::addRow("14x14 %s, no on picture", state) << QSize(14, 14) << QString::fromLatin1(state) << false;
}

// Every pixel of a toggle of the layout's size, against a toggle without pictures in the
// same state: the picture of the state (the on picture also while held down,
// then one pixel right and down) centred, and nothing of it outside the
// square 2 pixels inside the edge.
void tst_Window::togglePictureCutAndCentred()
{
    QFETCH(QSize, size);
    QFETCH(QString, state);
    QFETCH(bool, withOnPicture);
    QWidget window;
    window.resize(60, 30);
    const QPixmap off = CodedPicture(size, 40), on = CodedPicture(size, 240);
    auto *toggle = new PixelToggleButton(off, [](PixelToggleButton *) {}, &window);
    if (withOnPicture)
        toggle->setOnPicture(on);
    auto *plain = new PixelToggleButton(QPixmap(), [](PixelToggleButton *) {}, &window);
    toggle->setGeometry(0, 0, ToggleSize, ToggleSize);
    plain->setGeometry(30, 0, ToggleSize, ToggleSize);
    // Nothing under the mouse, which would light the face up.
    QCursor::setPos(MainWidget()->screen()->geometry().bottomRight());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Both in the same state; held down as the mouse holds it
    // (heldDownToggleShowsOnPicture presses it for real).
    QTRY_VERIFY(!toggle->underMouse() && !plain->underMouse());
    const bool checked = state == "on" || state == "held on";
    const bool held = state.startsWith("held");
    for (PixelToggleButton *button : {toggle, plain}) {
        button->setChecked(checked);
        button->setDown(held);
    }
    const QImage face = toggle->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage plainFace = plain->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(face.size(), QSize(ToggleSize, ToggleSize));

    const QImage picture = (withOnPicture && (checked || held) ? on : off).toImage();
    const QPoint origin = QPoint((ToggleSize - size.width()) / 2, (ToggleSize - size.height()) / 2) + (held ? QPoint(1, 1) : QPoint());
    for (int y = 0; y < ToggleSize; ++y) {
        for (int x = 0; x < ToggleSize; ++x) {
            const QPoint inPicture = QPoint(x, y) - origin;
            const bool shown = x >= 2 && x < ToggleSize - 2 && y >= 2 && y < ToggleSize - 2 && picture.rect().contains(inPicture);
            const QRgb expected = shown ? picture.pixel(inPicture) : plainFace.pixel(x, y);
            QVERIFY2(face.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                    .arg(x).arg(y).arg(face.pixel(x, y), 8, 16).arg(expected, 8, 16)));
        }
    }
}

// The focus rectangle, 3 pixels inside the edge: every second pixel of its
// outline inverted, the rest of the toggle as without the focus.
void tst_Window::focusedToggleShowsDottedRectangle()
{
    MainWidget()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), MainWidget());
    // One off toggle and one on toggle, one after the other in the Tab chain.
    SetPixelState(0, 2, 1, true);
    QMap<PixelToggleButton *, QImage> unfocusedFaces;
    for (PixelToggleButton *shown : {PixelToggle(0, 1, 1), PixelToggle(0, 2, 1)})
        unfocusedFaces[shown] = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (PixelToggleButton *shown : {PixelToggle(0, 1, 1), PixelToggle(0, 2, 1)}) {
        const QImage unfocused = unfocusedFaces[shown];
        // "Inc" of segment 0, then its toggles row by row.
        while (QApplication::focusWidget() != shown)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QImage focused = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dots = 0;
        for (int y = 0; y < ToggleSize; ++y) {
            for (int x = 0; x < ToggleSize; ++x) {
                const bool outline = x >= 3 && x <= ToggleSize - 4 && y >= 3 && y <= ToggleSize - 4
                                     && (x == 3 || x == ToggleSize - 4 || y == 3 || y == ToggleSize - 4);
                const bool dot = outline && (x + y) % 2 == 0;
                dots += dot;
                const QRgb expected = dot ? (unfocused.pixel(x, y) ^ 0x00ffffff) : unfocused.pixel(x, y);
                QVERIFY2(focused.pixel(x, y) == expected,
                         qPrintable(QStringLiteral("%1: pixel %2,%3 is %4, expected %5")
                                        .arg(shown->objectName()).arg(x).arg(y)
                                        .arg(focused.pixel(x, y), 8, 16).arg(expected, 8, 16)));
            }
        }
        QCOMPARE(dots, 2 * (ToggleSize - 7));
        // Gone again with the focus.
        QTest::keyClick(shown, Qt::Key_Tab);
        QCOMPARE(shown->grab().toImage().convertToFormat(QImage::Format_RGB32), unfocused);
    }
}

// Focus cues show once the keyboard has moved the focus, not after a click.
void tst_Window::mouseFocusShowsNoRectangle()
{
    QWidget window;
    window.resize(60, 30);
    auto *clicked = new PixelToggleButton(PixmapOf(ImageGreen), [](PixelToggleButton *) {}, &window);
    auto *other = new PixelToggleButton(PixmapOf(ImageGreen), [](PixelToggleButton *) {}, &window);
    clicked->setOnPicture(PixmapOf(ImageBlack));
    other->setOnPicture(PixmapOf(ImageBlack));
    clicked->setGeometry(0, 0, ToggleSize, ToggleSize);
    other->setGeometry(30, 0, ToggleSize, ToggleSize);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(clicked, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), clicked);
    other->setChecked(true);
    QVERIFY(clicked->isChecked());
    QCOMPARE(clicked->grab().toImage(), other->grab().toImage());
}

void tst_Window::clickChangesOnlyThatControl()
{
    struct Case {
        QAbstractButton *control;
        void (*change)(GridSnapshot &expected);
    };
    const Case cases[] = {
        {IncludeBox(4), [](GridSnapshot &expected) { expected.includeFlags[4] = true; }},
        {IncludeBox(0), [](GridSnapshot &expected) { expected.includeFlags[0] = true; }},
        {ActiveOption(6), [](GridSnapshot &expected) { expected.activeSegment = 6; }},
        {ActiveOption(3), [](GridSnapshot &expected) { expected.activeSegment = 3; }},
    };
    for (const Case &c : cases) {
        ApplyGridSnapshot({});
        SetPixelState(1, 2, 3, true);
        SelectSegment(1);
        GridSnapshot expected = TakeGridSnapshot();
        c.change(expected);
        QTest::mouseClick(c.control, Qt::LeftButton);
        QCOMPARE(TakeGridSnapshot(), expected);
    }
}

void tst_Window::programChangesRaiseNoEvents()
{
    SelectSegment(2);
    SetPixelState(5, 1, 1, true);
    SetIncludeFlag(7, true);
    QCOMPARE(ActiveSegment(), 2);
    QVERIFY(PixelToggle(5, 1, 1)->isChecked());
    QVERIFY(IncludeBox(7)->isChecked());
}

void tst_Window::activeSegmentWithNoneSelected()
{
    SelectSegment(4);
    QCOMPARE(ActiveSegment(), 4);
    QButtonGroup *group = ActiveOption(0)->group();
    QVERIFY(group);
    group->setExclusive(false);
    ActiveOption(4)->setChecked(false);
    QCOMPARE(ActiveSegment(), 0);
    group->setExclusive(true);
}

// "Kopieren" with the box scrolled to its end: the caret at the start of the
// second line, and the new first line in sight at the top of the box.
void tst_Window::copyShowsTheNewLineWhenScrolledDown()
{
    QTextEdit *box = OutputTextBox();
    box->clear();
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box);
    for (int line = 0; line < 30; ++line) {
        QTest::keyClicks(box, QStringLiteral("line %1").arg(line));
        QTest::keyClick(box, Qt::Key_Return);
    }
    QScrollBar *scroll = box->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    scroll->setValue(scroll->maximum());

    SetPixelState(0, 1, 1, true);
    SelectSegment(0);
    HandleWindowEvent({EventKind::ToolbarEvent, nullptr, CopyId});
    const QString first = QStringLiteral("Lcddefchar 0, %10000, %00000, %00000, %00000, %00000, %00000, %00000, %00000");
    QVERIFY(box->toPlainText().startsWith(first + QLatin1Char('\n') + QStringLiteral("line 0\n")));
    QCOMPARE(box->textCursor().position(), first.size() + 1);
    QCOMPARE(scroll->value(), scroll->minimum());
    QTextCursor start(box->document());
    const QRect firstLine = box->cursorRect(start);
    QVERIFY2(box->viewport()->rect().contains(firstLine),
             qPrintable(QStringLiteral("first line at y %1..%2 of a %3 pixel high box")
                            .arg(firstLine.top()).arg(firstLine.bottom()).arg(box->viewport()->height())));
    QVERIFY(box->viewport()->rect().contains(box->cursorRect()));
    box->clear();
}

QTEST_MAIN(tst_Window)
#include "tst_window.moc"
