// Started from a folder without any of its pictures, the program still opens
// its window with every control; only the pictures are missing. Whatever the
// system's font, the toolbar keeps every button and offers no menu.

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
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QPixmap>
#include <QtTest>

#include <algorithm>

class tst_Startup : public QObject {
    Q_OBJECT

private slots:
    void startsWithABlankGridAndSegmentZeroActive();
    void withoutPictures();
    void toolbarKeepsEveryButtonWhateverTheFont_data();
    void toolbarKeepsEveryButtonWhateverTheFont();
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

// All the buttons stay on the toolbar, in their order and at their full size;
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
    QCOMPARE(shown, int(std::count_if(ToolbarEntries.begin(), ToolbarEntries.end(),
                                      [](const ToolbarEntry &entry) { return entry.commandId != SeparatorId; })));
    QCOMPARE(MainWidget()->width(), WindowWidth);
    QVERIFY(!tooWide || right > MainWidget()->width());
    MainWidget()->hide();
}

QTEST_MAIN(tst_Startup)
#include "tst_startup.moc"
