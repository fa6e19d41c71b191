// What only the Qt window shows of the commands: its toolbar buttons reach
// them, the display's clipboard and the real text box take Copy's line, and
// the real file dialogs and message box are set up as the commands ask.

#include "definition/filecommands.h"
#include "editing/grid.h"
#include "qt/dialogs.h"
#include "qt/pixeltoggle.h"
#include "qt/qtfrontend.h"
#include "shell/events.h"
#include "shell/startup.h"
#include "shell/toolbar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QComboBox>
#include <QDirIterator>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {


void Run(CommandId command)
{
    // Sends the command as a toolbar event with no control; a false result from HandleWindowEvent
    // records a failure, though QVERIFY returns only from Run, so the calling test goes on.
    QVERIFY(HandleWindowEvent({EventKind::ToolbarEvent, nullptr, command}));
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // An unreadable file yields the text <unreadable>, so a comparison with expected contents
    // fails and shows that, rather than comparing against empty bytes.
    if (!file.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return file.readAll();
}

void WriteContents(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Both checks return from WriteContents only; a short write fails the test with the number of
    // bytes actually written.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Start of a saved file's first line; eight 0/1 include flags and CRLF follow, one per segment
// from 0: Header + "00000100\r\n" sets flag 5. Its 38 bytes plus 8 flags plus CRLF make the 48
// that nonAsciiPaths counts.
const QByteArray Header = QByteArray("'Diese Zeile nicht l\xc3\xb6schen! Segmente=");

// Runs `answer` on the next modal dialog of type T as soon as it shows.
template <typename T, typename F>
void AnswerNextDialog(F answer)
{
    // The command runs the dialog in its own modal loop and returns only when it closes, so the
    // answer cannot follow the Run call; a timer polling every 10 ms fires inside that loop and
    // deletes itself with deleteLater once it finds the dialog.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        // Only a modal of type T is taken, so a QMessageBox answer armed beside a QFileDialog
        // answer is not used on the file dialog; the nested answers below rely on this.
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            // Whatever the answer did, the dialog does not outlive the test.
            QTimer::singleShot(5000, dialog, [dialog] { dialog->reject(); });
            // The answer runs inside the timer slot while the dialog's exec loop is still running,
            // after the 5 s rejection has been armed.
            answer(dialog);
        }
    });
    timer->start();
}

// The dialog's own Open or Save button, as the user clicks it.
void PressAccept(QFileDialog *dialog)
{
    auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
    // Save in save mode, Open otherwise; the button box is found by its object name in Qt's own,
    // non-native dialog.
    QPushButton *accept = buttons ? buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave
                                                        ? QDialogButtonBox::Save
                                                        : QDialogButtonBox::Open)
                                  : nullptr;
    if (!accept)
        return dialog->reject();
    // A real click, not accept(), so the dialog runs its own checks on the typed name;
    // dialogsRefuseAMissingFolder relies on them showing a warning and keeping the dialog open.
    QTest::mouseClick(accept, Qt::LeftButton);
}

// The filter list as the dialog shows it.
QStringList ShownFilters(QFileDialog *dialog)
{
    QStringList shown;
    // Without the combo box the list stays empty and then fails any comparison with the labels.
    if (auto *types = dialog->findChild<QComboBox *>("fileTypeCombo"))
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
    return shown;
}

// The names the dialog's file list shows.
QStringList ListedNames(QFileDialog *dialog)
{
    QStringList names;
    auto *view = dialog->findChild<QListView *>("listView");
    // Only rows under the view's root index, the folder shown; the file system model fills them
    // later, so callers wait with QTRY.
    if (!view || !view->model())
        return names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    return names;
}

QLineEdit *NameField(QFileDialog *dialog)
{
    return dialog->findChild<QLineEdit *>("fileNameEdit");
}

// Every file below `folder` with its size and time of last change.
QMap<QString, QPair<qint64, QDateTime>> FilesBelow(const QString &folder)
{
    QMap<QString, QPair<qint64, QDateTime>> files;
    // Hidden and system files are included and subfolders walked, so a new dot-named settings file
    // anywhere below the folder is seen.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // The time of change tells apart a rewrite that keeps the same size.
        files.insert(file.filePath(), {file.size(), file.lastModified()});
    }
    return files;
}

} // namespace

// QTest runs the private slots in declared order, with init before and cleanup after each; they
// share one window and its global state, which init resets.
class tst_Commands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void toolbarButtonsReachTheirCommands();

    void copyIsAnOrdinaryEditOfTheBox();

    void realSaveDialog();
    void realLoadDialog();
    void realMessageBox();
    void dialogsRefuseAMissingFolder_data();
    void dialogsRefuseAMissingFolder();
    void allFilesListsNamesWithoutADot();
    void dialogNamesTypesFromTheNameAlone();
    void nonAsciiPaths();
    void dialogsKeepNoSettings();

private:
    // A fresh temporary folder per test, made in init; deleting it in cleanup removes its files.
    QTemporaryDir *folder = nullptr;
    // Valid only between init and cleanup, while folder exists.
    QString pathIn(const QString &name) const { return folder->filePath(name); }
};

void tst_Commands::initTestCase()
{
    // German toolkit texts are installed before the window starts; realSaveDialog checks that Qt's
    // Cancel button reads German.
    InstallGermanToolkitTexts();
    StartPixkor();
    QVERIFY(QTest::qWaitForWindowActive(MainWidget()));
}

void tst_Commands::init()
{
    // Each test starts from an empty grid, no file name, an empty output box, no preset file
    // answer and no recorded message.
    ApplyGridSnapshot(GridSnapshot{});
    CurrentFileName.clear();
    OutputTextBox()->clear();
    NextFileName.reset();
    // Tests that expect the program's own message in a real box set this to false themselves.
    RecordMessages = true;
    LastMessage.reset();
    folder = new QTemporaryDir;
    QVERIFY(folder->isValid());
}

void tst_Commands::cleanup()
{
    // Every preset answer was asked for: no command skipped its dialog.
    QVERIFY(!NextFileName);
    // No dialog or message box may be left open for the next test.
    QVERIFY(!QApplication::activeModalWidget());
    delete folder;
    folder = nullptr;
}

// A click on the button that shows a command's label runs that command, and
// so does the command's key, pressed in a pixel toggle or the output box.
// Each row starts from segment 2 active with its top-left pixel on and a
// file that the dialogs of some commands answer with.
void tst_Commands::toolbarButtonsReachTheirCommands()
{
    // answersDialog marks commands that ask for a file name, which each row presets to the
    // road.inc it wrote.
    struct Case {
        CommandId command;
        bool answersDialog;
        void (*check)(const QString &file);
    };
    const Case cases[] = {
        {NewId, false,
         [](const QString &) {
             QVERIFY(!PixelState(2, 1, 1));
             QCOMPARE(ActiveSegment(), 0);
         }},
        {CopyId, false,
         [](const QString &) {
             // Segment 2 with only column 1 of row 1 on: its first row reads %10000 and the seven
             // others %00000.
             QCOMPARE(QGuiApplication::clipboard()->text(),
                      "Lcddefchar 2, %10000, %00000, %00000, %00000, %00000, %00000, %00000, %00000");
         }},
        {InvertId, false,
         [](const QString &) {
             // Invert flips segment 2's pixels, so (1,1) goes off and (5,8) comes on, while
             // segment 0 stays off.
             QVERIFY(!PixelState(2, 1, 1));
             QVERIFY(PixelState(2, 5, 8));
             QVERIFY(!PixelState(0, 1, 1));
         }},
        {LoadId, true,
         [](const QString &file) {
             // road.inc's flags 00000100 set include flag 5, and its line Lcddefchar 5, %11111
             // sets row 1 of segment 5, column 3 among them; the loaded file becomes the current
             // one.
             QVERIFY(IncludeFlag(5));
             QVERIFY(PixelState(5, 3, 1));
             QCOMPARE(ToQString(CurrentFileName), file);
         }},
        {SaveId, true,
         [](const QString &file) {
             // With no include flag set, Save writes the flag line only, though segment 2 has a
             // pixel on; with no current file name it takes the preset answer.
             QCOMPARE(Contents(file), Header + "00000000\r\n");
             QCOMPARE(ToQString(CurrentFileName), file);
         }},
        {SaveAsId, true,
         [](const QString &file) {
             QCOMPARE(Contents(file), Header + "00000000\r\n");
             QCOMPARE(ToQString(CurrentFileName), file);
         }},
    };
    // A click on the button, or the key with the focus in a control.
    struct Way {
        QWidget *focus; // null for the click
        const char *told; // %1: the button's label
    };
    // The two key ways check that a command's shortcut works while a pixel toggle or the output
    // box holds the focus.
    const Way ways[] = {{nullptr, "after a click on %1"},
                        {PixelToggle(6, 2, 3), "after the key of %1"},
                        {OutputTextBox(), "after the key of %1 in the output box"}};
    for (const Way &way : ways) {
        for (const Case &c : cases) {
            // The button is found by the label its table entry gives, so a button with another
            // label fails the QVERIFY2 below.
            const ToolbarEntry &entry = ToolbarEntries[ToolbarPlaceOf(c.command)];
            const QString label = ToQString(entry.label);
            QToolButton *button = nullptr;
            for (QAction *action : Toolbar->actions())
                if (action->iconText() == label)
                    button = qobject_cast<QToolButton *>(Toolbar->widgetForAction(action));
            QVERIFY2(button && button->isEnabled(), qPrintable(label));

            // Each row restores the starting state, since the previous row's command changed grid,
            // file name or segment.
            ApplyGridSnapshot({});
            CurrentFileName.clear();
            const QString file = pathIn("road.inc");
            WriteContents(file, Header + "00000100\r\nLcddefchar 5, %11111\r\n");
            SetPixelState(2, 1, 1, true);
            SelectSegment(2);
            // Only commands that ask for a file get the answer, so no other command can consume
            // it.
            if (c.answersDialog)
                NextFileName = file;

            OutputTextBox()->clear();
            if (!way.focus) {
                QTest::mouseClick(button, Qt::LeftButton);
            } else {
                way.focus->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), way.focus);
                // Every key is Control plus the entry's letter, with Shift when the entry asks for
                // it; letter 'L' gives Key_A + 11, which is Key_L.
                const Qt::KeyboardModifiers held =
                    Qt::ControlModifier | (entry.key.shift ? Qt::ShiftModifier : Qt::NoModifier);
                QTest::keyClick(way.focus, Qt::Key(Qt::Key_A + (entry.key.letter - 'A')), held);
            }

            c.check(file);
            // QVERIFY inside the check returns only from the lambda, so the loop asks QTest
            // whether it failed and then stops, naming the way and the label.
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QString::fromLatin1(way.told).arg(label)));
        }
    }
}

void tst_Commands::copyIsAnOrdinaryEditOfTheBox()
{
    OutputTextBox()->setPlainText("mine");
    // With no undo history from setPlainText, two undo steps later must land exactly on mine.
    OutputTextBox()->document()->clearUndoRedoStacks();
    SelectSegment(3);
    Run(CopyId);
    const QString line = QStringLiteral("Lcddefchar 3, %00000, %00000, %00000, %00000, %00000, %00000, %00000, %00000");
    QCOMPARE(QGuiApplication::clipboard()->text(), line);
    // Copy puts its line and a newline at the caret, which stood at 0, in front of the existing
    // text.
    QCOMPARE(OutputTextBox()->toPlainText(), line + "\nmine");
    // The caret stands at the start of the second line.
    QCOMPARE(OutputTextBox()->textCursor().position(), line.size() + 1);
    QCOMPARE(OutputTextBox()->textCursor().blockNumber(), 1);
    QCOMPARE(OutputTextBox()->textCursor().positionInBlock(), 0);

    // Each Copy is one undo step: the first Ctrl+Z removes the second line, the next one the
    // first.
    Run(CopyId);
    OutputTextBox()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), OutputTextBox());
    QTest::keyClick(OutputTextBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(OutputTextBox()->toPlainText(), line + "\nmine");
    QTest::keyClick(OutputTextBox(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(OutputTextBox()->toPlainText(), QStringLiteral("mine"));
}

void tst_Commands::realSaveDialog()
{
    RecordMessages = false;
    SetIncludeFlag(0, true);
    SetPixelState(0, 1, 8, true);
    const QString typed = pathIn("ohne-endung");
    // As after a Load: the dialog still opens with an empty name field.
    CurrentFileName = ToUtf8(pathIn("geladen.inc"));
    const QString workingDirectory = QDir::currentPath();
    // Stays "no dialog" if the answer never ran; the answer empties it and then lists each failed
    // expectation.
    QStringList wrong{"no dialog"};
    AnswerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
        wrong.clear();
        const auto expect = [&wrong](bool holds, const char *what) {
            if (!holds)
                wrong << what;
        };
        expect(dialog->windowTitle() == ToQString(SaveDialogTitle), "title");
        expect(dialog->parentWidget() == MainWidget(), "owner");
        expect(dialog->acceptMode() == QFileDialog::AcceptSave, "save mode");
        expect(dialog->testOption(QFileDialog::DontUseNativeDialog), "Qt's own dialog");
        expect(dialog->testOption(QFileDialog::DontConfirmOverwrite), "no question before replacing");
        expect(dialog->defaultSuffix().isEmpty(), "no extension appended");
        QStringList labels;
        for (const FileType &type : FileTypes)
            labels << ToQString(type.label);
        expect(ShownFilters(dialog) == labels, "filters");
        auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        expect(types && types->currentIndex() == 0, "first filter selected");
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        expect(name && name->text().isEmpty(), "empty name field");
        // Qt's own texts in the dialog are German too.
        auto *buttons = dialog->findChild<QDialogButtonBox *>("buttonBox");
        expect(buttons && buttons->button(QDialogButtonBox::Cancel)->text().remove('&') == QStringLiteral("Abbrechen"),
               "German buttons");
        if (!name)
            return dialog->reject();
        // Set, not typed: the completer's popup would catch the click on the button.
        name->setText(typed);
        PressAccept(dialog);
    });
    Run(SaveAsId);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
    QCOMPARE(ToQString(CurrentFileName), typed);
    // Include flag 0 gives 10000000; column 1 of row 8 in segment 0 makes that segment's eighth
    // row %10000, and the line is written because its flag is set.
    QCOMPARE(Contents(typed), Header + "10000000\r\nLcddefchar 0, %00000, %00000, %00000, %00000, %00000, %00000, "
                                       "%00000, %10000\r\n");
    // No extension is appended: the file lies at exactly the typed path.
    QVERIFY(!QFile::exists(typed + ".inc"));
    // The dialog leaves the process's working directory unchanged.
    QCOMPARE(QDir::currentPath(), workingDirectory);
}

void tst_Commands::realLoadDialog()
{
    RecordMessages = false;
    const QString file = pathIn("laden.include");
    WriteContents(file, Header + "00100000\r\nLcddefchar 2, %00000, %00000, %00000, %00000, %00000, %00000, "
                                 "%00000, %00011\r\n");
    CurrentFileName = ToUtf8(pathIn("vorher.inc"));
    const QString workingDirectory = QDir::currentPath();
    bool checked = false;
    AnswerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
        // Open mode with AnyFile, so the dialog accepts any typed name, and the first filter is
        // selected.
        checked = dialog->windowTitle() == ToQString(LoadDialogTitle)
                  && dialog->acceptMode() == QFileDialog::AcceptOpen && dialog->fileMode() == QFileDialog::AnyFile
                  && dialog->selectedNameFilter() == ToQString(FileTypes[0].label);
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        checked = checked && name && name->text().isEmpty();
        if (!name)
            return dialog->reject();
        name->setText(file);
        PressAccept(dialog);
    });
    Run(LoadId);
    QVERIFY(checked);
    QCOMPARE(ToQString(CurrentFileName), file);
    QVERIFY(IncludeFlag(2));
    // Row 8 %00011 turns on columns 4 and 5 only, so column 3 stays off.
    QVERIFY(PixelState(2, 4, 8) && PixelState(2, 5, 8) && !PixelState(2, 3, 8));
    QCOMPARE(QDir::currentPath(), workingDirectory);
}

void tst_Commands::realMessageBox()
{
    RecordMessages = false;
    QString seen;
    AnswerNextDialog<QMessageBox>([&](QMessageBox *box) {
        seen = box->windowTitle() + "|" + box->text() + "|" + QString::number(box->icon()) + "|"
               + QString::number(box->buttons().size()) + "|" + (box->parentWidget() == MainWidget() ? "owned" : "");
        box->button(QMessageBox::Ok)->click();
    });
    // An empty answer, not none: the dialog step yields no file, and Save As reports that.
    NextFileName = QString();
    Run(SaveAsId);
    // Icon 0 is QMessageBox::NoIcon; the box has a single button.
    QCOMPARE(seen, QStringLiteral("Information|Keine Datei ausgewählt|0|1|owned"));
}

void tst_Commands::dialogsRefuseAMissingFolder_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("title");
    QTest::newRow("Laden") << int(LoadId) << ToQString(LoadDialogTitle);
    QTest::newRow("Speichern unter...") << int(SaveAsId) << ToQString(SaveDialogTitle);
}

// The dialog stays open and says in German that the folder is missing; the
// command then ends as cancelled.
void tst_Commands::dialogsRefuseAMissingFolder()
{
    QFETCH(int, command);
    QFETCH(QString, title);
    RecordMessages = true;
    const QString missing = pathIn("fehlt");
    QString told;
    bool stayedOpen = false;
    AnswerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
        QLineEdit *name = NameField(dialog);
        if (!name)
            return dialog->reject();
        // A file name inside a folder that does not exist.
        name->setText(missing + "/zeichen.inc");
        // Armed before the click because the warning opens during PressAccept, inside the file
        // dialog's own loop.
        AnswerNextDialog<QMessageBox>([&](QMessageBox *box) {
            told = box->windowTitle() + "|" + box->text() + "|" + QString::number(box->icon());
            box->button(QMessageBox::Ok)->click();
        });
        PressAccept(dialog);
        // Read after the warning was answered: a dialog still visible shows that it refused; it is
        // then cancelled.
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    Run(CommandId(command));
    QCOMPARE(told, title + "|Der Ordner existiert nicht:\n" + missing + "|" + QString::number(QMessageBox::Warning));
    QVERIFY(stayedOpen);
    QVERIFY(CurrentFileName.empty());
    // Refusing must not create the folder.
    QVERIFY(!QFileInfo::exists(missing));
}

// "Alle Dateien (*.*)" lists names without a dot, which Save As writes on
// purpose; "*.inc" does not.
void tst_Commands::allFilesListsNamesWithoutADot()
{
    WriteContents(pathIn("ohne-punkt"), "x");
    WriteContents(pathIn("mit.inc"), "x");
    QStringList underInc{"no dialog"}, underAll{"no dialog"};
    AnswerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
        auto *types = dialog->findChild<QComboBox *>("fileTypeCombo");
        if (!types)
            return dialog->reject();
        // The dialog is pointed at the test folder; the list fills asynchronously, hence the wait
        // of up to 10 s.
        dialog->setDirectory(folder->path());
        QTRY_VERIFY_WITH_TIMEOUT(ListedNames(dialog).contains("mit.inc"), 10000);
        underInc = ListedNames(dialog);
        // As the user picks it.
        types->setCurrentIndex(3);
        // setCurrentIndex alone does not emit activated, the signal a user's pick sends, so it is
        // emitted here.
        emit types->activated(3);
        QTRY_VERIFY_WITH_TIMEOUT(ListedNames(dialog).contains("ohne-punkt"), 10000);
        underAll = ListedNames(dialog);
        dialog->reject();
    });
    NextFileName.reset();
    RecordMessages = true;
    Run(LoadId);
    // Under the first filter only mit.inc is listed.
    QCOMPARE(underInc, QStringList{"mit.inc"});
    QCOMPARE(underAll, (QStringList{"mit.inc", "ohne-punkt"}));
}

// A file without extension that holds a PNG picture is named "Datei": the
// dialog never looked inside it.
void tst_Commands::dialogNamesTypesFromTheNameAlone()
{
    // An 8-byte PNG signature, its length given explicitly, and 64 zero bytes, in a file with no
    // extension.
    WriteContents(pathIn("bild"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'));
    WriteContents(pathIn("pfeil.inc"), Header + "00000000\r\n");
    QStringList types{"no dialog"};
    AnswerNextDialog<QFileDialog>([&](QFileDialog *dialog) {
        auto *model = dialog->findChild<QFileSystemModel *>();
        if (!model)
            return dialog->reject();
        dialog->setDirectory(folder->path());
        QTRY_VERIFY_WITH_TIMEOUT(model->index(pathIn("bild")).isValid() && model->index(pathIn("pfeil.inc")).isValid(),
                                 10000);
        // Types as the dialog's model names them: the image, the .inc file and the folder.
        types = QStringList{model->type(model->index(pathIn("bild"))), model->type(model->index(pathIn("pfeil.inc"))),
                            model->type(model->index(folder->path()))};
        dialog->reject();
    });
    RecordMessages = true;
    Run(SaveAsId);
    // Types come from names alone: no extension gives Datei, .inc gives inc-Datei.
    QCOMPARE(types, (QStringList{"Datei", "inc-Datei", "Ordner"}));
}

// Umlauts in folder and file names, through the real dialogs and the real
// message box; CTest runs this once more in the C locale.
void tst_Commands::nonAsciiPaths()
{
    RecordMessages = false;
    QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("Zeichensätze")));
    const QString file = pathIn(QStringLiteral("Zeichensätze/Pfeil ö.inc"));
    // Arms an answer that types `path` into the next file dialog and clicks its accept button.
    const auto typeInto = [](const QString &path) {
        AnswerNextDialog<QFileDialog>([path](QFileDialog *dialog) {
            QLineEdit *name = NameField(dialog);
            if (!name)
                return dialog->reject();
            name->setText(path);
            PressAccept(dialog);
        });
    };
    SetIncludeFlag(3, true);
    SetPixelState(3, 3, 1, true);
    typeInto(file);
    Run(SaveAsId);
    QCOMPARE(ToQString(CurrentFileName), file);
    // The name on disk is the UTF-8 spelling, whatever the locale.
    const QByteArray bytes = (folder->path() + "/Zeichens\xC3\xA4tze/Pfeil \xC3\xB6.inc").toUtf8();
    // access() takes the raw bytes, so the check does not depend on Qt's locale-based name
    // encoding.
    QVERIFY(::access(bytes.constData(), F_OK) == 0);
    // 48 bytes for the flag line (38 of Header, 8 flags, CRLF) and 78 for segment 3's line, 76
    // characters plus CRLF.
    QCOMPARE(Contents(file).size(), 48 + 78);

    // An empty grid, so the load alone must restore the pixel and the flag.
    ApplyGridSnapshot(GridSnapshot{});
    typeInto(file);
    Run(LoadId);
    QVERIFY(PixelState(3, 3, 1));
    QVERIFY(IncludeFlag(3));

    const QString pipe = pathIn(QStringLiteral("Zeichensätze/Rohr ö.inc"));
    // A named pipe: Load must refuse it as not a regular file; encodeName gives the name's bytes
    // for the locale.
    QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    QString told;
    typeInto(pipe);
    // Armed alongside the file dialog's answer; each timer waits for its own dialog type.
    AnswerNextDialog<QMessageBox>([&](QMessageBox *box) {
        told = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    Run(LoadId);
    QCOMPARE(told, "Die Datei konnte nicht gelesen werden:\n" + pipe + "\nDas Ziel ist keine gewöhnliche Datei.");
}

// The program keeps nothing between runs: its file dialogs leave no settings
// file where Qt keeps the user's (XDG_CONFIG_HOME, else HOME/.config, else
// /.config with HOME unset). Run under each of those environments.
void tst_Commands::dialogsKeepNoSettings()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString home = qEnvironmentVariable("HOME");
    // XDG_CONFIG_HOME counts only when absolute; otherwise HOME/.config, which with HOME unset
    // becomes /.config.
    const QString userConfig = configHome.startsWith(QLatin1Char('/')) ? configHome : home + "/.config";
    const QString settingsFile = userConfig + "/QtProject.conf";
    const QFileInfo before(settingsFile);
    // A snapshot of every file below, to find any file added or changed.
    const auto filesBefore = FilesBelow(userConfig);

    RecordMessages = true;
    for (const CommandId command : {LoadId, SaveAsId}) {
        // Each dialog is cancelled at once, so no file is chosen.
        AnswerNextDialog<QFileDialog>([](QFileDialog *dialog) { dialog->reject(); });
        Run(command);
    }
    // Waits until every dialog has closed before comparing.
    QTRY_VERIFY(!QApplication::activeModalWidget());

    const QFileInfo after(settingsFile);
    QVERIFY2(after.exists() == before.exists(), qPrintable(settingsFile));
    // The settings file, if present, was not rewritten.
    QCOMPARE(after.lastModified(), before.lastModified());
    QCOMPARE(FilesBelow(userConfig), filesBefore);
}

// Creates the QApplication and runs the tst_Commands slots.
QTEST_MAIN(tst_Commands)
#include "tst_commands.moc"
