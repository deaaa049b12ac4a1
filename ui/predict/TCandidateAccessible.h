#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class TPredictMarks;

// One candidate of a prediction question as a screen reader sees it: a
// button named after the candidate ("root 8, left", "2 links") at the
// candidate's place on screen, whose press answers the question with it,
// as a click on it does. It has no QObject of its own; it reads the marks,
// and is invalid once the marks are gone or show fewer candidates.
class TCandidateAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TCandidateAccessible(TPredictMarks *marks, int index);

    TPredictMarks *Marks() const { return marks_; }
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
    QPointer<TPredictMarks> marks_;
    int index_;
};
