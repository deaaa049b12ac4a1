/*
 * Presents the marks to screen readers as a group and makes a child object for a candidate when
 * one is first requested. Qt reaches this class through the factory, which Install() registers.
 * The ids in children_ are kept from question to question, while childCount() follows the places
 * now shown and so decides which children can be reached.
 */
#include "TPredictMarksAccessible.h"

#include "TCandidateAccessible.h"
#include "TPredictMarks.h"

#include <QAccessible>

namespace {

QAccessibleInterface *MakeForMarks(const QString &className, QObject *object)
{
    // Qt asks with each class name of the object, the most derived first.
    if (className == QLatin1String("TPredictMarks") && object && object->isWidgetType())
        return new TPredictMarksAccessible(static_cast<TPredictMarks *>(object));
    return nullptr;
}

} // namespace

TPredictMarksAccessible::TPredictMarksAccessible(TPredictMarks *marks)
    : QAccessibleWidget(marks, QAccessible::Grouping)
{
}

TPredictMarksAccessible::~TPredictMarksAccessible()
{
    // The candidates have no QObject whose end would make Qt drop them, so they are deleted by id
    // here.
    for (const QAccessible::Id id : children_)
        QAccessible::deleteAccessibleInterface(id);
}

void TPredictMarksAccessible::Install()
{
    // A static local is initialised once, so further calls do not register the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeForMarks);
        return true;
    }();
    (void)installed;
}

TPredictMarks *TPredictMarksAccessible::Marks() const
{
    return static_cast<TPredictMarks *>(widget());
}

int TPredictMarksAccessible::childCount() const
{
    return int(Marks()->Places().size());
}

QAccessibleInterface *TPredictMarksAccessible::child(int index) const
{
    // After a question with three candidates and then one with two, child(2) is null although its
    // object still exists. Asking for child 2 first makes 0, 1 and 2 in order, keeping position
    // and index equal.
    if (index < 0 || index >= childCount())
        return nullptr;
    // An object once made stays the same for its index, as screen readers
    // expect of a child they have seen.
    while (children_.size() <= std::size_t(index))
        children_.push_back(
            QAccessible::registerAccessibleInterface(new TCandidateAccessible(Marks(), int(children_.size()))));
    return QAccessible::accessibleInterface(children_[std::size_t(index)]);
}

int TPredictMarksAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *candidate = dynamic_cast<const TCandidateAccessible *>(child);
    if (!candidate || candidate->Marks() != Marks() || candidate->Index() >= childCount())
        return -1;
    return candidate->Index();
}

QAccessibleInterface *TPredictMarksAccessible::childAt(int x, int y) const
{
    // A point on no candidate gives -1, which child() turns into null.
    return child(Marks()->CandidateAt(Marks()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface *TPredictMarksAccessible::focusChild() const
{
    if (Marks()->hasFocus() && Marks()->Focused() >= 0)
        return child(Marks()->Focused());
    return QAccessibleWidget::focusChild();
}
