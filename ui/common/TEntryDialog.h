#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QDialogButtonBox;
class QLabel;
class TAnnouncer;
class QLineEdit;
class QPushButton;

// What a one-field dialog makes of the text typed so far: whether OK may be
// pressed, and the line shown under the field (the fault when the text is
// not valid, a short confirmation when it is).
struct TEntryVerdict {
    bool Valid = false;
    QString Message;
};

// A small modal dialog with one line to type in, judged at every keystroke:
// the verdict's message stands under the field, and OK stays disabled until
// the text is valid, so that an accepted dialog always holds a valid text.
class TEntryDialog : public QDialog {
public:
    using TCheck = std::function<TEntryVerdict(const QString &)>;

    TEntryDialog(QWidget *parent, const QString &title, const QString &prompt, TCheck check);

    // Puts the text into the field, selected, so that typing replaces it.
    void SetText(const QString &text);
    QString Text() const;

    QPushButton *OkButton() const;

    QLabel *Prompt;
    QLineEdit *Field;
    QLabel *Message;
    QDialogButtonBox *Buttons;
    // Speaks each new verdict as the user types, which a screen reader
    // does not read from the field's changed description.
    TAnnouncer *Speech;

private:
    void Judge();

    TCheck check_;
};
