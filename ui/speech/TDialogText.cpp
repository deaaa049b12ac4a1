#include "TDialogText.h"

#include <QDialog>
#include <QEvent>

TDialogText::TDialogText(QDialog &dialog, TText text)
    : QObject(&dialog)
    , dialog_(dialog)
    , text_(std::move(text))
{
    dialog.installEventFilter(this);
}

bool TDialogText::eventFilter(QObject *watched, QEvent *event)
{
    // Before the dialog is shown, so that the description is there when the
    // screen reader first asks; the text may have changed since (the seed).
    if (watched == &dialog_ && event->type() == QEvent::Show)
        dialog_.setAccessibleDescription(text_().simplified());
    return false;
}
