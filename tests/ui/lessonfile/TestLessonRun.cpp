// Lessons running in the whole program: a lesson runs its commands through
// the window's own handlers, so that it shows what the buttons show, pixel
// for pixel, with one wait at the step gate before each command; the
// narration line says what was said and what comes next, and the transcript
// and a saved session keep the sentences said; Stop lesson (menu or Escape)
// ends it after the running command; Predict asks inside a lesson; while a
// lesson runs, the commands (buttons, keys, the menu, a drop, a second
// lesson) are refused, during its commands and between them; and Unify
// with keys takes what fits.

#include "DialogQueue.h"
#include "LessonFixture.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "RecordText.h"
#include "TAreaMenu.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "THeapRecord.h"
#include "TKeyActions.h"
#include "TLessonActions.h"
#include "TLessonNarration.h"
#include "TLessonReader.h"
#include "TLessonRunner.h"
#include "TNarrationLine.h"
#include "TPredict.h"
#include "TProgram.h"
#include "TPseudocodeWindow.h"
#include "TRandomSource.h"
#include "TSeedActions.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextLayout>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <optional>
#include <variant>

using namespace LessonFixture;
using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// What a run showed after each heap command: the drawing area and the heap.
struct TShown {
    QList<QImage> pictures;
    QStringList heaps;
    int gates = 0;
};

// Runs the script's commands straight through the buttons and the chosen-
// key commands, one after another, as a user would without a lesson.
TShown RunDirectly(TProgram &program, const TLessonScript &script)
{
    TFMain &main = program.FMain;
    TShown shown;
    QSignalSpy gates(main.Gate, &TStepGate::Entered);
    for (const TLessonCommand &command : script.Commands) {
        switch (command.Kind) {
        case TKind::Create:
            if (command.Random) {
                main.ENodeN1->setText(QString::number(command.Count));
                QTest::mouseClick(main.BRandomHeap, Qt::LeftButton);
            } else {
                TChosenKeys::Create(main, command.Keys);
            }
            break;
        case TKind::Unify:
            if (command.Random) {
                main.ENodeN2->setText(QString::number(command.Count));
                QTest::mouseClick(main.BUnion, Qt::LeftButton);
            } else {
                TChosenKeys::Unify(main, command.Keys);
            }
            break;
        case TKind::Add:
            if (command.Random)
                QTest::mouseClick(main.BAdd, Qt::LeftButton);
            else
                TChosenKeys::Add(main, command.Key);
            break;
        case TKind::Extract:
            QTest::mouseClick(main.BDelmin, Qt::LeftButton);
            break;
        case TKind::Decrease:
        case TKind::Delete: {
            // As a user does it: the key and then the node's place as the
            // dialog offers it first, and the new key.
            const DialogQueue::TQueue answers({{QString::number(command.Key)}, {QString::number(command.NewKey)}});
            // Offscreen, no window is active after a dialog has closed.
            main.activateWindow();
            if (!QTest::qWaitForWindowActive(&main))
                qWarning("the main window did not become active");
            main.BRandomHeap->setFocus();
            QTest::keyClick(&main, command.Kind == TKind::Delete ? Qt::Key_Delete : Qt::Key_Minus);
            break;
        }
        case TKind::Seed:
            program.Seeds->Use(command.Seed);
            break;
        default:
            break;
        }
        if (IsHeapCommand(command)) {
            shown.pictures << AreaPicture(main);
            shown.heaps << HeapText(main);
        }
    }
    shown.gates = int(gates.count());
    return shown;
}

} // namespace

class TestLessonRun : public QObject {
    Q_OBJECT

private slots:
    void init();
    void runsAsTheButtonsDo_data();
    void runsAsTheButtonsDo();
    void saidSentencesAreShownAndKept();
    void userTextStandsApart_data();
    void userTextStandsApart();
    void skippedLineIsSaidAndKept_data();
    void skippedLineIsSaidAndKept();
    void nextSentenceKeepsWhatComesNextInView();
    void cutSentenceLeavesNoIsolateOpen();
    void longSayIsShownWholeOverThePicture_data();
    void longSayIsShownWholeOverThePicture();
    void nextSentenceComesBackAfterLookingBack();
    void describesEveryHeapCommand_data();
    void describesEveryHeapCommand();
    void stopEndsAfterTheRunningCommand_data();
    void stopEndsAfterTheRunningCommand();
    void escapeInADialogStopsNothing();
    void predictAsksInsideALesson();
    void commandsAreRefusedWhileALessonRuns_data();
    void commandsAreRefusedWhileALessonRuns();
    void unifyWithKeysTakesWhatFits_data();
    void unifyWithKeysTakesWhatFits();
};

void TestLessonRun::init()
{
    TRandomSource::Inject({});
    TRandomSource::Seed(1234u);
}

void TestLessonRun::runsAsTheButtonsDo_data()
{
    QTest::addColumn<QByteArray>("text");

    QTest::newRow("random heaps of a seed")
        << QByteArray("seed 11\ncreate random 7\nunify random 9\nadd random\nextract\nextract\n");
    QTest::newRow("chosen keys") << QByteArray("create 17 58 42\nunify 12 20 30 40 8\nadd 5\nextract\n");
    QTest::newRow("holds, sentences and a seed midway")
        << QByteArray("manual on\nsay Hello.\ncreate random 3\nsay Next.\nseed 99\nadd random\nmanual off\n"
                      "unify random 6\nextract\n");
    QTest::newRow("an empty heap, and extract on it") << QByteArray("create\nextract\nadd 50\nunify random 0\nextract\nextract\n");
    QTest::newRow("a full heap") << QByteArray("seed 3\ncreate random 35\nunify random 0\nextract\nadd 7\n");
    QTest::newRow("decrease and delete")
        << QByteArray("create 3 12 40 53 8 20 15 60 9\ndecrease 53 to 5\ndelete 15\ndelete 9\ndecrease 40 to 0\n"
                      "add 40\ndelete 40\nextract\n");
    // The keys drawn by another seed need not hold them: then nothing runs.
    QTest::newRow("decrease and delete on random keys")
        << QByteArray("seed 8\ncreate random 12\ndecrease 50 to 10\ndelete 50\ndelete 7\nunify random 3\n");
    QTest::newRow("comments and blank lines")
        << QByteArray("# a heap of one\n\n  create 4   \n# then\nadd 4\n\n");
}

// The lesson and a direct run of its commands show the same pictures and
// heaps after every command, and the lesson passes the gate once more before
// each of its heap commands; the model's replay builds the same heaps.
void TestLessonRun::runsAsTheButtonsDo()
{
    QFETCH(QByteArray, text);
    const LessonFile file(text);
    const TLessonScript script = TLessonReader::Read(file.Path());
    QVERIFY(script.Ok());
    int heapCommands = 0;
    for (const TLessonCommand &command : script.Commands)
        heapCommands += IsHeapCommand(command);

    TShown direct;
    {
        TProgram program;
        QVERIFY(ShowProgram(program));
        TRandomSource::Seed(1234u);
        direct = RunDirectly(program, script);
    }

    TProgram program;
    QVERIFY(ShowProgram(program));
    TRandomSource::Seed(1234u);
    TFMain &main = program.FMain;
    TShown lesson;
    HoldReleaser holds(main);
    QSignalSpy gates(main.Gate, &TStepGate::Entered);
    QSignalSpy waits(program.LessonRunner, &TLessonRunner::Waiting);
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    bool first = true;
    const auto afterCommand = [&] {
        lesson.pictures << AreaPicture(main);
        lesson.heaps << HeapText(main);
    };
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &main, [&] {
        // The wait before the first command follows no command.
        if (!first)
            afterCommand();
        first = false;
    });
    QObject::connect(program.LessonRunner, &TLessonRunner::Ended, &main, afterCommand);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));
    lesson.gates = int(gates.count());

    QCOMPARE(waits.count(), heapCommands);
    QCOMPARE(lesson.gates, direct.gates + heapCommands);
    QCOMPARE(lesson.heaps, direct.heaps);
    TRandomSource::Seed(1234u);
    QCOMPARE(lesson.heaps, Replayed(script));
    QCOMPARE(lesson.pictures.size(), direct.pictures.size());
    for (qsizetype i = 0; i < lesson.pictures.size(); ++i) {
        const QString difference = FirstDifference(lesson.pictures[i], direct.pictures[i]);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("after command %1: ").arg(i + 1) + difference));
    }
    QVERIFY(!program.LessonRunner->Running());
}

// Each wait's line says what was said for the next command and what that
// command is; a screen reader is told the same; the last sentences close
// the lesson; the transcript and a saved session keep them all.
void TestLessonRun::saidSentencesAreShownAndKept()
{
    const LessonFile file("create 1 2\nsay First sentence\nsay Second one!\n\nadd 3\nsay After the end.\n");
    TProgram program;
    QVERIFY(ShowProgram(program));
    QStringList lines;
    QStringList spoken;
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &program.FMain, [&] {
        lines << program.Narration->Sentence();
        spoken << QAccessible::queryAccessibleInterface(program.Narration)->text(QAccessible::Name);
    });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));

    const QStringList expected{
        QStringLiteral("Lesson lesson.quorvel. Next: create a heap from 1 2, line 1 of 6."),
        QStringLiteral("First sentence. Second one! Next: add 3, line 5 of 6."),
    };
    QCOMPARE(lines, expected);
    QCOMPARE(spoken, expected);
    QCOMPARE(program.Narration->Sentence(), QStringLiteral("After the end. End of the lesson lesson.quorvel."));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&program.FMain, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString transcript = QGuiApplication::clipboard()->text();
    const qsizetype second = transcript.indexOf(QStringLiteral("Command 2: Add key"));
    QVERIFY2(second > 0, qPrintable(transcript));
    QVERIFY2(transcript.indexOf(QStringLiteral(")\nSaid: First sentence\nSaid: Second one!\n1. Adding key 3"), second) > second,
             qPrintable(transcript));
    QVERIFY2(transcript.endsWith(QStringLiteral("\n\nSaid: After the end.\n")), qPrintable(transcript));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saved = dir.filePath(QStringLiteral("again.quorvel"));
    QVERIFY(program.Lessons->SaveSessionTo(saved));
    const TLessonScript again = TLessonReader::Read(saved);
    QVERIFY(again.Ok());
    QStringList said;
    for (const TLessonCommand &command : again.Commands) {
        if (command.Kind == TKind::Say)
            said << command.Sentence;
    }
    QCOMPARE(said, (QStringList{QStringLiteral("First sentence"), QStringLiteral("Second one!"),
                                QStringLiteral("After the end.")}));
}

void TestLessonRun::userTextStandsApart_data()
{
    // The file's name and the teacher's sentence; the file's name as the
    // lines name it, the line at the wait after the sentence, and the
    // transcript's line of the sentence.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("kept");

    QTest::newRow("a right-to-left override left open")
        << QStringLiteral("lesson.quorvel") << QStringLiteral("Watch \u202Ethis") << QStringLiteral("lesson.quorvel")
        << QStringLiteral("\u2068Watch \u202Ethis\u2069. Next: add 6, line 3 of 3.")
        << QStringLiteral("\nSaid: \u2068Watch \u202Ethis\u2069\n");
    const QString hebrew = QStringLiteral("\u05E9\u05D9\u05E2\u05D5\u05E8.quorvel");
    QTest::newRow("a Hebrew sentence and file name")
        << hebrew << QStringLiteral("\u05E9\u05DC\u05D5\u05DD!") << QChar(0x2068) + hebrew + QChar(0x2069)
        << QStringLiteral("\u2068\u05E9\u05DC\u05D5\u05DD!\u2069 Next: add 6, line 3 of 3.")
        << QStringLiteral("\nSaid: \u2068\u05E9\u05DC\u05D5\u05DD!\u2069\n");
}

// The teacher's sentence and the file's name are set apart as text of their
// own direction in the narration line and the transcript, so that the
// program's words after them are laid out left to right as written.
void TestLessonRun::userTextStandsApart()
{
    QFETCH(QString, name);
    QFETCH(QString, sentence);
    QFETCH(QString, named);
    QFETCH(QString, line);
    QFETCH(QString, kept);

    const LessonFile file("create 5 6\nsay " + sentence.toUtf8() + "\nadd 6\n", name);
    TProgram program;
    QVERIFY(ShowProgram(program));
    QStringList lines;
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &program.FMain,
                     [&] { lines << program.Narration->Sentence(); });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));

    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], QStringLiteral("Lesson %1. Next: create a heap from 5 6, line 1 of 3.").arg(named));
    QCOMPARE(lines[1], line);
    QVERIFY2(program.Narration->Sentence().endsWith(QStringLiteral("End of the lesson %1.").arg(named)),
             qPrintable(program.Narration->Sentence()));
    // As the line lays it out, "Next: add 6, ..." reads left to right.
    QTextLayout layout(line, program.Narration->font());
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(100000);
    layout.endLayout();
    const qsizetype own = line.indexOf(QStringLiteral("Next:"));
    for (qsizetype i = own; i + 1 < line.size(); ++i)
        QVERIFY2(laid.cursorToX(int(i + 1)) > laid.cursorToX(int(i)), qPrintable(QString::number(i - own)));

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&program.FMain, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString transcript = QGuiApplication::clipboard()->text();
    QVERIFY2(transcript.contains(kept), qPrintable(transcript));
}

void TestLessonRun::skippedLineIsSaidAndKept_data()
{
    // The lesson, how the lines said in the waits before its commands end,
    // how the line it ends with ends, the part of the transcript about the
    // skipped line, and the commands that ran.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("waits");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("commands");

    QTest::newRow("a decrease between sentences")
        << QByteArray("create random 3\nsay Now 99 goes down.\ndecrease 99 to 3\nsay And out.\nextract\n")
        << QStringList{QStringLiteral("Lesson lesson.quorvel. Next: create a heap of 3 random elements, line 1 of 5."),
                       QStringLiteral("Now 99 goes down. Next: decrease 99 to 3, line 3 of 5."),
                       QStringLiteral("Line 3: there is no 99 in the heap; skipped. And out. Next: extract the "
                                      "minimum, line 5 of 5.")}
        << QStringLiteral("End of the lesson lesson.quorvel.")
        << QStringLiteral(")\nSaid: Now 99 goes down.\nLine 3: there is no 99 in the heap; skipped.\nSaid: And "
                          "out.\n1. Removed the smallest root")
        << 2;
    QTest::newRow("a delete as the last line")
        << QByteArray("create random 3\n\ndelete 42\n")
        << QStringList{QStringLiteral("Lesson lesson.quorvel. Next: create a heap of 3 random elements, line 1 of 3."),
                       QStringLiteral("Next: delete 42, line 3 of 3.")}
        << QStringLiteral("Line 3: there is no 42 in the heap; skipped. End of the lesson lesson.quorvel.")
        << QStringLiteral(".\n\nLine 3: there is no 42 in the heap; skipped.\n") << 1;
}

// A decrease or a delete of a key that the random heap lacks runs nothing;
// the narration line says that its line was skipped, and the transcript
// keeps it in its place among the sentences said.
void TestLessonRun::skippedLineIsSaidAndKept()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, waits);
    QFETCH(QString, last);
    QFETCH(QString, kept);
    QFETCH(int, commands);

    std::int32_t next = 10;
    TRandomSource::Inject([&next] { return next++; });
    const LessonFile file(text);
    TProgram program;
    QVERIFY(ShowProgram(program));
    QStringList lines;
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &program.FMain,
                     [&] { lines << program.Narration->Sentence(); });
    int started = 0;
    program.FMain.Reports.CommandStarted.Subscribe([&](TCommandKind kind) {
        QVERIFY(kind != TCommandKind::DecreaseKey && kind != TCommandKind::Delete);
        ++started;
    });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));
    TRandomSource::Inject({});

    // A wait with nothing said begins with the last step's own sentence.
    QCOMPARE(lines.size(), waits.size());
    for (qsizetype i = 0; i < waits.size(); ++i)
        QVERIFY2(lines[i].endsWith(waits[i]), qPrintable(lines[i]));
    QVERIFY2(program.Narration->Sentence().endsWith(last), qPrintable(program.Narration->Sentence()));
    QCOMPARE(started, commands);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&program.FMain, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString transcript = QGuiApplication::clipboard()->text();
    QVERIFY2(transcript.contains(kept), qPrintable(transcript));
}

// A sentence too long for the line is cut at its start, so that what comes
// next stays in view; the whole of it is the tooltip.
void TestLessonRun::nextSentenceKeepsWhatComesNextInView()
{
    const QString longSentence = QStringLiteral("This sentence goes on and on. ").repeated(12).trimmed();
    const LessonFile file("create 5 6\nsay " + longSentence.toUtf8() + "\nextract\n");
    TProgram program;
    QVERIFY(ShowProgram(program));
    QString shown;
    QString tip;
    QString whole;
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &program.FMain, [&] {
        shown = program.Narration->text();
        tip = program.Narration->toolTip();
        whole = program.Narration->Sentence();
    });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));

    const QString next = QStringLiteral("Next: extract the minimum, line 3 of 3.");
    QCOMPARE(whole, longSentence + QLatin1Char(' ') + next);
    QCOMPARE(tip, whole);
    QVERIFY2(shown.endsWith(QStringLiteral("\u2026 ") + next), qPrintable(shown));
    QVERIFY2(shown.startsWith(QStringLiteral("This sentence goes on")), qPrintable(shown));
    QVERIFY(program.Narration->fontMetrics().horizontalAdvance(shown) <= program.Narration->contentsRect().width());
}

// A right-to-left sentence cut to the line's width keeps its isolate
// closed after the ellipsis, so that what comes next stands outside it,
// left to right.
void TestLessonRun::cutSentenceLeavesNoIsolateOpen()
{
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD ").repeated(20);
    const QString before = TLessonNarration::Joined({hebrew});
    const QString next = QStringLiteral("Next: add 6, line 3 of 3.");
    const QFont font = QApplication::font();
    const QString line = TLessonNarration::ShortLine(before, next, QFontMetrics(font), 400);
    QVERIFY2(line.endsWith(QChar(0x2069) + QStringLiteral(" ") + next), qPrintable(line));
    QCOMPARE(line.count(QChar(0x2068)), line.count(QChar(0x2069)));
    QTextLayout layout(line, font);
    layout.beginLayout();
    QTextLine laid = layout.createLine();
    laid.setLineWidth(100000);
    layout.endLayout();
    for (qsizetype i = line.size() - next.size(); i + 1 < line.size(); ++i)
        QVERIFY2(laid.cursorToX(int(i + 1)) > laid.cursorToX(int(i)), qPrintable(QString::number(i)));
}

void TestLessonRun::longSayIsShownWholeOverThePicture_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<bool>("captioned");

    // With "say " the longest line a lesson may have.
    const QString longest = QStringLiteral("Look at the roots. ").repeated(60).left(995) + QLatin1Char('.');
    QCOMPARE(longest.size(), 996);
    QTest::newRow("a say of 1,000 characters") << longest << true;
    QTest::newRow("a say of two words, which the line holds") << QStringLiteral("Watch this.") << false;
}

// A say too long for the narration line is shown whole in a band over the
// lower part of the drawing area while the lesson waits after it; the
// picture itself stays as it is, and the band goes once the next command
// shows its first step.
void TestLessonRun::longSayIsShownWholeOverThePicture()
{
    QFETCH(QString, sentence);
    QFETCH(bool, captioned);

    const auto pictureAtSecondWait = [](TProgram &program, const QByteArray &text,
                                        const std::function<void()> &atWait) {
        const LessonFile file(text);
        QImage picture;
        int waits = 0;
        QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &program.FMain, [&] {
            if (++waits == 2) {
                picture = AreaPicture(program.FMain);
                atWait();
            }
        });
        QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
        if (program.Lessons->OpenFile(file.Path()))
            ended.wait(10000);
        return picture;
    };

    TProgram program;
    QVERIFY(ShowProgram(program));
    auto *caption = program.FMain.IVisual->findChild<QLabel *>(QStringLiteral("SayCaption"));
    QVERIFY(caption);
    bool shown = false;
    QString text;
    QRect place;
    int needed = 0;
    const QImage withSay = pictureAtSecondWait(program, "create 5 6\nsay " + sentence.toUtf8() + "\nextract\n", [&] {
        shown = caption->isVisible();
        text = caption->text();
        place = caption->geometry();
        needed = caption->heightForWidth(caption->width());
    });
    QCOMPARE(shown, captioned);
    if (captioned) {
        QCOMPARE(text, sentence);
        QVERIFY2(program.FMain.IVisual->rect().contains(place), qPrintable(QStringLiteral("%1 x %2 at %3, %4")
                                                                           .arg(place.width()).arg(place.height())
                                                                           .arg(place.x()).arg(place.y())));
        QVERIFY2(needed <= place.height(), qPrintable(QStringLiteral("%1 > %2").arg(needed).arg(place.height())));
        // In the lower part, and clicks go through to the picture.
        QVERIFY(place.bottom() >= program.FMain.IVisual->height() - 10);
        QVERIFY(caption->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    // The extraction's steps replaced the sentence: the band is gone.
    QVERIFY(!caption->isVisible());

    TProgram twin;
    QVERIFY(ShowProgram(twin));
    const QImage withoutSay = pictureAtSecondWait(twin, "create 5 6\nextract\n", [] {});
    QVERIFY(!withSay.isNull());
    QCOMPARE(withSay, withoutSay);
}

// Looking back while the lesson waits shows the older step's line; back at
// the newest step the line says again what comes next.
void TestLessonRun::nextSentenceComesBackAfterLookingBack()
{
    const LessonFile file("manual on\ncreate random 4\nadd 9\nextract\n");
    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &main = program.FMain;
    QString lookingBack;
    QString backAgain;
    QString expected;
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &main, [&] {
        if (main.CurrentHeap == nullptr || main.CurrentHeap->Count != 5) {
            QTimer::singleShot(0, &main, [&main] { main.BName->click(); });
            return;
        }
        expected = program.Narration->Sentence();
        QTimer::singleShot(0, &main, [&] {
            QTest::keyClick(&main, Qt::Key_PageUp);
            lookingBack = program.Narration->Sentence();
            QTest::keyClick(&main, Qt::Key_End);
            backAgain = program.Narration->Sentence();
            main.BName->click();
        });
    });
    // The holds of the commands themselves are let go at once.
    HoldReleaser holds(main, [&] { holds.release = !program.LessonRunner->BetweenCommands(); });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));

    QVERIFY2(expected.endsWith(QStringLiteral("Next: extract the minimum, line 4 of 4.")), qPrintable(expected));
    QVERIFY2(lookingBack.contains(QStringLiteral("looking back")), qPrintable(lookingBack));
    QCOMPARE(backAgain, expected);
}

void TestLessonRun::describesEveryHeapCommand_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("words");

    QTest::newRow("create from keys") << "create 42 17 58" << "create a heap from 42 17 58";
    QTest::newRow("create empty") << "create" << "create an empty heap";
    QTest::newRow("create random") << "create random 10" << "create a heap of 10 random elements";
    QTest::newRow("create random one") << "create random 1" << "create a heap of 1 random element";
    QTest::newRow("unify with keys") << "unify 3 9 1" << "unify with 3 9 1";
    QTest::newRow("unify random") << "unify random 7" << "unify with a heap of 7 random elements";
    QTest::newRow("add a key") << "add 5" << "add 5";
    QTest::newRow("add random") << "add random" << "add a random element";
    QTest::newRow("extract") << "extract" << "extract the minimum";
    QTest::newRow("decrease") << "decrease 1 to 0" << "decrease 1 to 0";
    QTest::newRow("delete") << "delete 1" << "delete 1";
}

void TestLessonRun::describesEveryHeapCommand()
{
    QFETCH(QString, line);
    QFETCH(QString, words);
    const TLessonScript script = TLessonReader::Parse(("create 1\n" + line + "\n").toUtf8(), QStringLiteral("a"));
    QVERIFY(script.Ok());
    QCOMPARE(TLessonNarration::Next(script.Commands.back(), 4, 9), QStringLiteral("Next: %1, line 4 of 9.").arg(words));
}

void TestLessonRun::stopEndsAfterTheRunningCommand_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::addColumn<bool>("duringCommand");
    QTest::addColumn<bool>("manual");

    QTest::newRow("menu, during a command") << false << true << true;
    QTest::newRow("menu, between commands, held") << false << false << true;
    QTest::newRow("Escape, during a command") << true << true << true;
    QTest::newRow("Escape, between commands, held") << true << false << true;
    QTest::newRow("Escape, between commands, timed") << true << false << false;
}

// Stop during the union lets it run to its end with every pause, and the
// lesson runs nothing more; between commands the command waited for does not
// run, and a hold there is let go without "Next step".
void TestLessonRun::stopEndsAfterTheRunningCommand()
{
    QFETCH(bool, byEscape);
    QFETCH(bool, duringCommand);
    QFETCH(bool, manual);

    const LessonFile file(QByteArray(manual ? "manual on\n" : "") + "create random 5\nunify random 3\nadd random\nextract\n");
    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &main = program.FMain;
    if (!manual)
        main.TBSpeed->setValue(2);
    QList<TCommandKind> started;
    main.Reports.CommandStarted.Subscribe([&](TCommandKind kind) { started << kind; });
    int unionGates = 0;
    bool stopped = false;
    qint64 heldAfterStop = 0;
    const auto stop = [&] {
        stopped = true;
        if (byEscape)
            QTest::keyClick(&main, Qt::Key_Escape);
        else
            program.Lessons->Stop->trigger();
    };
    HoldReleaser holds(main, [&] {
        const bool inUnion = main.CommandRunning() && main.Command() == TCommandKind::Union;
        unionGates += inUnion;
        if (duringCommand && inUnion && unionGates == 1) {
            QTimer::singleShot(0, &main, stop);
        } else if (!duringCommand && program.LessonRunner->BetweenCommands() && main.CurrentHeap && !stopped) {
            holds.release = false;
            QTimer::singleShot(0, &main, stop);
        } else if (stopped) {
            heldAfterStop += main.Gate->AwaitingStep && main.CBManual->isChecked();
        }
    });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));

    QVERIFY(stopped);
    if (duringCommand) {
        QCOMPARE(started, (QList<TCommandKind>{TCommandKind::Create, TCommandKind::Union}));
        // The union kept its pauses after the stop: the merge, and one a link.
        QCOMPARE(main.CurrentHeap->Count, 8);
        QVERIFY(unionGates >= 2);
        QCOMPARE(heldAfterStop, qint64(manual ? unionGates - 1 : 0));
        QVERIFY2(program.Narration->Sentence().endsWith(
                     QStringLiteral("Lesson lesson.quorvel stopped: from line %1 on, nothing ran.").arg(manual ? 4 : 3)),
                 qPrintable(program.Narration->Sentence()));
    } else {
        QCOMPARE(started, QList<TCommandKind>{TCommandKind::Create});
        QCOMPARE(main.CurrentHeap->Count, 5);
        QCOMPARE(unionGates, 0);
        QVERIFY2(program.Narration->Sentence().endsWith(
                     QStringLiteral("Lesson lesson.quorvel stopped: from line %1 on, nothing ran.").arg(manual ? 3 : 2)),
                 qPrintable(program.Narration->Sentence()));
        QVERIFY2(!program.Narration->Sentence().contains(QStringLiteral("Next:")), qPrintable(program.Narration->Sentence()));
    }
    // The panel takes commands again.
    main.CBManual->setChecked(false);
    QTest::mouseClick(main.BDelmin, Qt::LeftButton);
    QCOMPARE(started.size(), duringCommand ? 3 : 2);
}

// Escape pressed in a dialog opened while the lesson waits is the dialog's,
// and Escape in the pseudocode window closes that window and nothing else.
void TestLessonRun::escapeInADialogStopsNothing()
{
    const LessonFile file("manual on\ncreate 3\nadd 4\n");
    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &main = program.FMain;
    bool helpSeen = false;
    bool runningAfterEscape = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &main, [&] {
        auto *help = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!help || !help->isVisible() || helpSeen)
            return;
        helpSeen = true;
        QTest::keyClick(help, Qt::Key_Escape);
        runningAfterEscape = program.LessonRunner->Running() && help->isVisible();
        help->reject();
    });
    poll.start();
    bool codeClosed = false;
    bool runningAfterCodeEscape = false;
    QObject::connect(program.LessonRunner, &TLessonRunner::Waiting, &main, [&] {
        QTimer::singleShot(0, &main, [&] {
            if (main.CurrentHeap && !helpSeen) {
                QTest::mouseClick(main.BHelp, Qt::LeftButton);
                main.activateWindow();
                QWidget *code = program.Pseudocode;
                if (QTest::qWaitForWindowActive(&main)) {
                    QTest::keyClick(&main, Qt::Key_F2);
                    code->activateWindow();
                }
                if (QTest::qWaitFor([code] { return code->isVisible(); }) && QTest::qWaitForWindowActive(code)) {
                    QTest::keyClick(code, Qt::Key_Escape);
                    codeClosed = QTest::qWaitFor([code] { return !code->isVisible(); });
                    runningAfterCodeEscape = program.LessonRunner->Running();
                }
                main.activateWindow();
            }
            main.BName->click();
        });
    });
    // The holds of the commands themselves are let go at once.
    HoldReleaser holds(main, [&] { holds.release = !program.LessonRunner->BetweenCommands(); });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));
    QVERIFY(helpSeen);
    QVERIFY(runningAfterEscape);
    QVERIFY(codeClosed);
    QVERIFY(runningAfterCodeEscape);
    QCOMPARE(main.CurrentHeap->Count, 2);
    QVERIFY2(program.Narration->Sentence().endsWith(QStringLiteral("End of the lesson lesson.quorvel.")),
             qPrintable(program.Narration->Sentence()));
}

// Predict mode follows the window's reports, so a lesson's commands ask its
// questions as the buttons' do, and the right answers count.
void TestLessonRun::predictAsksInsideALesson()
{
    const LessonFile file("create 17 58 42\nunify 12 20 30 40 8\nextract\n");
    TProgram program;
    QVERIFY(ShowProgram(program));
    program.Predict->Box()->setChecked(true);
    int asked = 0;
    QList<bool> verdicts;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        ++asked;
        QTimer::singleShot(0, program.Predict, [&] {
            if (const TQuestion *question = program.Predict->Question()) {
                const std::size_t right = question->RightChoice();
                const int digit = question->AboutRoots() ? int(right) + 1 : question->Choices()[right];
                QWidget *focus = QApplication::focusWidget();
                QTest::keyClick(focus ? focus : &program.FMain, Qt::Key(Qt::Key_0 + digit));
            }
        });
    });
    QObject::connect(program.Predict, &TPredict::Answered, program.Predict, [&](bool right) { verdicts << right; });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));
    // The union's links question and its three links; the extraction then
    // has a single root to remove and children of three orders.
    QCOMPARE(asked, 4);
    QCOMPARE(verdicts, QList<bool>(asked, true));
    QCOMPARE(program.Predict->Score().Asked(), asked);
    QCOMPARE(program.Predict->Score().Right(), asked);
}

void TestLessonRun::commandsAreRefusedWhileALessonRuns_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("duringCommand");

    const QStringList commands{"Create heap",      "Unify",        "Add element",  "Extract minimum",
                               "typing a count",   "K",            "Add key action", "Create heap from keys",
                               "Use seed",         "Start again",  "Open lesson",  "an example lesson",
                               "a dropped lesson", "a second lesson"};
    for (const QString &command : commands) {
        QTest::addRow("%s, between commands", qPrintable(command)) << command << false;
        QTest::addRow("%s, during a command", qPrintable(command)) << command << true;
    }
}

// The lesson waits at the second command's gate, or at the union's first
// pause, while the command is tried; nothing starts, no dialog opens, the
// lesson goes on to its end, and afterwards the command is taken again.
void TestLessonRun::commandsAreRefusedWhileALessonRuns()
{
    QFETCH(QString, command);
    QFETCH(bool, duringCommand);

    // Add element draws its key after the union: a restart of the seed
    // during the union would change it.
    const LessonFile file("manual on\nseed 5\ncreate random 5\nunify random 3\nadd random\nextract\n");
    const LessonFile other("create 1\n", QStringLiteral("other.quorvel"));
    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &main = program.FMain;
    int started = 0;
    main.Reports.CommandStarted.Subscribe([&](TCommandKind) { ++started; });
    QSignalSpy lessons(program.LessonRunner, &TLessonRunner::Started);
    int asked = 0;
    program.Lessons->AskOpenPath = [&](const QString &) {
        ++asked;
        return other.Path();
    };
    ModalReader modals;

    // Tries the command; returns whether it was seen to start anything of its own.
    const auto attempt = [&]() -> bool {
        const int before = started;
        const QString said = program.Narration->Sentence();
        const QString count = main.ENodeN1->text();
        bool took = false;
        if (command == "Create heap")
            QTest::mouseClick(main.BRandomHeap, Qt::LeftButton);
        else if (command == "Unify")
            QTest::mouseClick(main.BUnion, Qt::LeftButton);
        else if (command == "Add element")
            QTest::mouseClick(main.BAdd, Qt::LeftButton);
        else if (command == "Extract minimum")
            QTest::mouseClick(main.BDelmin, Qt::LeftButton);
        else if (command == "typing a count")
            QTest::keyClicks(main.ENodeN1, QStringLiteral("7"));
        else if (command == "K")
            QTest::keyClick(&main, Qt::Key_K);
        else if (command == "Add key action")
            program.Keys->AddKey->trigger();
        else if (command == "Create heap from keys")
            program.Keys->CreateFromKeys->trigger();
        else if (command == "Use seed")
            program.Seeds->UseSeed->trigger();
        else if (command == "Start again")
            program.Seeds->StartAgain->trigger();
        else if (command == "Open lesson")
            QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
        else if (command == "an example lesson")
            program.Lessons->ExampleActions().value(0)->trigger();
        else if (command == "a dropped lesson")
            took = Drop(main, {QUrl::fromLocalFile(other.Path())});
        else if (command == "a second lesson")
            took = program.LessonRunner->Start(TLessonReader::Read(other.Path()), QStringLiteral("other.quorvel"));
        QTest::qWait(30);
        return took || started != before || main.ENodeN1->text() != count || program.Narration->Sentence() != said
               || asked > 0 || lessons.count() > 1 || !modals.others.isEmpty();
    };

    bool tried = false;
    bool took = false;
    bool menuShowedRefusal = false;
    HoldReleaser holds(main, [&] {
        const bool here = duringCommand ? main.CommandRunning() && main.Command() == TCommandKind::Union
                                        : program.LessonRunner->BetweenCommands() && main.CurrentHeap;
        if (!here || tried)
            return;
        tried = true;
        holds.release = false;
        QTimer::singleShot(0, &main, [&] {
            took = attempt();
            // The menu shows the refused commands as refused while it is open.
            QMenu *menu = program.AreaMenu->Menu();
            menu->popup(main.IVisual->mapToGlobal(QPoint(50, 50)));
            menuShowedRefusal = !program.Keys->CreateFromKeys->isEnabled() && !program.Seeds->UseSeed->isEnabled()
                                && !program.Seeds->StartAgain->isEnabled() && !program.Lessons->Open->isEnabled()
                                && program.Lessons->Stop->isEnabled();
            menu->hide();
            holds.release = true;
            main.BName->click();
        });
    });
    QSignalSpy ended(program.LessonRunner, &TLessonRunner::Ended);
    QVERIFY(program.Lessons->OpenFile(file.Path()));
    QVERIFY(ended.wait(10000));

    QVERIFY(tried);
    QVERIFY2(!took, "the command was taken during the lesson");
    QVERIFY(menuShowedRefusal);
    QCOMPARE(started, 4);
    QCOMPARE(lessons.count(), 1);
    QCOMPARE(modals.others, QStringList());
    QCOMPARE(modals.boxes, QStringList());
    // The lesson's heaps are those of its own seed: Start again was refused.
    TRandomSource::Seed(1234u);
    QCOMPARE(HeapText(main), Replayed(TLessonReader::Read(file.Path())).back());

    // Given back at the end: the panel takes a click, and a lesson opens.
    QTest::mouseClick(main.BRandomHeap, Qt::LeftButton);
    QCOMPARE(started, 5);
    QVERIFY(program.Lessons->OpenFile(other.Path()));
    QVERIFY(ended.wait(10000));
}

void TestLessonRun::unifyWithKeysTakesWhatFits_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("taken");

    QTest::newRow("all fit") << 10 << 5 << 5;
    QTest::newRow("two of four fit") << 33 << 4 << 2;
    QTest::newRow("a full heap takes none") << 35 << 3 << 0;
    QTest::newRow("more keys than a heap holds") << 0 << 120 << 35;
}

// Unify with keys cuts the keys as Unify cuts its count, in their order,
// and the union reports the count asked for and the heap it made.
void TestLessonRun::unifyWithKeysTakesWhatFits()
{
    QFETCH(int, first);
    QFETCH(int, keys);
    QFETCH(int, taken);

    TProgram program;
    QVERIFY(ShowProgram(program));
    TFMain &main = program.FMain;
    CreateHeap(main, first);
    std::vector<std::int32_t> chosen;
    for (int i = 0; i < keys; ++i)
        chosen.push_back((i * 7) % 100);
    std::optional<TSecondHeapEvent> second;
    main.Reports.StepShown.Subscribe([&](TCommandKind kind, const TStepEvent &event) {
        if (const auto *shown = std::get_if<TSecondHeapEvent>(&event); shown && kind == TCommandKind::Union)
            second = *shown;
    });
    TChosenKeys::Unify(main, chosen);
    QVERIFY(second);
    QCOMPARE(second->Requested, std::min(keys, 35));
    QCOMPARE(second->Second.Count(), taken);
    const std::vector<std::int32_t> expected(chosen.begin(), chosen.begin() + taken);
    QCOMPARE(RecordText(second->Second), RecordText(THeapRecord::Of(*THeap::FromKeys(expected))));
    QCOMPARE(main.CurrentHeap->Count, first + taken);
}

// The open dialog lists the folder, and is typed into, without opening any
// file of it: not a text without an ending, not a picture, not a pipe.
QTEST_MAIN(TestLessonRun)
#include "TestLessonRun.moc"
