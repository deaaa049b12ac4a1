#include "TStepGate.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>

TStepGate::TStepGate(QAbstractButton *manual, QAbstractSlider *speed, QObject *parent)
    : QObject(parent)
    , manual_(manual)
    , speed_(speed)
{
}

void TStepGate::Wait()
{
    AwaitingStep = true;
    emit Entered();
    if (manual_->isChecked() && AwaitingStep)
        Hold();
    // Read once: moving the slider changes only pauses that start later.
    if (!manual_->isChecked())
        Pause(speed_->value());
    emit Left();
}

void TStepGate::Hold()
{
    QEventLoop loop;
    const QMetaObject::Connection unticked = connect(manual_, &QAbstractButton::toggled, &loop, [&loop](bool checked) {
        if (!checked)
            loop.quit();
    });
    holding_ = &loop;
    // A press of "Next step" already queued is handled inside this loop and
    // releases it at once.
    loop.exec();
    holding_ = nullptr;
    disconnect(unticked);
}

void TStepGate::Pause(int ticks)
{
    if (ticks <= 0)
        return;
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    int counted = 0;
    // A modal window opened from inside the pause (About, Help, an error box)
    // holds the animation: the ticks while it is open do not count, so the
    // rest of the pause follows once it is closed. A hold set by SetHeld acts
    // the same way.
    connect(&ticker, &QTimer::timeout, &loop, [&] {
        if (QApplication::activeModalWidget() == nullptr && !held_)
            ++counted;
        if (counted >= ticks)
            loop.quit();
    });
    ticker.start(TickMilliseconds);
    loop.exec();
}

void TStepGate::SetHeld(bool held)
{
    held_ = held;
}

void TStepGate::NextStep()
{
    AwaitingStep = false;
    if (holding_)
        holding_->quit();
}
