// Started from a folder without any of its pictures, the program still opens
// its window with every control; only the pictures are missing. Whatever the
// system's font, the toolbar keeps its six buttons whole and offers no menu, and
// the labels of the segments show their whole text; whatever the system's
// colours, the output box's text is readable.

#include "editing/grid.h"
#include "qt/pixeltoggle.h"
#include "qt/qtfrontend.h"
#include "shell/layout.h"
#include "shell/startup.h"
#include "shell/toolbar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QPixmap>
#include <QtTest>

#include <algorithm>
#include <cmath>

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    void startsWithABlankGridAndSegmentZeroActive();
    void withoutPictures();
    void toolbarKeepsEveryButtonWhateverTheFont_data();
    void toolbarKeepsEveryButtonWhateverTheFont();
    void outputBoxReadableWhateverTheTheme_data();
    void outputBoxReadableWhateverTheTheme();
    void fitsTheSystemTheme();
};

// What the window's own widgets show right after the start, with a file name
// and text left over from before.
void tst_Startup::startsWithABlankGridAndSegmentZeroActive()
{
    CurrentFileName = "left over";
    StartPixkor();
    QVERIFY(QTest::qWaitForWindowExposed(MainWidget()));
    for (int segment = 0; segment < SegmentCount; ++segment) {
        QVERIFY(!IncludeBox(segment)->isChecked());
        QCOMPARE(ActiveOption(segment)->isChecked(), segment == 0);
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column)
                QVERIFY(!PixelToggle(segment, column, row)->isChecked());
    }
    QVERIFY(OutputTextBox()->toPlainText().isEmpty());
    QVERIFY(CurrentFileName.empty());
    MainWidget()->hide();
}

void tst_Startup::withoutPictures()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(QDir::setCurrent(empty.path()));

    StartPixkor();
    QVERIFY(QTest::qWaitForWindowExposed(MainWidget()));

    QVERIFY(ImageOf(ImageGreen).isNull());
    QVERIFY(ImageOf(ImageBlack).isNull());
    for (PictureHandle picture : ToolbarPictures)
        QVERIFY(ImageOf(picture).isNull());

    // Every button without its picture, with its label and its tooltip.
    const QList<QAction *> actions = Toolbar->actions();
    QCOMPARE(actions.size(), int(ToolbarEntries.size()));
    for (int place = 0; place < actions.size(); ++place) {
        if (actions[place]->isSeparator())
            continue;
        QVERIFY(actions[place]->icon().isNull());
        QCOMPARE(qobject_cast<QToolButton *>(Toolbar->widgetForAction(actions[place]))->text(),
                 ToQString(ToolbarEntries[place].label));
        QCOMPARE(actions[place]->toolTip(), ToQString(ToolbarToolTip(ToolbarEntries[place])));
    }

    // Each button keeps an empty place for its picture: a toolbar whose
    // buttons have 24-pixel pictures is as high, and so is every button.
    QToolBar withPictures;
    withPictures.setIconSize(QSize(24, 24));
    withPictures.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QPixmap picture(24, 24);
    picture.fill(Qt::darkBlue);
    QAction *reference = withPictures.addAction(QIcon(picture), QStringLiteral("Label"));
    const int buttonHeight = withPictures.widgetForAction(reference)->sizeHint().height();
    QCOMPARE(Toolbar->height(), withPictures.sizeHint().height());
    for (QAction *action : actions) {
        if (!action->isSeparator())
            QCOMPARE(Toolbar->widgetForAction(action)->height(), buttonHeight);
    }

    for (int segment = 0; segment < SegmentCount; ++segment) {
        QVERIFY(SegmentFrame(segment) && SegmentFrame(segment)->isVisible());
        QVERIFY(IncludeBox(segment) && IncludeBox(segment)->isVisible());
        QVERIFY(ActiveOption(segment) && ActiveOption(segment)->isVisible());
        for (int row = 1; row <= RowCount; ++row)
            for (int column = 1; column <= ColumnCount; ++column) {
                PixelToggleButton *toggle = PixelToggle(segment, column, row);
                QVERIFY(toggle && toggle->isVisible());
                QVERIFY(toggle->offPicture().isNull() && toggle->onPicture().isNull());
            }
    }
    QVERIFY(OutputTextBox() && OutputTextBox()->isVisible());

    // Still a working editor.
    QTest::mouseClick(PixelToggle(4, 1, 1), Qt::LeftButton);
    QVERIFY(PixelState(4, 1, 1));
    QCOMPARE(ActiveSegment(), 4);
}

static QPoint TopLeft(const Rect &place)
{
    return QPoint(place.x, place.y);
}

// All six buttons stay on the toolbar, in their order, whole and inside the
// window, and a click on the middle of each reaches it; no "»" button with a
// menu of the rest. The "Aktiv" and "Inc" labels show their whole text at
// their place, inside their frame and clear of each other, and each frame its
// whole caption.
static void CheckEverythingFits()
{
    const QRect client = MainWidget()->rect();
    QCOMPARE(client.size(), QSize(WindowWidth, WindowHeight));

    const QList<QToolButton *> extension = Toolbar->findChildren<QToolButton *>("qt_toolbar_ext_button");
    QVERIFY(extension.isEmpty() || !extension.front()->isVisible());
    int right = 0;
    const QList<QAction *> actions = Toolbar->actions();
    QCOMPARE(actions.size(), int(ToolbarEntries.size()));
    for (int place = 0; place < actions.size(); ++place) {
        QAction *action = actions[place];
        QWidget *button = Toolbar->widgetForAction(action);
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->parentWidget(), static_cast<QWidget *>(Toolbar));
        const QRect shown(button->mapTo(MainWidget(), QPoint(0, 0)), button->size());
        QVERIFY2(shown.left() >= right, qPrintable(action->iconText()));
        QVERIFY2(client.contains(shown), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                                        .arg(action->iconText()).arg(shown.x()).arg(shown.y())
                                                        .arg(shown.width()).arg(shown.height())));
        right = shown.right() + 1;
        if (action->isSeparator())
            continue;
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(action->iconText()));
        QCOMPARE(static_cast<QToolButton *>(button)->text(), ToQString(ToolbarEntries[place].label));
        // The middle of the button is the button's, and a click there presses it.
        QCOMPARE(MainWidget()->childAt(shown.center()), button);
        // Not into the program: its commands open dialogs (tst_commands).
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QSignalSpy pressed(action, &QAction::triggered);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCOMPARE(pressed.size(), 1);
    }

    for (int segment = 0; segment < SegmentCount; ++segment) {
        const auto inWindow = [](const QWidget *widget) {
            return QRect(widget->mapTo(MainWidget(), QPoint(0, 0)), widget->size());
        };
        const QRect frame = inWindow(SegmentFrame(segment));
        const QRect option = inWindow(ActiveOption(segment)), box = inWindow(IncludeBox(segment));
        for (QAbstractButton *label : {static_cast<QAbstractButton *>(ActiveOption(segment)),
                                       static_cast<QAbstractButton *>(IncludeBox(segment))}) {
            const QString name = QStringLiteral("%1 of segment %2").arg(label->text()).arg(segment);
            QVERIFY2(label->sizeHint().width() <= label->width(),
                     qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                    .arg(name).arg(label->sizeHint().width()).arg(label->width())));
            QVERIFY2(frame.contains(inWindow(label)), qPrintable(name));
        }
        QVERIFY(!option.intersects(box));
        QVERIFY2(SegmentFrame(segment)->minimumSizeHint().width() <= frame.width(), qPrintable(SegmentFrame(segment)->title()));
        QCOMPARE(option.topLeft(), TopLeft(ActiveOptionRect(segment, Toolbar->height())));
        QCOMPARE(box.topLeft(), TopLeft(IncludeBoxRect(segment, Toolbar->height())));
    }
}

// The contrast ratio of two colours as WCAG 2 defines it, 1 to 21.
static double ContrastRatio(const QColor &one, const QColor &other)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
    };
    const double a = luminance(one), b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The output box's text is readable on its background, whether the window is
// active or not, and the background is the program's.
static void CheckOutputBoxReadable()
{
    const QPalette palette = OutputTextBox()->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor text = palette.color(group, QPalette::Text), base = palette.color(group, QPalette::Base);
        QVERIFY2(ContrastRatio(text, base) >= 4.5, qPrintable(QStringLiteral("text %1 on %2: contrast %3")
                                                                 .arg(text.name(), base.name())
                                                                 .arg(ContrastRatio(text, base))));
        QCOMPARE(base.rgb(), QRgb(0xFF000000 | OutputBoxBackground));
    }
}

void tst_Startup::toolbarKeepsEveryButtonWhateverTheFont_data()
{
    // From a common desktop font to sizes at which the labelled buttons and
    // the labels of the segments are wider than the window gives them.
    QTest::addColumn<int>("pointSize");
    for (const int pointSize : {9, 11, 12, 14, 16, 18, 20, 28, 40})
        QTest::addRow("%d pt", pointSize) << pointSize;
}

void tst_Startup::toolbarKeepsEveryButtonWhateverTheFont()
{
    QFETCH(int, pointSize);
    const QFont font = QApplication::font();
    QFont large = font;
    large.setPointSize(pointSize);
    QApplication::setFont(large);
    StartPixkor();
    QApplication::setFont(font);
    QVERIFY(QTest::qWaitForWindowExposed(MainWidget()));
    CheckEverythingFits();
    MainWidget()->hide();
}

// A palette for each kind of theme: light (Qt's own), dark (the colours of
// GTK's Adwaita-dark) and high contrast (white on black, and black on white).
static QPalette ThemePalette(const QColor &window, const QColor &windowText, const QColor &base, const QColor &text)
{
    QPalette palette(windowText, window, window.lighter(), window.darker(), window.darker(150), text, text.lighter(),
                     base, window);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, base);
    return palette;
}

void tst_Startup::outputBoxReadableWhateverTheTheme_data()
{
    QTest::addColumn<QPalette>("theme");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << ThemePalette(QColor(0x35, 0x35, 0x35), QColor(0xee, 0xee, 0xec), QColor(0x2d, 0x2d, 0x2d),
                                          QColor(0xee, 0xee, 0xec));
    QTest::newRow("high contrast, white on black") << ThemePalette(Qt::black, Qt::white, Qt::black, Qt::white);
    QTest::newRow("high contrast, yellow on black") << ThemePalette(Qt::black, Qt::yellow, Qt::black, Qt::yellow);
    QTest::newRow("high contrast, black on white") << ThemePalette(Qt::white, Qt::black, Qt::white, Qt::black);
}

// Started in the theme's palette, and once more after the theme changed while
// the program runs.
void tst_Startup::outputBoxReadableWhateverTheTheme()
{
    QFETCH(QPalette, theme);
    const QPalette palette = QApplication::palette();
    QApplication::setPalette(theme);
    StartPixkor();
    QVERIFY(QTest::qWaitForWindowExposed(MainWidget()));
    CheckOutputBoxReadable();
    QApplication::setPalette(palette);
    if (QTest::currentTestFailed())
        return;
    CheckOutputBoxReadable();
    MainWidget()->hide();
}

// Whatever the desktop gives: its font, its palette (tests/realwindow/gtk-theme
// runs this under GTK's themes).
void tst_Startup::fitsTheSystemTheme()
{
    StartPixkor();
    QVERIFY(QTest::qWaitForWindowExposed(MainWidget()));
    CheckEverythingFits();
    if (QTest::currentTestFailed())
        return;
    CheckOutputBoxReadable();
    MainWidget()->hide();
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
