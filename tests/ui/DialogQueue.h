#pragma once

// Answers the dialogs a command opens one after the other from inside its
// handler, where the test cannot hold them: each dialog shown modally takes
// the next answer of the queue (typed into its field, then OK, or Cancel).
// A dialog beyond the queue is rejected and counted, so that a dialog that
// should not have opened fails the test instead of hanging it.

#include "TEntryDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace DialogQueue {

struct TAnswer {
    TAnswer(QString text, bool ok = true, std::function<void(TEntryDialog &)> before = {})
        : Text(std::move(text))
        , Ok(ok)
        , Before(std::move(before))
    {
    }

    QString Text;
    bool Ok;
    // Run on the dialog once the text is typed, before it is answered.
    std::function<void(TEntryDialog &)> Before;
};

class TQueue {
public:
    explicit TQueue(QList<TAnswer> answers = {})
        : answers_(std::move(answers))
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { Answer(); });
        poll_.start();
    }

    // The object names of the dialogs shown, in order, the unexpected ones too.
    const QStringList &Shown() const { return shown_; }
    // The message under the field of each answered dialog as it was answered.
    const QStringList &Messages() const { return messages_; }
    int Unexpected() const { return unexpected_; }

private:
    void Answer()
    {
        auto *dialog = dynamic_cast<TEntryDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog == last_)
            return;
        last_ = dialog;
        shown_ << dialog->objectName();
        if (next_ >= answers_.size()) {
            ++unexpected_;
            dialog->reject();
            return;
        }
        const TAnswer answer = answers_[next_++];
        if (!answer.Text.isEmpty()) {
            dialog->Field->selectAll();
            QTest::keyClicks(dialog->Field, answer.Text);
        }
        if (answer.Before)
            answer.Before(*dialog);
        messages_ << dialog->Message->text();
        if (answer.Ok && dialog->OkButton()->isEnabled())
            QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    }

    QList<TAnswer> answers_;
    qsizetype next_ = 0;
    QTimer poll_;
    QPointer<TEntryDialog> last_;
    QStringList shown_;
    QStringList messages_;
    int unexpected_ = 0;
};

} // namespace DialogQueue
