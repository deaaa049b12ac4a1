// What the step gate costs while it waits, measured on the real main window:
// the processor time of the whole process while it holds for "Next step" and
// while it runs a timed pause, as a share of the wall time, and how long an
// event waits before it is handled during a pause; and the same share
// while a prediction question waits for its answer and while a move of Do it
// yourself mode waits for the learner. The gate, the question and the move
// are meant to sleep in the event loop, so the shares should stay under 2 %
// and no event should wait longer than about 20 ms.

#include "TApplication.h"
#include "TDiy.h"
#include "TFMain.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TProgram.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct CpuShare {
    double wallSeconds;
    double cpuSeconds;
    double Percent() const { return 100.0 * cpuSeconds / wallSeconds; }
};

// Runs one gate and measures the process's processor time over it.
CpuShare MeasureGate(TFMain &window)
{
    QElapsedTimer clock;
    const double cpuBefore = ProcessCpuSeconds();
    clock.start();
    window.wait();
    const double wall = double(clock.nsecsElapsed()) / 1e9;
    return {wall, ProcessCpuSeconds() - cpuBefore};
}

// An event that carries the moment it was posted.
class StampedEvent : public QEvent {
public:
    static inline const QEvent::Type Kind = QEvent::Type(QEvent::registerEventType());
    explicit StampedEvent(qint64 postedAt)
        : QEvent(Kind)
        , PostedAt(postedAt)
    {
    }
    const qint64 PostedAt;
};

// Collects, on the user-interface thread, how long each stamped event waited.
class DelayRecorder : public QObject {
public:
    explicit DelayRecorder(const QElapsedTimer &clock)
        : clock_(clock)
    {
    }
    std::vector<double> DelaysMs;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != StampedEvent::Kind)
            return QObject::event(event);
        DelaysMs.push_back(double(clock_.nsecsElapsed() - static_cast<StampedEvent *>(event)->PostedAt) / 1e6);
        return true;
    }

private:
    const QElapsedTimer &clock_;
};

struct Latency {
    double longestTickGapMs = 0;
    double longestDelayMs = 0;
    double medianDelayMs = 0;
    std::size_t events = 0;
};

// Runs one gate while a 5 ms timer ticks on the user-interface thread and a
// second thread posts stamped events at irregular moments; the thread only
// posts (which is safe from any thread), the events are handled where the
// gate waits.
Latency MeasureLatency(TFMain &window)
{
    QElapsedTimer clock;
    clock.start();
    DelayRecorder recorder(clock);

    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    qint64 lastTick = -1;
    double longestGap = 0;
    QObject::connect(&ticker, &QTimer::timeout, &recorder, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            longestGap = std::max(longestGap, double(now - lastTick) / 1e6);
        lastTick = now;
    });
    ticker.start(5);

    std::atomic<bool> stop{false};
    std::thread poster([&] {
        static constexpr int PausesMs[] = {3, 7, 5, 11, 2, 9, 4, 13, 6, 8};
        for (std::size_t i = 0; !stop.load(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(PausesMs[i % std::size(PausesMs)]));
            QCoreApplication::postEvent(&recorder, new StampedEvent(clock.nsecsElapsed()));
        }
    });

    window.wait();
    stop = true;
    poster.join();
    ticker.stop();
    // Events posted in the last moments are handled here, after the gate;
    // they do not count.
    const std::size_t handledInGate = recorder.DelaysMs.size();
    QCoreApplication::removePostedEvents(&recorder, StampedEvent::Kind);

    Latency result;
    result.longestTickGapMs = longestGap;
    result.events = handledInGate;
    std::vector<double> delays(recorder.DelaysMs.begin(), recorder.DelaysMs.begin() + std::ptrdiff_t(handledInGate));
    if (!delays.empty()) {
        std::sort(delays.begin(), delays.end());
        result.longestDelayMs = delays.back();
        result.medianDelayMs = delays[delays.size() / 2];
    }
    return result;
}

// Runs a union in Predict mode on a program of its own and measures the
// process's processor time while its first question waits, answered by a
// timer after 2 s; the later questions are answered at once.
CpuShare MeasureQuestion()
{
    TProgram program;
    TFMain &window = program.FMain;
    window.show();
    QCoreApplication::processEvents();
    window.TBSpeed->setValue(0);
    window.ENodeN1->setText(QStringLiteral("15"));
    window.BRandomHeap->click();
    window.ENodeN2->setText(QStringLiteral("1"));
    program.Predict->Box()->setChecked(true);
    CpuShare share{0, 0};
    int questions = 0;
    QElapsedTimer clock;
    double cpuBefore = 0;
    QObject::connect(program.Predict, &TPredict::Asked, &window, [&] {
        // Each question is answered by a click on its right candidate.
        const auto answer = [&program] {
            if (const TQuestion *question = program.Predict->Question()) {
                TPredictMarks *marks = program.Predict->Marks();
                const QPointF at = QRectF(marks->Places()[question->RightChoice()]).center();
                for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
                    QMouseEvent click(type, at, marks->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
                    QCoreApplication::sendEvent(marks, &click);
                }
            }
        };
        if (questions++ > 0) {
            QTimer::singleShot(0, &window, answer);
            return;
        }
        cpuBefore = ProcessCpuSeconds();
        clock.start();
        QTimer::singleShot(2000, Qt::PreciseTimer, &window, [&, answer] {
            share = {double(clock.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpuBefore};
            answer();
        });
    });
    window.BUnion->click();
    return share;
}

// Runs a union in Do it yourself mode on a program of its own and measures
// the process's processor time while its first move waits, made by Show me
// after 2 s; the later moves are shown at once.
CpuShare MeasureMove()
{
    TProgram program;
    TFMain &window = program.FMain;
    window.show();
    QCoreApplication::processEvents();
    window.TBSpeed->setValue(0);
    window.ENodeN1->setText(QStringLiteral("15"));
    window.BRandomHeap->click();
    window.ENodeN2->setText(QStringLiteral("1"));
    program.Diy->Box()->setChecked(true);
    CpuShare share{0, 0};
    int moves = 0;
    QElapsedTimer clock;
    double cpuBefore = 0;
    QObject::connect(program.Diy, &TDiy::Awaiting, &window, [&] {
        const auto show = [&program] {
            if (program.Diy->Check())
                program.Diy->ShowMeButton()->click();
        };
        if (moves++ > 0) {
            QTimer::singleShot(0, &window, show);
            return;
        }
        cpuBefore = ProcessCpuSeconds();
        clock.start();
        QTimer::singleShot(2000, Qt::PreciseTimer, &window, [&, show] {
            share = {double(clock.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpuBefore};
            show();
        });
    });
    window.BUnion->click();
    return share;
}

void ReleaseAfter(TFMain &window, int milliseconds)
{
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &window, [&window] { window.BName->click(); });
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    // The whole program, with a heap on display, so that the narration line,
    // the binary view and the other teaching features are on while the gate
    // waits, as they are for a user.
    TProgram program;
    TFMain &window = program.FMain;
    window.show();
    window.TBSpeed->setValue(0);
    window.ENodeN1->setText(QStringLiteral("35"));
    window.BRandomHeap->click();
    QCoreApplication::processEvents();

    // Holding for "Next step", released by a timer after 2 s.
    window.CBManual->setChecked(true);
    ReleaseAfter(window, 2000);
    const CpuShare hold = MeasureGate(window);

    // A timed pause of 20 tenths of a second.
    window.CBManual->setChecked(false);
    window.TBSpeed->setValue(20);
    const CpuShare pause = MeasureGate(window);

    const Latency pauseLatency = MeasureLatency(window);

    window.CBManual->setChecked(true);
    ReleaseAfter(window, 2000);
    const Latency holdLatency = MeasureLatency(window);

    window.CBManual->setChecked(false);
    const CpuShare question = MeasureQuestion();
    const CpuShare move = MeasureMove();

    std::printf("Step gate, platform %s\n", qPrintable(QGuiApplication::platformName()));
    std::printf("  holding for Next step: %.3f s of processor time in %.3f s = %.2f %% (target < 2 %%)\n",
                hold.cpuSeconds, hold.wallSeconds, hold.Percent());
    std::printf("  timed pause of 20:     %.3f s of processor time in %.3f s = %.2f %% (target < 2 %%)\n",
                pause.cpuSeconds, pause.wallSeconds, pause.Percent());
    std::printf("  during a timed pause:  longest gap between 5 ms timer ticks %.2f ms; "
                "%zu posted events, wait median %.3f ms, longest %.3f ms (target < 20 ms)\n",
                pauseLatency.longestTickGapMs, pauseLatency.events, pauseLatency.medianDelayMs,
                pauseLatency.longestDelayMs);
    std::printf("  during a manual hold:  longest gap between 5 ms timer ticks %.2f ms; "
                "%zu posted events, wait median %.3f ms, longest %.3f ms\n",
                holdLatency.longestTickGapMs, holdLatency.events, holdLatency.medianDelayMs,
                holdLatency.longestDelayMs);
    std::printf("  question waiting:      %.3f s of processor time in %.3f s = %.2f %% (target < 2 %%)\n",
                question.cpuSeconds, question.wallSeconds, question.Percent());
    std::printf("  move waiting:          %.3f s of processor time in %.3f s = %.2f %% (target < 2 %%)\n",
                move.cpuSeconds, move.wallSeconds, move.Percent());
    const bool met = hold.Percent() < 2.0 && pause.Percent() < 2.0 && pauseLatency.longestDelayMs < 20.0
                     && pauseLatency.longestTickGapMs < 20.0 && question.wallSeconds > 1.0 && question.Percent() < 2.0
                     && move.wallSeconds > 1.0 && move.Percent() < 2.0;
    std::printf("  %s\n", met ? "all targets met" : "a target was missed");
    return met ? 0 : 1;
}
