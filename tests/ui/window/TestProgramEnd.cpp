// How the program ends when it is told to during an animation: Quit lets the
// command run out quickly, a close of the frame lets it keep its pauses, and
// in every case the event loop ends once the command is over, never leaving
// a process without a window. Each case runs the application's own event
// loop to its end, so each runs in a process of its own: CTest starts this
// program once per case, naming the case.

#include "MainWindowFixture.h"
#include "TApplication.h"
#include "TFMain.h"
#include "TKeyboard.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>

using namespace MainWindowFixture;

namespace {

constexpr int NoWindowLimit = 1000;

// Runs the event loop until the program ends and reports how. It gives up
// after a while, so that a program that does not end fails the case, and
// also when the window has been gone for longer than NoWindowLimit while the
// loop still runs.
struct EndOfProgram {
    int code = 0;
    qint64 returnedAt = -1;
    bool gaveUp = false;
    bool aliveWithoutWindow = false;
};

EndOfProgram RunToTheEnd(TFMain &window, const QElapsedTimer &clock)
{
    EndOfProgram end;
    std::optional<qint64> hiddenSince;
    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, qApp, [&] {
        if (window.isVisible()) {
            hiddenSince.reset();
        } else if (!hiddenSince) {
            hiddenSince = clock.elapsed();
        } else if (clock.elapsed() - *hiddenSince > NoWindowLimit) {
            end.aliveWithoutWindow = true;
            QCoreApplication::exit(3);
        }
        if (clock.elapsed() > 15000) {
            end.gaveUp = true;
            window.TBSpeed->setValue(0);
            window.CBManual->setChecked(false);
            QCoreApplication::exit(2);
        }
    });
    watchdog.start(20);
    end.code = QApplication::exec();
    end.returnedAt = clock.elapsed();
    return end;
}

} // namespace

class TestProgramEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void quitDuringManualHold();
    void frameCloseDuringManualHold();
    void quitDuringTimedPause();
    void quitWithoutCommand();
    void ctrlQDuringManualHold();

private:
    void QuitDuringManualHold(bool byKeyboard);
};

void TestProgramEnd::init()
{
    qApp->setQuitOnLastWindowClosed(true);
}

// Quit during a hold, by its button or, byKeyboard, by Ctrl+Q: the hold ends,
// the command runs out without further pauses, and the program ends once it
// is over.
void TestProgramEnd::QuitDuringManualHold(bool byKeyboard)
{
    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    std::optional<TKeyboard> keyboard;
    if (byKeyboard)
        keyboard.emplace(window);
    // Were Quit to leave these alone, the rest of the command would take
    // seconds or hold for ever.
    window.TBSpeed->setValue(5);
    window.CBManual->setChecked(true);
    window.show();
    // Window shortcuts reach only the active window.
    if (byKeyboard)
        QVERIFY(QTest::qWaitForWindowActive(&window));
    CreateHeap(window, 15);
    window.ENodeN2->setText(QStringLiteral("1"));

    QElapsedTimer clock;
    clock.start();
    qint64 quitAt = -1;
    qint64 commandEndedAt = -1;
    int pauses = 0;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        if (pauses++ == 0) {
            QTimer::singleShot(50, &window, [&] {
                quitAt = clock.elapsed();
                if (byKeyboard)
                    QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
                else
                    QTest::mouseClick(window.BQuit, Qt::LeftButton);
            });
        }
    });
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
        commandEndedAt = clock.elapsed();
    });

    const EndOfProgram end = RunToTheEnd(window, clock);
    QVERIFY(!end.gaveUp);
    QVERIFY(!end.aliveWithoutWindow);
    QCOMPARE(end.code, 0);
    QVERIFY(quitAt >= 0);
    QVERIFY(commandEndedAt >= quitAt);
    // The command ran to its end, through every gate.
    QCOMPARE(pauses, 2 + 4);
    QCOMPARE(window.CurrentHeap->Count, 16);
    QCOMPARE(window.TBSpeed->value(), 0);
    QVERIFY(!window.CBManual->isChecked());
    QVERIFY(!window.isVisible());
    QVERIFY2(end.returnedAt - quitAt < 1000, qPrintable(QString::number(end.returnedAt - quitAt)));
    QVERIFY2(end.returnedAt - commandEndedAt < 1000, qPrintable(QString::number(end.returnedAt - commandEndedAt)));
}

void TestProgramEnd::quitDuringManualHold()
{
    QuitDuringManualHold(false);
}

void TestProgramEnd::frameCloseDuringManualHold()
{
    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    window.CBManual->setChecked(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CreateHeap(window, 15);
    window.ENodeN2->setText(QStringLiteral("1"));

    QElapsedTimer clock;
    clock.start();
    int pauses = 0;
    bool closeRefused = false;
    int heldAfterClose = 0;
    bool alwaysVisible = true;
    qint64 lastPressAt = -1;
    qint64 commandEndedAt = -1;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        const int pause = pauses++;
        QTimer::singleShot(pause == 0 ? 30 : 60, &window, [&, pause] {
            if (pause == 0) {
                // The close box of the frame, as the window system reports it.
                closeRefused = !window.windowHandle()->close();
                alwaysVisible = alwaysVisible && window.isVisible() && window.CommandRunning();
                QTimer::singleShot(100, &window, [&] {
                    alwaysVisible = alwaysVisible && window.isVisible();
                    if (window.Gate->AwaitingStep)
                        ++heldAfterClose;
                    lastPressAt = clock.elapsed();
                    QTest::mouseClick(window.BName, Qt::LeftButton);
                });
                return;
            }
            alwaysVisible = alwaysVisible && window.isVisible() && window.CommandRunning();
            if (window.Gate->AwaitingStep)
                ++heldAfterClose;
            lastPressAt = clock.elapsed();
            QTest::mouseClick(window.BName, Qt::LeftButton);
        });
    });
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
        commandEndedAt = clock.elapsed();
    });

    const EndOfProgram end = RunToTheEnd(window, clock);
    QVERIFY(!end.gaveUp);
    QVERIFY(!end.aliveWithoutWindow);
    QCOMPARE(end.code, 0);
    QVERIFY(closeRefused);
    QVERIFY(alwaysVisible);
    // Every gate, the one the close came in and all later ones, waited for
    // its "Next step".
    QCOMPARE(pauses, 2 + 4);
    QCOMPARE(heldAfterClose, pauses);
    QCOMPARE(window.CurrentHeap->Count, 16);
    QVERIFY(window.CBManual->isChecked());
    QVERIFY(!window.isVisible());
    QVERIFY(commandEndedAt >= lastPressAt);
    QVERIFY2(end.returnedAt - lastPressAt < 1000, qPrintable(QString::number(end.returnedAt - lastPressAt)));
}

void TestProgramEnd::quitDuringTimedPause()
{
    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(4);
    window.show();
    CreateHeap(window, 15);
    window.ENodeN2->setText(QStringLiteral("1"));

    QElapsedTimer clock;
    clock.start();
    qint64 quitAt = -1;
    int pauses = 0;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        if (pauses++ == 0) {
            QTimer::singleShot(60, &window, [&] {
                quitAt = clock.elapsed();
                QTest::mouseClick(window.BQuit, Qt::LeftButton);
            });
        }
    });
    QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.BUnion, Qt::LeftButton); });

    const EndOfProgram end = RunToTheEnd(window, clock);
    QVERIFY(!end.gaveUp);
    QVERIFY(!end.aliveWithoutWindow);
    QVERIFY(quitAt >= 0);
    QCOMPARE(pauses, 2 + 4);
    QCOMPARE(window.CurrentHeap->Count, 16);
    // The pause under way runs out (400 ms from its start), the five later
    // gates return at once.
    const qint64 afterQuit = end.returnedAt - quitAt;
    QVERIFY2(afterQuit >= 250 && afterQuit < 1000, qPrintable(QString::number(afterQuit)));
}

void TestProgramEnd::quitWithoutCommand()
{
    TFMain window;
    window.show();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.BQuit, Qt::LeftButton); });
    const EndOfProgram end = RunToTheEnd(window, clock);
    QVERIFY(!end.gaveUp);
    QVERIFY(!end.aliveWithoutWindow);
    QCOMPARE(end.code, 0);
    QVERIFY(!window.isVisible());
    QVERIFY2(end.returnedAt < 1000, qPrintable(QString::number(end.returnedAt)));
}

// Ctrl+Q is Quit from the keyboard and ends the program as Quit does.
void TestProgramEnd::ctrlQDuringManualHold()
{
    QuitDuringManualHold(true);
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestProgramEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestProgramEnd.moc"
