#pragma once

#include <QObject>

class QAbstractButton;
class QAbstractSlider;
class QEventLoop;

// The step gate that ends every animation step. In manual mode it holds until
// "Next step" is pressed (or Manual is unticked); otherwise it pauses for the
// speed control's position in tenths of a second. While it waits it keeps
// handling the user's input, but it never spins: each wait is one event loop
// that sleeps until something happens.
class TStepGate : public QObject {
    Q_OBJECT
public:
    TStepGate(QAbstractButton *manual, QAbstractSlider *speed, QObject *parent);

    // The gate itself. Position 0 without Manual returns at once, without
    // processing any event.
    void Wait();

    // "Next step": releases a holding gate. Pressed while no gate holds, it
    // has no effect on the next gate, which sets the flag again on entry.
    void NextStep();

    // Whether the gate is waiting for "Next step"; set on every entry.
    bool AwaitingStep = false;

    // Holds timed pauses where they stand, as an open modal window does: while
    // held, the ticks of a pause do not count, so the rest of the pause follows
    // once the hold is let go. A manual hold is not affected; it waits for
    // "Next step" either way. Used while the user looks back at earlier steps.
    void SetHeld(bool held);
    bool Held() const { return held_; }

    static constexpr int TickMilliseconds = 100;

signals:
    // Emitted on entry to every gate, before it holds or pauses.
    void Entered();
    // Emitted when a gate returns and the command goes on.
    void Left();

private:
    void Hold();
    void Pause(int ticks);

    QAbstractButton *manual_;
    QAbstractSlider *speed_;
    QEventLoop *holding_ = nullptr;
    bool held_ = false;
};
