// Started from a folder without any of its pictures, the program still opens
// its window with every control; only the pictures are missing. Whatever the
// system's font, the toolbar keeps its six buttons and offers no menu.

#include "editing/grid.h"
#include "shell/events.h"
#include "qt/pixeltoggle.h"
#include "qt/qtfrontend.h"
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

void tst_Startup::toolbarKeepsEveryButtonWhateverTheFont_data()
{
    // Large enough that the buttons must reach past the window's edge.
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<bool>("tooWide");
    QTest::newRow("9 pt") << 9 << false;
    QTest::newRow("14 pt") << 14 << true;
    QTest::newRow("16 pt") << 16 << true;
    QTest::newRow("20 pt") << 20 << true;
}

// All six buttons stay on the toolbar, in their order and at their full size;
// where they do not fit, the window's edge cuts them. No "»" button with a
// menu of the rest.
void tst_Startup::toolbarKeepsEveryButtonWhateverTheFont()
{
    QFETCH(int, pointSize);
    QFETCH(bool, tooWide);
    const QFont font = QApplication::font();
    QFont large = font;
    large.setPointSize(pointSize);
    QApplication::setFont(large);
    StartPixkor();
    QApplication::setFont(font);
    QVERIFY(QTest::qWaitForWindowExposed(MainWidget()));

    const QList<QToolButton *> extension = Toolbar->findChildren<QToolButton *>("qt_toolbar_ext_button");
    QVERIFY(extension.isEmpty() || !extension.front()->isVisible());
    int right = 0;
    int shown = 0;
    for (QAction *action : Toolbar->actions()) {
        QWidget *button = Toolbar->widgetForAction(action);
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->parentWidget(), static_cast<QWidget *>(Toolbar));
        QVERIFY2(button->x() >= right, qPrintable(action->iconText()));
        if (!action->isSeparator()) {
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(action->iconText()));
            ++shown;
        }
        right = button->x() + button->width();
    }
    QCOMPARE(shown, 6);
    QCOMPARE(MainWidget()->width(), 600);
    QVERIFY(!tooWide || right > MainWidget()->width());
    MainWidget()->hide();
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
