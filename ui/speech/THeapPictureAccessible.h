#pragma once

#include <QAccessibleWidget>

// The drawing area as a screen reader sees it: a picture named "Heap
// picture", labelled by the narration line while it has the focus, so that
// reaching it says the step's sentence, and described by the heap on display.
class THeapPictureAccessible : public QAccessibleWidget {
public:
    explicit THeapPictureAccessible(QWidget *picture);

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
};
