// The step gate of the main window: holding in manual mode until "Next step",
// timed pauses by the speed control, how presses, ticks and slider moves made
// around and during a gate act, and that waiting does not spin.

#include "MainWindowFixture.h"
#include "TFMain.h"
#include "TImage.h"
#include "TStepGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

using namespace MainWindowFixture;

namespace {

// Ends a hold that the case under test failed to end, so that a fault fails
// the test instead of hanging it.
class Rescue {
public:
    // Each case that uses this declares it after its window, so it is destroyed first and its
    // timer stops with it. The limit has to lie well above the time the case expects to take, or a
    // slow machine would end a hold that was still in order.
    Rescue(TFMain &window, int milliseconds)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &window, [this, &window] {
            fired_ = true;
            // The speed goes to 0 first because unticking ends the hold, and the timed pause that
            // follows takes the slider's position at that moment. With the slider left at 3, the
            // gate would stay for another 300 ms.
            window.TBSpeed->setValue(0);
            window.CBManual->setChecked(false);
        });
        timer_.start(milliseconds);
    }
    // To be read after wait() has returned. One object can cover several gates in a row, since its
    // single timer runs on from the first to the last.
    bool Fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

// A press and release of the left button in the middle of the button, put in
// the queue as the window system would.
void PostClick(QPushButton *button)
{
    const QPointF local(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(local);
    // The event queue takes ownership of a posted event and deletes it after delivery, hence new
    // without delete. The press names the left button as held and the release names none, because
    // that argument is the state after the event.
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                        Qt::NoButton, Qt::NoModifier));
}

// User and system time of the whole process together, so a loop that spends its time in system
// calls counts too. For example, 1 s + 0 s and 200000 + 50000 microseconds give 1.25.
double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Counts the events of one kind that reach an object.
class EventCounter : public QObject {
public:
    EventCounter(QObject *watched, QEvent::Type type)
        : type_(type)
    {
        watched->installEventFilter(this);
    }
    int count = 0;
    // While this is empty, each event of the kind counts. Otherwise it is asked when the event
    // arrives, before the watched object handles it.
    std::function<bool()> onlyWhen;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == type_ && (!onlyWhen || onlyWhen()))
            ++count;
        // The event goes on to the watched object, so counting does not change what the object
        // does.
        return false;
    }

private:
    QEvent::Type type_;
};

class Receiver : public QObject {
public:
    // Qt hands out a number that is not yet in use, so none of its own events can be taken for a
    // probe.
    static inline const QEvent::Type Probe = QEvent::Type(QEvent::registerEventType());
    int received = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == Probe) {
            ++received;
            return true;
        }
        return QObject::event(event);
    }
};

enum class Press { Mouse, Keyboard };
enum class EarlyPress { WhileIdle, TwiceWhileIdle, DuringTimedPause };
enum class Queued { PostedMouseEvents, QueuedClick };

} // namespace

// The data tables carry these enums as column values, which needs them known as metatypes. The
// macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(EarlyPress)
Q_DECLARE_METATYPE(Queued)

class TestStepGate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void manualHoldIsReleasedByOneNextStep_data();
    void manualHoldIsReleasedByOneNextStep();
    void pressQueuedBeforeTheGateReleasesIt_data();
    void pressQueuedBeforeTheGateReleasesIt();
    void pressMadeBetweenTwoGatesOfACommandReleasesTheNext();
    void nextStepOutsideAHoldHasNoEffect_data();
    void nextStepOutsideAHoldHasNoEffect();
    void untickingManualEndsTheHoldAndATimedPauseFollows();
    void tickingManualDuringATimedPauseDoesNotCutItShort();
    void speedIsReadOncePerPause_data();
    void speedIsReadOncePerPause();
    void speedZeroReturnsWithoutProcessingEvents();
    void commandAtSpeedZeroIsNotRepaintedInBetween();
    void timedPauseLastsItsTenthsOfASecond_data();
    void timedPauseLastsItsTenthsOfASecond();
    void holdingUsesLittleProcessorTime();
};

// The cases create and destroy one main window after another; the end of the last open one must
// not make the application quit between them.
void TestStepGate::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

// QtTest calls this after each data row, even one that left early on a failed check, so the reset
// does not depend on a case reaching its end.
void TestStepGate::cleanup()
{
    TRandomSource::Inject({});
}

void TestStepGate::manualHoldIsReleasedByOneNextStep_data()
{
    QTest::addColumn<Press>("press");
    QTest::newRow("mouse click") << Press::Mouse;
    QTest::newRow("space bar on the focused button") << Press::Keyboard;
}

// wait() blocks this function, so the press has to come from a timer that fires in the event loop
// inside the gate. If the gate returned early, the checks would run before the 150 ms were over
// and find heldUntilPressed still false.
void TestStepGate::manualHoldIsReleasedByOneNextStep()
{
    QFETCH(Press, press);
    TFMain window;
    window.show();
    window.CBManual->setChecked(true);
    window.TBSpeed->setValue(0);
    QSignalSpy entered(window.Gate, &TStepGate::Entered);

    bool returned = false;
    bool heldUntilPressed = false;
    QTimer::singleShot(150, &window, [&] {
        heldUntilPressed = !returned && window.Gate->AwaitingStep;
        if (press == Press::Mouse) {
            QTest::mouseClick(window.BName, Qt::LeftButton);
        } else {
            window.BName->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window.BName, Qt::Key_Space);
        }
    });
    Rescue rescue(window, 3000);
    QElapsedTimer clock;
    clock.start();
    window.wait();
    returned = true;

    QVERIFY(!rescue.Fired());
    QVERIFY(heldUntilPressed);
    // The press comes at 150 ms; the 10 ms below that are leeway for timer and clock.
    QVERIFY2(clock.elapsed() >= 140, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(entered.size(), 1);
    QVERIFY(!window.Gate->AwaitingStep);
    // Next step releases one gate and must leave manual mode on for those that follow.
    QVERIFY(window.CBManual->isChecked());
}

void TestStepGate::pressQueuedBeforeTheGateReleasesIt_data()
{
    QTest::addColumn<Queued>("queued");
    QTest::newRow("posted mouse press and release") << Queued::PostedMouseEvents;
    QTest::newRow("queued click") << Queued::QueuedClick;
}

// A press that is already in the queue when the gate is entered is delivered by the gate's own
// event loop, so it counts as made during the hold. This differs from a press handled before the
// gate, which must be lost.
void TestStepGate::pressQueuedBeforeTheGateReleasesIt()
{
    QFETCH(Queued, queued);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.CBManual->setChecked(true);
    window.TBSpeed->setValue(0);
    QSignalSpy clicked(window.BName, &QPushButton::clicked);

    if (queued == Queued::PostedMouseEvents)
        PostClick(window.BName);
    else
        QTimer::singleShot(0, window.BName, &QPushButton::click);
    // Nothing has returned to the event loop yet, so the press is still waiting. Without this
    // check the case could pass on a click handled too early.
    QCOMPARE(clicked.size(), 0);

    Rescue rescue(window, 3000);
    QElapsedTimer clock;
    clock.start();
    window.wait();
    QVERIFY(!rescue.Fired());
    QCOMPARE(clicked.size(), 1);
    // The limit is far below the 3000 ms of the rescue, so a slow release is told apart from a
    // prompt one.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));

    // The press was used up by that gate; the next one holds again.
    bool held = false;
    QTimer::singleShot(100, &window, [&] {
        held = window.Gate->AwaitingStep;
        QTest::mouseClick(window.BName, Qt::LeftButton);
    });
    window.wait();
    QVERIFY(!rescue.Fired());
    QVERIFY(held);
}

void TestStepGate::pressMadeBetweenTwoGatesOfACommandReleasesTheNext()
{
    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.TBSpeed->setValue(0);
    CreateHeap(window, 15);
    window.ENodeN2->setText(QStringLiteral("1"));
    // Manual mode comes on only after the first heap exists, so creating it cannot get stuck in a
    // hold that nobody releases.
    window.CBManual->setChecked(true);

    // Each link is followed by its gate; a press put in the queue right after
    // the link, while the command is still busy, must release that gate.
    int queuedPresses = 0;
    // The window's own callback is kept and called after the press is posted, so the picture and
    // the gate of each link still happen. Posting after that call would be too late, as the gate
    // would already be holding.
    std::function<void()> showAndWait = window.CurrentHeap->OnLink;
    window.CurrentHeap->OnLink = [&] {
        PostClick(window.BName);
        ++queuedPresses;
        showAndWait();
    };
    // The two gates before consolidation are released by hand.
    int pauses = 0;
    connect(window.Gate, &TStepGate::Entered, &window, [&] {
        // Only the first two gates get a press by timer. From the third on, a gate that ignored
        // the queued press would hold until the rescue.
        if (pauses++ < 2)
            QTimer::singleShot(20, &window, [&] { QTest::mouseClick(window.BName, Qt::LeftButton); });
    });
    Rescue rescue(window, 5000);
    QElapsedTimer clock;
    clock.start();
    // The whole command runs inside this click, gates included, so the counts below are final when
    // it returns.
    QTest::mouseClick(window.BUnion, Qt::LeftButton);

    QVERIFY(!rescue.Fired());
    // 15 + 1 links four times.
    QCOMPARE(queuedPresses, 4);
    QCOMPARE(pauses, 2 + 4);
    QCOMPARE(window.CurrentHeap->Count, 16);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
}

void TestStepGate::nextStepOutsideAHoldHasNoEffect_data()
{
    QTest::addColumn<EarlyPress>("early");
    QTest::newRow("pressed while no command runs") << EarlyPress::WhileIdle;
    QTest::newRow("pressed twice while no command runs") << EarlyPress::TwiceWhileIdle;
    QTest::newRow("pressed during the timed pause before") << EarlyPress::DuringTimedPause;
}

// Presses made early are handled at once, while no gate holds. If one were remembered, the manual
// gate below would return immediately, leaving held false and the elapsed time near zero.
void TestStepGate::nextStepOutsideAHoldHasNoEffect()
{
    QFETCH(EarlyPress, early);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(window.BName, &QPushButton::clicked);

    switch (early) {
    // Falls through to the next case for the second click, so that a counter of pending presses
    // would show up as well as a single flag.
    case EarlyPress::TwiceWhileIdle:
        QTest::mouseClick(window.BName, Qt::LeftButton);
        [[fallthrough]];
    case EarlyPress::WhileIdle:
        QTest::mouseClick(window.BName, Qt::LeftButton);
        break;
    case EarlyPress::DuringTimedPause:
        // Position 2 pauses for 200 ms, so the click at 30 ms lands well inside a pause that is
        // timed and not held.
        window.TBSpeed->setValue(2);
        QTimer::singleShot(30, &window, [&] { QTest::mouseClick(window.BName, Qt::LeftButton); });
        window.wait();
        break;
    }
    // Proves that the early press really reached the button; otherwise the hold below would prove
    // nothing.
    QVERIFY(clicked.size() >= 1);

    window.TBSpeed->setValue(0);
    window.CBManual->setChecked(true);
    bool held = false;
    QTimer::singleShot(150, &window, [&] {
        held = window.Gate->AwaitingStep;
        QTest::mouseClick(window.BName, Qt::LeftButton);
    });
    Rescue rescue(window, 3000);
    QElapsedTimer clock;
    clock.start();
    window.wait();
    QVERIFY(!rescue.Fired());
    QVERIFY(held);
    QVERIFY2(clock.elapsed() >= 140, qPrintable(QString::number(clock.elapsed())));
}

void TestStepGate::untickingManualEndsTheHoldAndATimedPauseFollows()
{
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.CBManual->setChecked(true);
    window.TBSpeed->setValue(0);

    // The pause that follows has the slider's position at the moment the
    // hold ends, not at the moment the gate was entered.
    QElapsedTimer sinceUntick;
    bool heldUntilUnticked = false;
    QTimer::singleShot(60, &window, [&] {
        heldUntilUnticked = window.Gate->AwaitingStep;
        // The slider moves before the click because the click ends the hold. Position 3 must then
        // give about 300 ms, while the 0 set before the gate was entered would give no pause at
        // all.
        window.TBSpeed->setValue(3);
        QTest::mouseClick(window.CBManual, Qt::LeftButton);
        sinceUntick.start();
    });
    Rescue rescue(window, 3000);
    window.wait();
    QVERIFY(!rescue.Fired());
    QVERIFY(heldUntilUnticked);
    QVERIFY(!window.CBManual->isChecked());
    // The clock stays invalid if the timer never fired, and its elapsed time would then mean
    // nothing.
    QVERIFY(sinceUntick.isValid());
    const qint64 pause = sinceUntick.elapsed();
    QVERIFY2(pause >= 270 && pause < 1500, qPrintable(QString::number(pause)));
}

void TestStepGate::tickingManualDuringATimedPauseDoesNotCutItShort()
{
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.TBSpeed->setValue(3);
    // The tick comes 50 ms into a pause of 300 ms. Were it to end the pause, the time would be
    // near 50 ms; were it to turn the pause into a hold, only the rescue at 3000 ms would end it.
    QTimer::singleShot(50, &window, [&] { QTest::mouseClick(window.CBManual, Qt::LeftButton); });
    Rescue rescue(window, 3000);
    QElapsedTimer clock;
    clock.start();
    window.wait();
    const qint64 pause = clock.elapsed();
    QVERIFY(!rescue.Fired());
    QVERIFY(window.CBManual->isChecked());
    QVERIFY2(pause >= 280 && pause < 1500, qPrintable(QString::number(pause)));

    // It takes effect at the next gate, which holds.
    bool held = false;
    QTimer::singleShot(100, &window, [&] {
        held = window.Gate->AwaitingStep;
        QTest::mouseClick(window.BName, Qt::LeftButton);
    });
    window.wait();
    QVERIFY(!rescue.Fired());
    QVERIFY(held);
}

void TestStepGate::speedIsReadOncePerPause_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("moved");
    QTest::newRow("moved to 0 during a pause of 3") << 3 << 0;
    QTest::newRow("moved to 50 during a pause of 2") << 2 << 50;
}

// The slider moves 40 ms into the pause, and the length must still follow the starting position.
// From 2 to 50 the allowed range is 180 to 899 ms, whereas reading the slider again would stretch
// the pause towards 5 s.
void TestStepGate::speedIsReadOncePerPause()
{
    QFETCH(int, start);
    QFETCH(int, moved);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.TBSpeed->setValue(start);
    QTimer::singleShot(40, &window, [&] { window.TBSpeed->setValue(moved); });
    QElapsedTimer clock;
    clock.start();
    window.wait();
    const qint64 pause = clock.elapsed();
    // Shows that the move took place before the pause ended, so the length was measured with the
    // slider already changed.
    QCOMPARE(window.TBSpeed->value(), moved);
    QVERIFY2(pause >= start * 100 - 20 && pause < start * 100 + 700, qPrintable(QString::number(pause)));
}

void TestStepGate::speedZeroReturnsWithoutProcessingEvents()
{
    TFMain window;
    window.TBSpeed->setValue(0);
    Receiver receiver;
    QCoreApplication::postEvent(&receiver, new QEvent(Receiver::Probe));
    bool timerRan = false;
    // A timer of 0 ms is due at the next turn of the event loop, so together with the posted event
    // it reveals even a single pass.
    QTimer::singleShot(0, &receiver, [&timerRan] { timerRan = true; });
    QSignalSpy entered(window.Gate, &TStepGate::Entered);

    QElapsedTimer clock;
    clock.start();
    // Twenty gates must fit into 50 ms. Even the shortest timed pause, a tenth of a second, would
    // already exceed that once.
    for (int i = 0; i < 20; ++i)
        window.wait();
    QVERIFY2(clock.elapsed() < 50, qPrintable(QString::number(clock.elapsed())));
    // The gate reports its entry at speed 0 too, so listeners can count steps that do not pause.
    QCOMPARE(entered.size(), 20);
    QCOMPARE(receiver.received, 0);
    QVERIFY(!timerRan);

    // The event was there to be processed all along.
    QCoreApplication::processEvents();
    QCOMPARE(receiver.received, 1);
    // A single pass need not run the timer, so this keeps processing events until it has fired.
    QTRY_VERIFY(timerRan);
}

void TestStepGate::commandAtSpeedZeroIsNotRepaintedInBetween()
{
    InjectedKeys keys(SpreadKeys(400));
    TFMain window;
    window.TBSpeed->setValue(0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CreateHeap(window, 15);
    window.ENodeN2->setText(QStringLiteral("17"));
    EventCounter paints(window.IVisual, QEvent::Paint);
    // The first paint has to be over before the count is set back, or it could be charged to the
    // command.
    QTRY_VERIFY(paints.count > 0);

    paints.count = 0;
    // Paints before and after the command are legitimate, so only those that arrive while it runs
    // are counted.
    paints.onlyWhen = [&window] { return window.CommandRunning(); };
    QSignalSpy entered(window.Gate, &TStepGate::Entered);
    QTest::mouseClick(window.BUnion, Qt::LeftButton);
    // Two gates come before consolidation and one after each link. 15 keys make four trees and 17
    // make two; the 32 together make one, and each link removes one tree, so there are 5 links and
    // 7 gates.
    QCOMPARE(entered.size(), 2 + LinksToConsolidate(4 + 2, 15 + 17));
    QCOMPARE(paints.count, 0);

    // Only the final picture is seen, once events are processed again.
    paints.onlyWhen = nullptr;
    QTRY_VERIFY(paints.count > 0);
}

void TestStepGate::timedPauseLastsItsTenthsOfASecond_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("1: a tenth of a second") << 1;
    QTest::newRow("2") << 2;
    QTest::newRow("3") << 3;
}

// For position 2 the pause must last from 180 to 599 ms. The ticker could fire about 20 times in
// that span and 10 are enough, which allows for a busy machine but not for a pause that blocks.
void TestStepGate::timedPauseLastsItsTenthsOfASecond()
{
    QFETCH(int, position);
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.TBSpeed->setValue(position);

    // The pause keeps handling events all the way through.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, &window, [&ticks] { ++ticks; });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    window.wait();
    const qint64 pause = clock.elapsed();
    ticker.stop();
    QVERIFY2(pause >= position * 100 - 20 && pause < position * 100 + 400, qPrintable(QString::number(pause)));
    QVERIFY2(ticks >= position * 5, qPrintable(QString::number(ticks)));
}

// A gate that polled without sleeping would use nearly one second of processor time per second of
// waiting. The limit of 0.3 leaves room for painting and timers.
void TestStepGate::holdingUsesLittleProcessorTime()
{
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.CBManual->setChecked(true);
    QTimer::singleShot(1000, &window, [&] { QTest::mouseClick(window.BName, Qt::LeftButton); });
    Rescue rescue(window, 4000);
    const double cpuBefore = ProcessCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    window.wait();
    const double wall = clock.elapsed() / 1000.0;
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    QVERIFY(!rescue.Fired());
    // The hold has to be long enough for the ratio to mean something; a gate that returned at once
    // would fail here.
    QVERIFY(wall >= 0.9);
    QVERIFY2(cpu < 0.3 * wall, qPrintable(QStringLiteral("%1 s of processor time in %2 s").arg(cpu).arg(wall)));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(TestStepGate)
#include "TestStepGate.moc"
