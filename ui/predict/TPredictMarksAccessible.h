#pragma once

#include <QAccessibleWidget>

#include <vector>

class TPredictMarks;

// What a screen reader sees of the marks of a question: a group named by
// the question, whose children are the candidates on screen (each a
// TCandidateAccessible), so that the candidates can be listed, read and
// pressed like buttons. Child i stands for candidate i of whatever question
// is shown: its name, place and state are read from the marks when asked.
class TPredictMarksAccessible : public QAccessibleWidget {
public:
    explicit TPredictMarksAccessible(TPredictMarks *marks);
    ~TPredictMarksAccessible() override;

    // Makes Qt use this interface for every TPredictMarks; a second call does nothing.
    static void Install();

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

private:
    TPredictMarks *Marks() const;

    // The candidates' objects made so far, by index; Qt's cache owns them
    // once registered, and they are given back when this one goes.
    mutable std::vector<QAccessible::Id> children_;
};
