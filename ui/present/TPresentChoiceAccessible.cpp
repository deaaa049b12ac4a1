#include "TPresentChoiceAccessible.h"

#include "TPresentMarks.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>

TPresentChoiceAccessible::TPresentChoiceAccessible(TPresentMarks *marks, int index)
    : marks_(marks)
    , index_(index)
{
}

QAccessibleInterface *TPresentChoiceAccessible::Original() const
{
    if (!marks_)
        return nullptr;
    QWidget *overlay = marks_->ShownOverlay();
    QAccessibleInterface *group = overlay ? QAccessible::queryAccessibleInterface(overlay) : nullptr;
    // The mark shown may have changed since this object was made, so the index is checked on each
    // lookup: index 3 with three children gives null.
    if (!group || index_ < 0 || index_ >= group->childCount())
        return nullptr;
    return group->child(index_);
}

QAccessibleActionInterface *TPresentChoiceAccessible::OriginalActions() const
{
    QAccessibleInterface *original = Original();
    return original ? original->actionInterface() : nullptr;
}

bool TPresentChoiceAccessible::isValid() const
{
    const QAccessibleInterface *original = Original();
    return original && original->isValid();
}

QObject *TPresentChoiceAccessible::object() const
{
    return nullptr;
}

QWindow *TPresentChoiceAccessible::window() const
{
    return marks_ ? marks_->window()->windowHandle() : nullptr;
}

QAccessibleInterface *TPresentChoiceAccessible::focusChild() const
{
    return nullptr;
}

QAccessibleInterface *TPresentChoiceAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *TPresentChoiceAccessible::parent() const
{
    return marks_ ? QAccessible::queryAccessibleInterface(marks_.data()) : nullptr;
}

QAccessibleInterface *TPresentChoiceAccessible::child(int) const
{
    return nullptr;
}

int TPresentChoiceAccessible::childCount() const
{
    return 0;
}

int TPresentChoiceAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString TPresentChoiceAccessible::text(QAccessible::Text t) const
{
    const QAccessibleInterface *original = Original();
    return original ? original->text(t) : QString();
}

void TPresentChoiceAccessible::setText(QAccessible::Text, const QString &)
{
    // A choice's name is the mark's, not the user's to change.
}

QRect TPresentChoiceAccessible::rect() const
{
    const QAccessibleInterface *original = Original();
    // Original() is null without marks_, so a non-null original also proves that marks_ can be
    // used here.
    return original ? marks_->FromOverlay(original->rect()) : QRect();
}

QAccessible::Role TPresentChoiceAccessible::role() const
{
    const QAccessibleInterface *original = Original();
    return original ? original->role() : QAccessible::NoRole;
}

QAccessible::State TPresentChoiceAccessible::state() const
{
    const QAccessibleInterface *original = Original();
    QAccessible::State state;
    // The order matters: marks_ is read only once the original is known to exist, which implies
    // marks_ is set.
    if (!original || !marks_->isVisible()) {
        state.invisible = true;
        return state;
    }
    state = original->state();
    // The mark's own object is focused only while the main window has the
    // keys; here the keys are the view's.
    state.focused = marks_->HasKeys() && marks_->FocusedChoice() == index_;
    return state;
}

void *TPresentChoiceAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast picks out the action base of this object, whose address differs from that of the
    // first base; a bare this turned into void * would be read as the wrong type.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList TPresentChoiceAccessible::actionNames() const
{
    const QAccessibleActionInterface *actions = OriginalActions();
    return actions ? actions->actionNames() : QStringList();
}

void TPresentChoiceAccessible::doAction(const QString &actionName)
{
    if (QAccessibleActionInterface *actions = OriginalActions())
        actions->doAction(actionName);
    // The choice may be drawn differently now, here as over the drawing area.
    if (marks_)
        marks_->MarksChanged();
}

QStringList TPresentChoiceAccessible::keyBindingsForAction(const QString &actionName) const
{
    const QAccessibleActionInterface *actions = OriginalActions();
    return actions ? actions->keyBindingsForAction(actionName) : QStringList();
}
