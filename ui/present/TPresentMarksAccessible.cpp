#include "TPresentMarksAccessible.h"

#include "TPresentChoiceAccessible.h"
#include "TPresentMarks.h"

#include <QAccessible>

namespace {

// The marks have no class of their own for the toolkit (they are built
// without a meta-object), so they are known by their object name.
QAccessibleInterface *MakeForMarks(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget") && object && object->isWidgetType()
        && object->objectName() == QLatin1String("PresentMarks"))
        return new TPresentMarksAccessible(static_cast<TPresentMarks *>(object));
    return nullptr;
}

} // namespace

TPresentMarksAccessible::TPresentMarksAccessible(TPresentMarks *marks)
    : QAccessibleWidget(marks, QAccessible::Grouping)
{
}

TPresentMarksAccessible::~TPresentMarksAccessible()
{
    for (const QAccessible::Id id : children_)
        QAccessible::deleteAccessibleInterface(id);
}

void TPresentMarksAccessible::Install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&MakeForMarks);
        return true;
    }();
    (void)installed;
}

TPresentMarks *TPresentMarksAccessible::Marks() const
{
    return static_cast<TPresentMarks *>(widget());
}

QString TPresentMarksAccessible::text(QAccessible::Text t) const
{
    // Named and described as the mark shown is: the question, or the prompt.
    QWidget *overlay = Marks()->ShownOverlay();
    if (QAccessibleInterface *shown = overlay ? QAccessible::queryAccessibleInterface(overlay) : nullptr)
        return shown->text(t);
    return QAccessibleWidget::text(t);
}

QAccessible::State TPresentMarksAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The marks cover the picture always; they are there for a screen
    // reader only while a mark is.
    if (!Marks()->ShownOverlay())
        state.invisible = true;
    return state;
}

int TPresentMarksAccessible::childCount() const
{
    QWidget *overlay = Marks()->ShownOverlay();
    QAccessibleInterface *shown = overlay ? QAccessible::queryAccessibleInterface(overlay) : nullptr;
    return shown ? shown->childCount() : 0;
}

QAccessibleInterface *TPresentMarksAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // An object once made stays the same for its index, as screen readers
    // expect of a child they have seen.
    while (children_.size() <= std::size_t(index))
        children_.push_back(
            QAccessible::registerAccessibleInterface(new TPresentChoiceAccessible(Marks(), int(children_.size()))));
    return QAccessible::accessibleInterface(children_[std::size_t(index)]);
}

int TPresentMarksAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *choice = dynamic_cast<const TPresentChoiceAccessible *>(child);
    if (!choice || choice->Marks() != Marks() || choice->Index() >= childCount())
        return -1;
    return choice->Index();
}

QAccessibleInterface *TPresentMarksAccessible::childAt(int x, int y) const
{
    QWidget *overlay = Marks()->ShownOverlay();
    QAccessibleInterface *shown = overlay ? QAccessible::queryAccessibleInterface(overlay) : nullptr;
    if (!shown)
        return nullptr;
    // The mark's own hit test decides, at the point of the drawing area under this one.
    const QPoint at = Marks()->ToOverlay(QPoint(x, y));
    QAccessibleInterface *original = shown->childAt(at.x(), at.y());
    return original ? child(shown->indexOfChild(original)) : nullptr;
}

QAccessibleInterface *TPresentMarksAccessible::focusChild() const
{
    if (Marks()->HasKeys() && Marks()->FocusedChoice() >= 0)
        return child(Marks()->FocusedChoice());
    return QAccessibleWidget::focusChild();
}
