#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QWidget;
class TFMain;

// The heap picture is the main window's focus home. The focus goes there
// whenever it would otherwise be left on the window itself, where a screen
// reader says nothing and no key has a meaning of its own: when a command
// starts while a control of the refusing command panel has it, and when the
// window comes back from a dialog or another window with no control
// focused. When the command ends, the control that had the focus before it
// gets it back, unless the user has moved it meanwhile.
class TFocusHome : public QObject {
public:
    explicit TFocusHome(TFMain &window);

    // The picture takes the focus (a lesson starts there).
    void GoHome();
    // The command on display has ended.
    void CommandEnded();
    // What a screen reader is reading now because the focus has come to a
    // control of the window in this turn of the event loop or the one
    // before (and this was not asked since): the line, for the picture, or
    // the names of the control and the groups it is in. Empty otherwise.
    QStringList TakeArrival(const QString &line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FocusChanged(QWidget *old, QWidget *now);
    // The focus is on the window itself or nowhere in it while it is active.
    bool Lost() const;
    void Settle();
    bool CanTake(const QWidget *control) const;

    TFMain &window_;
    QWidget *home_;
    // The last control of the window that had the focus, other than the home.
    QPointer<QWidget> last_;
    // Set while the focus is at home because a command took it from last_.
    bool heldForCommand_ = false;
    QPointer<QWidget> arrived_;
    int arrivals_ = 0;
};
