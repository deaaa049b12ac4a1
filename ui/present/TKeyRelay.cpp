#include "TKeyRelay.h"

#include "TFMain.h"
#include "TInputBlocker.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include <utility>

namespace {

QKeyEvent Copy(const QKeyEvent &event, QEvent::Type type)
{
    return QKeyEvent(type, event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                     ushort(event.count()));
}

// The key as the main window's shortcuts name it: a digit of the keypad is
// the digit, as the toolkit's own matching takes it.
bool Matches(const QList<QKeySequence> &keys, const QKeyEvent &event)
{
    const QKeySequence typed(event.keyCombination());
    const QKeySequence plain(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    for (const QKeySequence &key : keys) {
        if (key.matches(typed) == QKeySequence::ExactMatch || key.matches(plain) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

} // namespace

TKeyRelay::TKeyRelay(TFMain &window, std::function<QWidget *()> overlay)
    : window_(window)
    , overlay_(std::move(overlay))
{
}

QWidget *TKeyRelay::Mark() const
{
    QWidget *shown = overlay_ ? overlay_() : nullptr;
    QWidget *focus = window_.focusWidget();
    return focus && focus == shown ? focus : shown;
}

bool TKeyRelay::ToMarkFirst(const QKeyEvent &event) const
{
    QWidget *mark = Mark();
    // A window that refuses its input refuses the mark's keys by its own
    // filter, which the events sent here pass through.
    if (!mark)
        return false;
    QKeyEvent ask = Copy(event, QEvent::ShortcutOverride);
    ask.ignore();
    QCoreApplication::sendEvent(mark, &ask);
    if (!ask.isAccepted())
        return false;
    QKeyEvent press = Copy(event, QEvent::KeyPress);
    QCoreApplication::sendEvent(mark, &press);
    return true;
}

bool TKeyRelay::ToWindow(const QKeyEvent &event) const
{
    if (ToShortcut(event))
        return true;
    switch (event.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (QWidget *mark = Mark())
            return Walk(*mark, event);
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (QWidget *mark = Mark()) {
            QKeyEvent press = Copy(event, QEvent::KeyPress);
            QCoreApplication::sendEvent(mark, &press);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool TKeyRelay::Walk(QWidget &mark, const QKeyEvent &event) const
{
    if (window_.focusWidget() != &mark) {
        // The main window is not the active one, so the toolkit tells the
        // mark nothing when it is given the focus: it is told here, as a
        // mark reached by Tab from the control before it would be.
        const Qt::FocusReason reason = event.key() == Qt::Key_Backtab || (event.modifiers() & Qt::ShiftModifier)
                                           ? Qt::BacktabFocusReason
                                           : Qt::TabFocusReason;
        mark.setFocus(reason);
        QFocusEvent entered(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(&mark, &entered);
        return true;
    }
    QKeyEvent press = Copy(event, QEvent::KeyPress);
    QCoreApplication::sendEvent(&mark, &press);
    // Past its last choice the mark has handed the focus to the main
    // window's next control, which cannot be seen from the other window.
    return window_.focusWidget() == &mark;
}

bool TKeyRelay::Press(QAbstractButton &button) const
{
    // Refused as a click there would be: by the window refusing its input
    // (About is open) or a panel refusing it, or a button hidden or disabled.
    if (TInputBlocker::Refuses(&button) || button.isHidden() || !button.isEnabled())
        return false;
    button.click();
    return true;
}

bool TKeyRelay::ToShortcut(const QKeyEvent &event) const
{
    // A window that refuses its input (About is open) refuses its keys too;
    // the toolkit would not give it them either.
    if (!window_.FormEnabled())
        return false;
    for (QShortcut *shortcut : window_.findChildren<QShortcut *>()) {
        auto *owner = qobject_cast<QWidget *>(shortcut->parent());
        if (!owner || owner->window() != &window_ || !shortcut->isEnabled()
            || shortcut->context() == Qt::WidgetShortcut || (event.isAutoRepeat() && !shortcut->autoRepeat()))
            continue;
        if (Matches(shortcut->keys(), event)) {
            emit shortcut->activated();
            return true;
        }
    }
    QList<QWidget *> widgets = window_.findChildren<QWidget *>();
    widgets.prepend(&window_);
    for (QWidget *widget : std::as_const(widgets)) {
        if (widget->window() != &window_)
            continue;
        for (QAction *action : widget->actions()) {
            if (!action->isEnabled() || action->shortcutContext() == Qt::WidgetShortcut
                || (event.isAutoRepeat() && !action->autoRepeat()))
                continue;
            if (Matches(action->shortcuts(), event)) {
                action->trigger();
                return true;
            }
        }
    }
    return false;
}
