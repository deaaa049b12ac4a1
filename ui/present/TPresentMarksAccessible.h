#pragma once

#include <QAccessibleWidget>

#include <vector>

class TPresentMarks;

// What a screen reader sees of the marks over the presentation view's
// picture: the accessible object of the mark shown now (Predict's question,
// Do it yourself's prompt) again, as a group of the same name whose
// children are that mark's choices (TPresentChoiceAccessible), placed where
// the view shows them. Child i stands for choice i of whatever mark is
// shown, read from the mark's own objects when asked.
class TPresentMarksAccessible : public QAccessibleWidget {
public:
    explicit TPresentMarksAccessible(TPresentMarks *marks);
    ~TPresentMarksAccessible() override;

    // Makes Qt use this interface for the view's marks; a second call does nothing.
    static void Install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    TPresentMarks *Marks() const;

    // The choices' objects made so far, by index; Qt's cache owns them once
    // registered, and they are given back when this one goes.
    mutable std::vector<QAccessible::Id> children_;
};
