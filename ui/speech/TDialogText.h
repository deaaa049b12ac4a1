#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QDialog;

// Gives a dialog the text it shows as its description each time it is
// shown, so that a screen reader reads it as the dialog opens: a text that
// takes no focus is otherwise never read.
class TDialogText : public QObject {
public:
    using TText = std::function<QString()>;
    TDialogText(QDialog &dialog, TText text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog &dialog_;
    TText text_;
};
