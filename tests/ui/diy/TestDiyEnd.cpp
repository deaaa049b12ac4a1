// How the program ends when it is told to while a move of Do it yourself
// mode is awaited: Quit and a close of the frame both end the wait, the
// command runs out with the program's own links and no further move, and
// the event loop then ends. Each case runs the application's own event
// loop to its end, so CTest starts this program once per case, naming it.

#include "MainWindowFixture.h"
#include "TApplication.h"
#include "TDiy.h"
#include "TFMain.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace MainWindowFixture;

namespace {

// Runs the event loop until the program ends and returns its exit code, or
// 2 when it has not ended after a while, so that a hang fails the case.
int RunToTheEnd(TProgram &program)
{
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, qApp, [&program] {
        if (program.Diy->Check())
            program.Diy->ShowMeButton()->click();
        program.FMain.TBSpeed->setValue(0);
        program.FMain.CBManual->setChecked(false);
        QCoreApplication::exit(2);
    });
    rescue.start(15000);
    return QApplication::exec();
}

} // namespace

class TestDiyEnd : public QObject {
    Q_OBJECT

private slots:
    void init();
    void quitWhileAMoveWaits();
    void frameCloseWhileAMoveWaits();

private:
    // Shows the program with a heap of 15 and the mode ticked; the union
    // with one element then waits for four links and Finished.
    void Prepare(TProgram &program, int speed);
};

void TestDiyEnd::init()
{
    qApp->setQuitOnLastWindowClosed(true);
}

void TestDiyEnd::Prepare(TProgram &program, int speed)
{
    TFMain &window = program.FMain;
    window.TBSpeed->setValue(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CreateHeap(window, 15);
    window.ENodeN2->setText(QStringLiteral("1"));
    window.TBSpeed->setValue(speed);
    program.Diy->Box()->setChecked(true);
}

void TestDiyEnd::quitWhileAMoveWaits()
{
    InjectedKeys keys(SpreadKeys(400));
    TProgram program;
    TFMain &window = program.FMain;
    // Without Quit's settings the rest of the command would take seconds.
    Prepare(program, 5);
    QElapsedTimer clock;
    clock.start();
    int awaited = 0;
    qint64 quitAt = -1;
    qint64 commandEndedAt = -1;
    QSignalSpy gates(window.Gate, &TStepGate::Entered);
    QObject::connect(program.Diy, &TDiy::Awaiting, &window, [&] {
        if (++awaited == 1)
            QTimer::singleShot(30, &window, [&] {
                quitAt = clock.elapsed();
                QTest::mouseClick(window.BQuit, Qt::LeftButton);
            });
    });
    QTimer::singleShot(0, &window, [&] {
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
        commandEndedAt = clock.elapsed();
    });

    const int code = RunToTheEnd(program);
    const qint64 endedAt = clock.elapsed();

    QCOMPARE(code, 0);
    QVERIFY(quitAt >= 0);
    // One move awaited, which Quit ended; the command still ran through every gate.
    QCOMPARE(awaited, 1);
    QVERIFY(program.Diy->Check() == nullptr);
    QVERIFY(program.Diy->Score().Session().Empty());
    QCOMPARE(gates.size(), 2 + 4);
    QCOMPARE(window.CurrentHeap->Count, 16);
    QCOMPARE(window.CurrentHeap->Trees().size(), std::size_t(1));
    QVERIFY(commandEndedAt >= quitAt);
    QVERIFY(!window.isVisible());
    QVERIFY2(endedAt - quitAt < 1000, qPrintable(QString::number(endedAt - quitAt)));
}

void TestDiyEnd::frameCloseWhileAMoveWaits()
{
    InjectedKeys keys(SpreadKeys(400));
    TProgram program;
    TFMain &window = program.FMain;
    Prepare(program, 1);
    QElapsedTimer clock;
    clock.start();
    int awaited = 0;
    bool closeRefused = false;
    qint64 closedAt = -1;
    QList<qint64> gateTimes;
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] { gateTimes.append(clock.elapsed()); });
    QObject::connect(program.Diy, &TDiy::Awaiting, &window, [&] {
        if (++awaited == 1)
            QTimer::singleShot(30, &window, [&] {
                closedAt = clock.elapsed();
                // The close box of the frame, as the window system reports it.
                closeRefused = !window.windowHandle()->close();
            });
    });
    QTimer::singleShot(0, &window, [&] { QTest::mouseClick(window.BUnion, Qt::LeftButton); });

    const int code = RunToTheEnd(program);

    QCOMPARE(code, 0);
    QVERIFY(closeRefused);
    QCOMPARE(awaited, 1);
    QVERIFY(program.Diy->Score().Session().Empty());
    // A close of the frame changes no setting: the box stays ticked, and
    // the pauses of the four links the program then makes keep their 100 ms,
    // three of them before the last link's gate.
    QVERIFY(program.Diy->Box()->isChecked());
    QCOMPARE(window.TBSpeed->value(), 1);
    QCOMPARE(gateTimes.size(), 2 + 4);
    QVERIFY(closedAt >= 0);
    QVERIFY2(gateTimes.back() - closedAt >= 280, qPrintable(QString::number(gateTimes.back() - closedAt)));
    QCOMPARE(window.CurrentHeap->Count, 16);
    QVERIFY(!window.isVisible());
}

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TestDiyEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestDiyEnd.moc"
