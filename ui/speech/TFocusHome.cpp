#include "TFocusHome.h"

#include "ErrorBox.h"
#include "TFMain.h"
#include "TImage.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QTimer>

TFocusHome::TFocusHome(TFMain &window)
    : QObject(&window)
    , window_(window)
    , home_(window.IVisual)
{
    // By Tab and by the program, never by a click: a click on the picture
    // must not take the focus from a count field.
    home_->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(home_, window.BRandomHeap);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *old, QWidget *now) { RunGuarded([this, old, now] { FocusChanged(old, now); }); });
    window.installEventFilter(this);
}

void TFocusHome::GoHome()
{
    heldForCommand_ = false;
    home_->setFocus(Qt::OtherFocusReason);
}

void TFocusHome::CommandEnded()
{
    if (!heldForCommand_)
        return;
    heldForCommand_ = false;
    if (QApplication::focusWidget() == home_ && CanTake(last_))
        last_->setFocus(Qt::OtherFocusReason);
}

bool TFocusHome::CanTake(const QWidget *control) const
{
    return control && control->window() == &window_ && control->isVisible() && control->isEnabled()
        && (control->focusPolicy() & Qt::TabFocus);
}

void TFocusHome::FocusChanged(QWidget *old, QWidget *now)
{
    const auto control = [this](const QWidget *widget) {
        return widget && widget != home_ && widget != &window_ && widget->window() == &window_;
    };
    if (control(old))
        last_ = old;
    arrived_ = now && now != &window_ && now->window() == &window_ ? now : nullptr;
    if (arrived_) {
        // The arrival is news for the announcement of this turn only, which
        // may be posted after this; two turns later it is over, so that a
        // later step, long after, is spoken.
        const int arrival = ++arrivals_;
        QTimer::singleShot(0, this, [this, arrival] {
            QTimer::singleShot(0, this, [this, arrival] {
                if (arrival == arrivals_)
                    arrived_ = nullptr;
            });
        });
    }
    // The user has put the focus somewhere else: it is theirs again.
    if (control(now))
        heldForCommand_ = false;
    if (now == &window_) {
        // After the handler that moved it, which may still change the window.
        QTimer::singleShot(0, this, Guarded([this] { Settle(); }));
    }
}

QStringList TFocusHome::TakeArrival(const QString &line)
{
    QWidget *arrived = arrived_;
    arrived_ = nullptr;
    if (!arrived || QApplication::focusWidget() != arrived)
        return {};
    if (arrived == home_)
        return {line};
    // A mark inside a control (a candidate) is read by its own name, after
    // the names of the groups it is in that the focus has entered with it.
    QStringList read;
    QAccessibleInterface *focused = QAccessible::queryAccessibleInterface(arrived);
    if (focused && focused->focusChild())
        focused = focused->focusChild();
    for (QAccessibleInterface *part = focused; part && part->object() != &window_ && part->object() != home_;
         part = part->parent())
        read.append(part->text(QAccessible::Name));
    return read;
}

bool TFocusHome::Lost() const
{
    if (!window_.isActiveWindow())
        return false;
    QWidget *focus = QApplication::focusWidget();
    return !focus || focus == &window_;
}

void TFocusHome::Settle()
{
    // A window that refuses all input is about to show a modal dialog (About):
    // the focus is settled when it comes back.
    if (!Lost() || !window_.FormEnabled())
        return;
    if (!window_.CommandRunning() && CanTake(last_)) {
        last_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The control that had it refuses the focus while the command runs, and
    // gets it back at the command's end.
    heldForCommand_ = window_.CommandRunning() && last_;
    home_->setFocus(Qt::OtherFocusReason);
}

bool TFocusHome::eventFilter(QObject *watched, QEvent *event)
{
    // Events also arrive while the window is being destroyed; only its
    // activation matters here.
    if (watched == &window_ && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, Guarded([this] { Settle(); }));
    return false;
}
