/*
 * Refuses user input to a widget and the widgets inside it without disabling them, so they keep
 * their normal look. One event filter sits on the whole tree and swallows input events while
 * refusing; paint and timer events still pass. Since keys follow the focus, refusing also moves
 * the focus out and saves each focus policy, which allowing input puts back.
 */
#include "TInputBlocker.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

TInputBlocker::TInputBlocker(QWidget *root)
    : QObject(root)
    , root_(root)
{
    Watch(root);
}

void TInputBlocker::Watch(QWidget *widget)
{
    widget->installEventFilter(this);
    // A dialog parented to a refusing window must still take its own input.
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            Watch(child);
    }
}

void TInputBlocker::SetEnabled(bool enabled)
{
    // Refusing twice must not run the part below again, as it would save NoFocus as the policy to
    // restore.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled) {
        for (const auto &[control, policy] : savedPolicies_) {
            if (control)
                control->setFocusPolicy(policy);
        }
        savedPolicies_.clear();
        return;
    }
    // Keyboard input still reaches a child that holds the focus; move the
    // focus out to the window, which keeps it when input is allowed again.
    QWidget *window = root_->window();
    QWidget *focus = window->focusWidget();
    if (focus && focus != window && (focus == root_ || root_->isAncestorOf(focus)))
        window->setFocus(Qt::OtherFocusReason);
    QList<QWidget *> controls;
    for (QWidget *control : root_->findChildren<QWidget *>()) {
        // Widgets inside a dialog belong to another window and keep their focus policy, matching
        // the filter, which skips them too.
        if (control->window() == window)
            controls.append(control);
    }
    // When the root is the window itself, its policy stays untouched; otherwise it is treated like
    // its children.
    if (root_ != window)
        controls.prepend(root_);
    for (QWidget *control : controls) {
        savedPolicies_.emplace_back(control, control->focusPolicy());
        control->setFocusPolicy(Qt::NoFocus);
    }
}

bool TInputBlocker::IsInputEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

bool TInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        // Widgets added later are watched even while input is allowed, so the next refusal covers
        // them.
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (child && !child->isWindow())
            Watch(child);
        return false;
    }
    if (enabled_)
        return false;
    Q_UNUSED(watched);
    return IsInputEvent(event);
}
