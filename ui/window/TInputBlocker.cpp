#include "TInputBlocker.h"

#include <QChildEvent>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// Every blocker alive, for Refuses; all of them live in the GUI thread.
std::vector<const TInputBlocker *> &Blockers()
{
    static std::vector<const TInputBlocker *> blockers;
    return blockers;
}

} // namespace

TInputBlocker::TInputBlocker(QWidget *root)
    : QObject(root)
    , root_(root)
{
    Watch(root);
    Blockers().push_back(this);
}

TInputBlocker::~TInputBlocker()
{
    std::erase(Blockers(), this);
}

bool TInputBlocker::Refuses(const QWidget *widget)
{
    return widget && std::any_of(Blockers().begin(), Blockers().end(), [widget](const TInputBlocker *blocker) {
               return !blocker->enabled_ && (blocker->root_ == widget || blocker->root_->isAncestorOf(widget));
           });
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
        if (control->window() == window)
            controls.append(control);
    }
    if (root_ != window)
        controls.prepend(root_);
    for (QWidget *control : controls) {
        savedPolicies_.emplace_back(control, control->focusPolicy());
        control->setFocusPolicy(Qt::NoFocus);
        ShowNotUnderMouse(control);
    }
}

void TInputBlocker::ShowNotUnderMouse(QWidget *control)
{
    // The style lights a control the mouse is over; the toolkit marks it so
    // before any filter sees the entering, so the mark is taken off here.
    if (control->testAttribute(Qt::WA_UnderMouse)) {
        control->setAttribute(Qt::WA_UnderMouse, false);
        control->update();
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
    // Text dragged onto a field would change it, and a button lit under the
    // mouse would look as if it could be pressed.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        return true;
    default:
        return false;
    }
}

bool TInputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (child && !child->isWindow())
            Watch(child);
        return false;
    }
    if (enabled_)
        return false;
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove) {
        if (auto *control = qobject_cast<QWidget *>(watched))
            ShowNotUnderMouse(control);
    }
    return IsInputEvent(event);
}
