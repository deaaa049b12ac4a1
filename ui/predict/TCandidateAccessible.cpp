#include "TCandidateAccessible.h"

#include "TPredictMarks.h"

#include <QWidget>
#include <QWindow>

TCandidateAccessible::TCandidateAccessible(TPredictMarks *marks, int index)
    : marks_(marks)
    , index_(index)
{
}

bool TCandidateAccessible::isValid() const
{
    // The pointer is tested first because it turns null when the marks are destroyed, and the sign
    // before the cast, which would make -1 a huge index.
    return marks_ && index_ >= 0 && std::size_t(index_) < marks_->Places().size();
}

QObject *TCandidateAccessible::object() const
{
    return nullptr;
}

QWindow *TCandidateAccessible::window() const
{
    return marks_ ? marks_->window()->windowHandle() : nullptr;
}

QAccessibleInterface *TCandidateAccessible::focusChild() const
{
    return nullptr;
}

QAccessibleInterface *TCandidateAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *TCandidateAccessible::parent() const
{
    return marks_ ? QAccessible::queryAccessibleInterface(marks_.data()) : nullptr;
}

QAccessibleInterface *TCandidateAccessible::child(int) const
{
    return nullptr;
}

int TCandidateAccessible::childCount() const
{
    return 0;
}

int TCandidateAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString TCandidateAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    return marks_->Name(std::size_t(index_));
}

void TCandidateAccessible::setText(QAccessible::Text, const QString &)
{
    // A candidate's name is the question's, not the user's to change.
}

QRect TCandidateAccessible::rect() const
{
    if (!isValid())
        return QRect();
    // HitArea indexes the places unchecked, so the validity test must come first. A ring centred
    // on (40, 30) gives a 38 by 38 square from (21, 11).
    const QRect area = marks_->HitArea(std::size_t(index_));
    return QRect(marks_->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role TCandidateAccessible::role() const
{
    return QAccessible::Button;
}

QAccessible::State TCandidateAccessible::state() const
{
    QAccessible::State state;
    if (!isValid() || !marks_->isVisible()) {
        state.invisible = true;
        return state;
    }
    state.focusable = true;
    state.focused = marks_->hasFocus() && marks_->Focused() == index_;
    state.selected = marks_->Picked(index_);
    return state;
}

void *TCandidateAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Cast to the action base before becoming void *, since that second base may lie at a
    // different address from the object itself.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList TCandidateAccessible::actionNames() const
{
    return {pressAction()};
}

void TCandidateAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && isValid())
        marks_->Press(std::size_t(index_));
}

QStringList TCandidateAccessible::keyBindingsForAction(const QString &actionName) const
{
    // The digit drawn with the candidate picks it from anywhere in the window.
    if (actionName != pressAction() || !isValid())
        return {};
    return {marks_->Label(std::size_t(index_))};
}
