// How the program ends when it is told to while a lesson runs: Quit or the
// frame's close while the lesson waits between commands ends the program at
// once, with no further command; during one of the lesson's commands the
// command runs out as it always does (quickly after Quit, with its pauses
// after a frame close), and then nothing more of the lesson runs and the
// program ends. Each case runs the application's own event loop to its end,
// so each runs in a process of its own: CTest starts this program once per
// case, naming the case.

#include "MainWindowFixture.h"
#include "TApplication.h"
#include "TFMain.h"
#include "TLessonActions.h"
#include "TLessonRunner.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace MainWindowFixture;

namespace {

// The union is the lesson's second command, the add its third.
constexpr char Lesson[] = "seed 21\ncreate random 5\nunify random 3\nadd random\nextract\n";

struct TEnd {
    int code = -1;
    qint64 askedAt = -1;
    qint64 returnedAt = -1;
    QList<TCommandKind> started;
    int heldAfterClose = 0;
    bool closeRefused = false;
    bool visible = true;
    int count = -1;
};

enum class TWhen { BetweenCommands, DuringUnion };
enum class THow { Quit, FrameClose };

// Runs the lesson in the program's own event loop and, at the wait before
// the union or at the union's first pause, ends the program the given way;
// every later hold is let go as a user would, 60 ms after it began. The
// speed is set once the first command has begun.
TEnd RunAndEnd(TWhen when, THow how, bool manual, int speed)
{
    TEnd end;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.quorvel"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(Lesson) < 0)
            return end;
    }
    TProgram program;
    TFMain &main = program.FMain;
    main.TBSpeed->setValue(0);
    main.CBManual->setChecked(manual);
    main.show();
    // The pauses start with the first command, so that the wait before it is short.
    main.Reports.CommandStarted.Subscribe([&](TCommandKind kind) {
        end.started << kind;
        if (kind == TCommandKind::Create)
            main.TBSpeed->setValue(speed);
    });

    QElapsedTimer clock;
    clock.start();
    bool asked = false;
    const auto ask = [&] {
        asked = true;
        end.askedAt = clock.elapsed();
        if (how == THow::Quit)
            QTest::mouseClick(main.BQuit, Qt::LeftButton);
        else
            end.closeRefused = !main.windowHandle()->close();
        // A close put off leaves the hold it came in holding, as before.
        QTimer::singleShot(60, &main, [&main] {
            if (main.CBManual->isChecked() && main.Gate->AwaitingStep)
                main.BName->click();
        });
    };
    QObject::connect(main.Gate, &TStepGate::Entered, &main, [&] {
        const bool here = when == TWhen::BetweenCommands
                              ? program.LessonRunner->BetweenCommands() && main.CurrentHeap != nullptr
                              : main.CommandRunning() && main.Command() == TCommandKind::Union;
        if (!asked && here) {
            QTimer::singleShot(50, &main, ask);
            return;
        }
        if (asked && main.CBManual->isChecked() && main.Gate->AwaitingStep)
            ++end.heldAfterClose;
        QTimer::singleShot(60, &main, [&main] {
            if (main.CBManual->isChecked() && main.Gate->AwaitingStep)
                main.BName->click();
        });
    });
    if (!program.Lessons->OpenFile(path))
        return end;
    end.code = RunProgramToItsEnd(10000);
    end.returnedAt = clock.elapsed();
    end.visible = main.isVisible();
    end.count = main.CurrentHeap ? main.CurrentHeap->Count : -1;
    return end;
}

} // namespace

class TestLessonEnd : public QObject {
    Q_OBJECT

private slots:
    void quitBetweenCommands();
    void frameCloseBetweenCommands();
    void quitDuringTimedPauseBetweenCommands();
    void quitDuringLessonCommand();
    void frameCloseDuringLessonCommand();
};

// Quit at a held wait between commands: the union never starts, and the
// program ends at once.
void TestLessonEnd::quitBetweenCommands()
{
    const TEnd end = RunAndEnd(TWhen::BetweenCommands, THow::Quit, true, 0);
    QCOMPARE(end.code, 0);
    QCOMPARE(end.started, QList<TCommandKind>{TCommandKind::Create});
    QCOMPARE(end.count, 5);
    QVERIFY(!end.visible);
    QVERIFY(end.askedAt >= 0);
    QVERIFY2(end.returnedAt - end.askedAt < 1000, qPrintable(QString::number(end.returnedAt - end.askedAt)));
}

// The frame's close at a held wait between commands: no command runs, so it
// is not put off, and the program ends at once.
void TestLessonEnd::frameCloseBetweenCommands()
{
    const TEnd end = RunAndEnd(TWhen::BetweenCommands, THow::FrameClose, true, 0);
    QCOMPARE(end.code, 0);
    QVERIFY(!end.closeRefused);
    QCOMPARE(end.started, QList<TCommandKind>{TCommandKind::Create});
    QVERIFY(!end.visible);
    QVERIFY2(end.returnedAt - end.askedAt < 1000, qPrintable(QString::number(end.returnedAt - end.askedAt)));
}

// Quit in a timed pause of 3 s between commands ends it at once: the pause
// does not run out.
void TestLessonEnd::quitDuringTimedPauseBetweenCommands()
{
    const TEnd end = RunAndEnd(TWhen::BetweenCommands, THow::Quit, false, 30);
    QCOMPARE(end.code, 0);
    QCOMPARE(end.started, QList<TCommandKind>{TCommandKind::Create});
    QVERIFY(!end.visible);
    QVERIFY2(end.returnedAt - end.askedAt < 1000, qPrintable(QString::number(end.returnedAt - end.askedAt)));
}

// Quit in the union's first hold: the union runs out without further holds,
// the add never starts, and the program ends.
void TestLessonEnd::quitDuringLessonCommand()
{
    const TEnd end = RunAndEnd(TWhen::DuringUnion, THow::Quit, true, 0);
    QCOMPARE(end.code, 0);
    QCOMPARE(end.started, (QList<TCommandKind>{TCommandKind::Create, TCommandKind::Union}));
    QCOMPARE(end.count, 8);
    QCOMPARE(end.heldAfterClose, 0);
    QVERIFY(!end.visible);
    QVERIFY2(end.returnedAt - end.askedAt < 1000, qPrintable(QString::number(end.returnedAt - end.askedAt)));
}

// The frame's close in the union's first hold is put off: the union keeps its
// holds to its end, then the window closes, the add never starts, and the
// program ends.
void TestLessonEnd::frameCloseDuringLessonCommand()
{
    const TEnd end = RunAndEnd(TWhen::DuringUnion, THow::FrameClose, true, 0);
    QCOMPARE(end.code, 0);
    QVERIFY(end.closeRefused);
    QCOMPARE(end.started, (QList<TCommandKind>{TCommandKind::Create, TCommandKind::Union}));
    QCOMPARE(end.count, 8);
    QVERIFY(end.heldAfterClose >= 1);
    QVERIFY(!end.visible);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestLessonEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestLessonEnd.moc"
