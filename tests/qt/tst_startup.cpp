// Started from a folder without any of its pictures, the program still opens
// its window with every control; only the pictures are missing. Whatever the
// system's font, the toolbar keeps its six buttons whole and offers no menu, and
// the labels of the segments show their whole text.

#include "editing/grid.h"
#include "shell/events.h"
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
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QPixmap>
#include <QtTest>

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    void withoutPictures();
    void toolbarKeepsEveryButtonWhateverTheFont_data();
    void toolbarKeepsEveryButtonWhateverTheFont();
};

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
        QCOMPARE(actions[place]->toolTip(), ToQString(ToolbarEntries[place].toolTip));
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

void tst_Startup::toolbarKeepsEveryButtonWhateverTheFont_data()
{
    // From a common desktop font to sizes at which the labelled buttons and
    // the labels of the segments are wider than the window gives them.
    QTest::addColumn<int>("pointSize");
    for (const int pointSize : {9, 11, 12, 14, 16, 18, 20, 28, 40})
        QTest::addRow("%d pt", pointSize) << pointSize;
}

// All six buttons stay on the toolbar, in their order, whole and inside the
// window whatever the system's font, and a click on the middle of each
// reaches it; no "»" button with a menu of the rest. The "Aktiv" and "Inc"
// labels show their whole text at their place, inside their frame and clear
// of each other, and each frame its whole caption.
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
        const QRect frame = SegmentFrame(segment)->geometry();
        const QRect option = ActiveOption(segment)->geometry(), box = IncludeBox(segment)->geometry();
        for (QAbstractButton *label : {static_cast<QAbstractButton *>(ActiveOption(segment)),
                                       static_cast<QAbstractButton *>(IncludeBox(segment))}) {
            const QString name = QStringLiteral("%1 of segment %2").arg(label->text()).arg(segment);
            QVERIFY2(label->sizeHint().width() <= label->width(),
                     qPrintable(QStringLiteral("%1 needs %2 pixels, has %3")
                                    .arg(name).arg(label->sizeHint().width()).arg(label->width())));
            QVERIFY2(frame.contains(label->geometry()), qPrintable(name));
        }
        QVERIFY(!option.intersects(box));
        QVERIFY2(SegmentFrame(segment)->minimumSizeHint().width() <= frame.width(), qPrintable(SegmentFrame(segment)->title()));
        QCOMPARE(option.topLeft(), TopLeft(ActiveOptionRect(segment, Toolbar->height())));
        QCOMPARE(box.topLeft(), TopLeft(IncludeBoxRect(segment, Toolbar->height())));
    }
    MainWidget()->hide();
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
