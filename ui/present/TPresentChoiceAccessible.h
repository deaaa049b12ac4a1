#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class TPresentMarks;

// One choice of the mark shown over the presentation view's picture (a
// candidate of a question, a root to pick) as a screen reader sees it
// there: the mark's own object for that choice (its role, name, actions and
// keys), placed at the view's scale over the view's picture, and focused
// while the keyboard is on it in the view. Pressing it presses the mark's
// own, as a click on the view's picture does. It has no QObject of its own
// and is invalid once the mark shown has fewer choices.
class TPresentChoiceAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TPresentChoiceAccessible(TPresentMarks *marks, int index);

    TPresentMarks *Marks() const { return marks_; }
    int Index() const { return index_; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *focusChild() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    // The mark's own object for this choice, or null.
    QAccessibleInterface *Original() const;
    QAccessibleActionInterface *OriginalActions() const;

    QPointer<TPresentMarks> marks_;
    int index_;
};
