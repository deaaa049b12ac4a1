// Opening and saving lessons in the whole program: a file that cannot run,
// from the menu or dropped, is reported with its line and nothing of it
// runs; a file dropped on the drawing area opens, and only one local file;
// the examples are in the menu and run; a session saved as a lesson replays
// the same heaps, and one that cannot be written is reported; the open
// dialog reads no file; and the help text's example is a lesson.

#include "LessonFixture.h"
#include "MainWindowFixture.h"
#include "OpenedFiles.h"
#include "ProgramFixture.h"
#include "TAreaMenu.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "TLessonActions.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "TLessonRunner.h"
#include "TNarrationLine.h"
#include "TOpenDialog.h"
#include "TPredict.h"
#include "TProgram.h"
#include "TRandomSource.h"
#include "TSeedActions.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeDatabase>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

using namespace LessonFixture;
using namespace MainWindowFixture;
using namespace ProgramFixture;

class TestLessonOpen : public QObject {
    Q_OBJECT

private slots:
    void init();
    void faultyFileIsReportedAndNothingRuns_data();
    void faultyFileIsReportedAndNothingRuns();
    void dropOpensALesson_data();
    void dropOpensALesson();
    void exampleLessonsAreInTheMenuAndRun();
    void savedSessionReplaysTheSameHeaps();
    void sessionThatCannotBeSavedIsReported();
    void openDialogReadsNoFile();
    void openDialogStartsInAnExistingFolder_data();
    void openDialogStartsInAnExistingFolder();
    void fileWithoutCommandsIsReported();
    void helpTextExampleRuns();
};

// QtTest calls this before every test function and every data row, so no row depends on how many
// random numbers the one before it drew.
void TestLessonOpen::init()
{
    TRandomSource::Inject({});
    TRandomSource::Seed(1234u);
}

void TestLessonOpen::faultyFileIsReportedAndNothingRuns_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("byDrop");

    const QByteArray jump("# a lesson\ncreate 1 2\njump 5\nextract\n");
    const QString jumped = TLessonReader::Parse(jump, QStringLiteral("bad.quorvel")).Error->Message();
    QTest::newRow("a line that is no command, from the menu") << jump << jumped << false;
    QTest::newRow("a line that is no command, dropped") << jump << jumped << true;
    QTest::newRow("too many elements, from the menu")
        << QByteArray("create random 20\nunify random 20\n")
        << "bad.quorvel, line 2: the heap would hold 40 elements; at most 35." << false;
    QTest::newRow("a heap command first, dropped")
        << QByteArray("\n\nadd 4\n")
        << "bad.quorvel, line 3: there is no heap yet to add to; a create line must come before this one." << true;
}

void TestLessonOpen::faultyFileIsReportedAndNothingRuns()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(bool, byDrop);

    // Guards the rows whose message was computed: a parser message without a line number would
    // otherwise agree with itself and pass.
    QVERIFY2(message.contains(QStringLiteral(", line ")), qPrintable(message));
    const LessonFile file(text, QStringLiteral("bad.quorvel"));
    TProgram program;
    QVERIFY(ShowProgram(program));
    int started = 0;
    program.FMain.Reports.CommandStarted.Subscribe([&](TCommandKind) { ++started; });
    QSignalSpy lessons(program.LessonRunner, &TLessonRunner::Started);
    // Has to be alive before the file is opened. If the error box runs its own event loop inside
    // the drop or the key press, this reader's timer is what closes the box and lets that call
    // return.
    ModalReader modals;
    if (byDrop) {
        // The drop is accepted even though the lesson is faulty; the fault is reported by the box
        // and not by refusing the drag.
        QVERIFY(Drop(program.FMain, {QUrl::fromLocalFile(file.Path())}));
    } else {
        program.Lessons->AskOpenPath = [&file](const QString &) { return file.Path(); };
        QTest::keyClick(&program.FMain, Qt::Key_O, Qt::ControlModifier);
    }
    QTRY_COMPARE(modals.boxes, QStringList{message});
    // Leaves time for a lesson or command queued behind the error box to start, so that the zero
    // counts below mean something.
    QTest::qWait(50);
    QCOMPARE(lessons.count(), 0);
    QCOMPARE(started, 0);
    QVERIFY(program.Lesson.Steps().empty());
    QVERIFY(!program.LessonRunner->Running());
    QCOMPARE(modals.others, QStringList());
}

void TestLessonOpen::dropOpensALesson_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("taken");

    QTest::newRow("one lesson file") << 1 << true << true;
    // Both URLs name the same valid lesson, so only their number can be the reason for refusal.
    QTest::newRow("two files at once") << 2 << true << false;
    QTest::newRow("a file that is not local") << 1 << false << false;
}

void TestLessonOpen::dropOpensALesson()
{
    QFETCH(int, files);
    QFETCH(bool, local);
    QFETCH(bool, taken);

    const LessonFile file("seed 8\ncreate random 6\nadd 1\nextract\n", QStringLiteral("dropped.quorvel"));
    TProgram program;
    QVERIFY(ShowProgram(program));
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QList<QUrl> urls;
    for (int i = 0; i < files; ++i)
        urls << (local ? QUrl::fromLocalFile(file.Path()) : QUrl(QStringLiteral("https://example.org/a.quorvel")));
    // Drop returns false already when the drag is not accepted on entry, so a refused row never
    // sends the drop event.
    QCOMPARE(Drop(program.FMain, urls), taken);
    if (!taken) {
        QTest::qWait(50);
        QVERIFY(!program.LessonRunner->Running());
        QCOMPARE(ended.count(), 0);
        return;
    }
    // The wait succeeds only for a signal emitted after it begins, so the lesson must end from the
    // event loop, not within the call to Drop.
    QVERIFY(ended.wait(10000));
    // The run has drawn random numbers by now; seeding again gives the replay a start that does
    // not depend on how many.
    TRandomSource::Seed(1234u);
    // Replayed keeps one entry per heap command and none for "seed 8", so this script gives three.
    // The last one follows the extract, with 6 + 1 - 1 = 6 elements, and is the heap still on
    // display.
    QCOMPARE(HeapText(program.FMain), Replayed(TLessonReader::Read(file.Path())).back());
    QVERIFY2(program.Narration->Sentence().endsWith(QStringLiteral("End of the lesson dropped.quorvel.")),
             qPrintable(program.Narration->Sentence()));
}

// The menu names each example of data/lessons (the tests run from the source
// tree) and runs it to its end, with the heaps the model replays; the two
// lectures came with their pauses and questions.
void TestLessonOpen::exampleLessonsAreInTheMenuAndRun()
{
    TProgram program;
    QVERIFY(ShowProgram(program));
    QStringList titles;
    for (QAction *example : program.Lessons->ExampleActions())
        titles << example->text();
    QCOMPARE(titles, (QStringList{QStringLiteral("Binary counter"), QStringLiteral("Cost of adds"),
                                  QStringLiteral("Decrease and delete"), QStringLiteral("Worked extraction"),
                                  QStringLiteral("Worked union")}));
    QVERIFY(program.Lessons->Examples->menuAction()->menu() == program.Lessons->Examples);
    QCOMPARE(program.Lessons->Examples->title(), QStringLiteral("Example lessons"));
    QVERIFY(program.AreaMenu->Menu()->actions().contains(program.Lessons->Examples->menuAction()));
    HoldReleaser holds(program.FMain);
    // The lectures' pauses are let go and their questions (and Predict's,
    // which one of them turns on) are answered by PageDown, as a teacher
    // would show the answer.
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, program.LessonRunner, [&program] {
        if (program.LessonRunner->Paused())
            QTimer::singleShot(0, &program.FMain, [&program] { program.FMain.BName->click(); });
    });
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict,
                     [&program] { QTimer::singleShot(0, program.Predict, [&program] { program.Predict->ShowAnswer(); }); });
    for (QAction *example : program.Lessons->ExampleActions()) {
        const QString path = example->toolTip();
        QCOMPARE(QFileInfo(path).absolutePath(), QDir::current().absoluteFilePath(QStringLiteral("data/lessons")));
        QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
        example->trigger();
        QVERIFY(ended.wait(20000));
        TRandomSource::Seed(1234u);
        QCOMPARE(HeapText(program.FMain), Replayed(TLessonReader::Read(path)).back());
    }
}

// A session of buttons, saved as a lesson, shows the same heaps when opened
// in a new session with another seed.
void TestLessonOpen::savedSessionReplaysTheSameHeaps()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QStringList heaps;
    QString suggested;
    {
        // This program lives in a scope of its own, so it is gone before the second one is built
        // and only the saved file links the two.
        TProgram program;
        QVERIFY(ShowProgram(program));
        TFMain &main = program.FMain;
        QVERIFY(!program.Lessons->SaveSession->isEnabled());
        program.Seeds->Use(31);
        CreateHeap(main, 9);
        // The heap is read as soon as the call returns, here and after each button below, so every
        // command has to be complete by then.
        heaps << HeapText(main);
        main.ENodeN2->setText(QStringLiteral("6"));
        QTest::mouseClick(main.BUnion, Qt::LeftButton);
        heaps << HeapText(main);
        TChosenKeys::Add(main, 3);
        heaps << HeapText(main);
        QTest::mouseClick(main.BDelmin, Qt::LeftButton);
        heaps << HeapText(main);
        QVERIFY(program.Lessons->SaveSession->isEnabled());
        program.Lessons->AskSavePath = [&](const QString &offered) {
            suggested = offered;
            // The path is given without a suffix, yet the file is looked for as session.quorvel
            // below, so saving has to add the suffix.
            return dir.filePath(QStringLiteral("session"));
        };
        program.Lessons->SaveSession->trigger();
    }
    QVERIFY2(QFileInfo(suggested).fileName().endsWith(QStringLiteral(".quorvel")), qPrintable(suggested));
    const QString path = dir.filePath(QStringLiteral("session.quorvel"));
    QVERIFY(QFile::exists(path));

    TProgram program;
    QVERIFY(ShowProgram(program));
    // A seed other than 31 makes the heaps differ unless the saved lesson sets the session's own
    // seed again.
    program.Seeds->Use(777);
    QStringList replayed;
    const auto afterCommand = [&] { replayed << HeapText(program.FMain); };
    bool first = true;
    // The first wait follows no command and is skipped; each later one shows the heap left by the
    // command before it. For the four heaps recorded above, three come from waits and the fourth
    // from Ended, as no wait follows the last command.
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &program.FMain, [&] {
        if (!first)
            afterCommand();
        first = false;
    });
    QObject::connect(program.LessonRunner, &TLessonRunner::Ended, &program.FMain, afterCommand);
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(path));
    QVERIFY(ended.wait(10000));
    QCOMPARE(replayed, heaps);
}

void TestLessonOpen::sessionThatCannotBeSavedIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TProgram program;
    QVERIFY(ShowProgram(program));
    // Saving is disabled in a fresh session, and triggering a disabled action does nothing, so a
    // heap is made first.
    CreateHeap(program.FMain, 3);
    // QFile creates no missing folders, so opening this path for writing fails whatever the user's
    // rights.
    const QString path = dir.filePath(QStringLiteral("no such folder/session.quorvel"));
    program.Lessons->AskSavePath = [&](const QString &) { return path; };
    ModalReader modals;
    program.Lessons->SaveSession->trigger();
    QTRY_COMPARE(modals.boxes.size(), 1);
    QVERIFY2(modals.boxes.front().contains(QStringLiteral("session.quorvel")), qPrintable(modals.boxes.front()));
    QVERIFY(!QFile::exists(path));
}

void TestLessonOpen::openDialogReadsNoFile()
{
    QTemporaryDir probes;
    QVERIFY(probes.isValid());
    {
        // The name has no suffix, so telling this file's type would take a look at its content; a
        // dialog that does so is caught here.
        QFile notes(probes.filePath(QStringLiteral("notes")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        QVERIFY(notes.write("plain words\n") > 0);
        QFile picture(probes.filePath(QStringLiteral("step.png")));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        QFile lesson(probes.filePath(QStringLiteral("union.quorvel")));
        QVERIFY(lesson.open(QIODevice::WriteOnly));
        QVERIFY(lesson.write("create 1\n") > 0);
    }
    // Opening a pipe for reading blocks until a writer comes, so a dialog that read every entry
    // could hang on this one.
    QCOMPARE(mkfifo(QFile::encodeName(probes.filePath(QStringLiteral("pipe"))).constData(), 0600), 0);
    // Made only after the probe files are written and closed, so the test's own opens are not
    // counted.
    OpenedFiles opened(probes.path());
    QVERIFY2(opened.Watching(), "the kernel does not report opened files here");
    {
        TOpenDialog open(nullptr, QStringLiteral("Open lesson"), probes.path(), QStringLiteral("Lessons (*.quorvel)"));
        QFileDialog &dialog = open.Dialog();
        QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
        // Qt's own dialog is needed: a native one would not offer the file model and the name
        // field looked up below.
        QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog.directory().absolutePath(), probes.path());
        auto *model = dialog.findChild<QFileSystemModel *>();
        QVERIFY(model);
        QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
        // Every file listed, not only the lessons, so that each is looked at.
        QCOMPARE(dialog.nameFilters(), (QStringList{QStringLiteral("Lessons (*.quorvel)"), QStringLiteral("All files (*)")}));
        dialog.selectNameFilter(QStringLiteral("All files (*)"));
        dialog.show();
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        // The typed path is a prefix of "notes", so name completion is exercised as well as the
        // listing.
        QTest::keyClicks(name, probes.filePath(QStringLiteral("no")));
        QTRY_VERIFY_WITH_TIMEOUT(loaded.contains(QVariantList{probes.path()}), 5000);
        // File details may still be gathered after the folder is reported as loaded; an open made
        // then should be seen too.
        QTest::qWait(100);
        const QStringList names = opened.Names();
        QVERIFY2(names.isEmpty(), qPrintable(QStringLiteral("opened: ") + names.join(QStringLiteral(", "))));
        // The picture is empty, so its type can have come only from the name: the type is still
        // shown although nothing was read.
        QCOMPARE(model->type(model->index(probes.filePath(QStringLiteral("step.png")))),
                 QMimeDatabase().mimeTypeForName(QStringLiteral("image/png")).comment());
    }
    // Checked again once the dialog is destroyed, to include files opened while it closes.
    const QStringList names = opened.Names();
    QVERIFY2(names.isEmpty(), qPrintable(QStringLiteral("opened: ") + names.join(QStringLiteral(", "))));
}

void TestLessonOpen::openDialogStartsInAnExistingFolder_data()
{
    // The folder asked for, below a temporary folder ("" for none at all),
    // and the one the dialog opens in, the same way.
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("opened");

    QTest::newRow("a folder that exists") << QStringLiteral("/Lessons") << QStringLiteral("/Lessons");
    QTest::newRow("a missing Documents folder") << QStringLiteral("/Documents") << QString();
    QTest::newRow("a folder two missing levels down") << QStringLiteral("/gone/Documents") << QString();
    QTest::newRow("a file, not a folder") << QStringLiteral("/Lessons/union.quorvel") << QStringLiteral("/Lessons");
    QTest::newRow("no folder at all") << QStringLiteral("(none)") << QStringLiteral("(home)");
}

// The dialog opens in a folder that exists, and no name of a missing folder
// is offered as the file to open.
void TestLessonOpen::openDialogStartsInAnExistingFolder()
{
    QFETCH(QString, asked);
    QFETCH(QString, opened);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Lessons")));
    QFile lesson(dir.path() + QStringLiteral("/Lessons/union.quorvel"));
    QVERIFY(lesson.open(QIODevice::WriteOnly));
    lesson.close();
    const QString folder = asked == QStringLiteral("(none)") ? QString() : dir.path() + asked;
    const QString expected = opened == QStringLiteral("(home)") ? QDir::homePath() : dir.path() + opened;

    TOpenDialog open(nullptr, QStringLiteral("Open lesson"), folder, QStringLiteral("Lessons (*.quorvel)"));
    QFileDialog &dialog = open.Dialog();
    QCOMPARE(dialog.directory().absolutePath(), expected);
    dialog.show();
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QCOMPARE(name->text(), QString());
    dialog.reject();
}

// A file of comments and blank lines is named in the error box, and no
// lesson starts.
void TestLessonOpen::fileWithoutCommandsIsReported()
{
    const LessonFile file(QByteArray("# To be written\n\n# create 5\n"), QStringLiteral("empty.quorvel"));
    TProgram program;
    QVERIFY(ShowProgram(program));
    QSignalSpy lessons(program.LessonRunner, &TLessonRunner::Started);
    ModalReader modals;
    program.Lessons->AskOpenPath = [&file](const QString &) { return file.Path(); };
    QTest::keyClick(&program.FMain, Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(modals.boxes,
                 QStringList{QStringLiteral("empty.quorvel: the file holds no commands; a lesson needs at least one.")});
    QCOMPARE(lessons.count(), 0);
    QVERIFY(!program.LessonRunner->Running());
    QCOMPARE(modals.others, QStringList());
}

// The example in the help text is a lesson that runs.
void TestLessonOpen::helpTextExampleRuns()
{
    // A relative path, so the test has to be started from the folder that holds the help text.
    QFile help(QStringLiteral("Readme.txt"));
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromLatin1(help.readAll()).split(QLatin1Char('\n'));
    const qsizetype at = lines.indexOf(QStringLiteral("Example:"));
    QVERIFY(at >= 0);
    QByteArray example;
    // Starts two lines below the heading, skipping it and the line after it, and stops at the
    // first empty line; a blank line within the example would cut it short.
    for (qsizetype i = at + 2; i < lines.size() && !lines[i].isEmpty(); ++i)
        example += lines[i].toLatin1() + '\n';
    const TLessonScript script = TLessonReader::Parse(example, QStringLiteral("Readme.txt"));
    QVERIFY2(script.Ok(), qPrintable(script.Error ? script.Error->Message() : QString()));
    QVERIFY(script.Commands.size() >= 4);
    TLessonReplay replay;
    replay.Run(script.Commands);
    QVERIFY(replay.Heap());
    // These values belong to the example's wording in the help text and change with it.
    QCOMPARE(replay.Heap()->Count, 4);
    QCOMPARE(replay.Heap()->Trees().size(), std::size_t(1));
}

QTEST_MAIN(TestLessonOpen)
#include "TestLessonOpen.moc"
