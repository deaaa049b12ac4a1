#pragma once

// Answers the one-field dialogs that the drawing area's menu opens from
// inside its handlers, where the test cannot hold the dialog itself: as soon
// as such a dialog is shown modally, the answer types into its field and
// presses OK (or Cancel). A dialog still open after a while is rejected, so
// that a fault fails the test instead of hanging it.

#include "TEntryDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace EntryDialogDriver {

// How the answer ends the dialog once it has typed.
enum class TPress { Ok, Enter, Cancel };

class TAnswer {
public:
    // An empty text leaves the field as the dialog offers it.
    TAnswer(QString text, TPress press)
        : text_(std::move(text))
        , press_(press)
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *dialog = dynamic_cast<TEntryDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            if (++shown_ > 1 || timedOut_) {
                dialog->reject();
                return;
            }
            title_ = dialog->windowTitle();
            offered_ = dialog->Text();
            if (!text_.isEmpty()) {
                // The field's text is selected when the dialog opens, so typing replaces it.
                dialog->Field->selectAll();
                QTest::keyClicks(dialog->Field, text_);
            }
            okEnabled_ = dialog->OkButton()->isEnabled();
            if (press_ == TPress::Enter)
                QTest::keyClick(dialog->Field, Qt::Key_Return);
            else if (press_ == TPress::Ok && okEnabled_)
                QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
            // Enter on a text that is not valid leaves the dialog open.
            if (dialog->isVisible())
                dialog->reject();
        });
        poll_.start();
        QTimer::singleShot(10000, &poll_, [this] { timedOut_ = true; });
    }

    // How many dialogs were shown while the answer waited.
    int Shown() const { return shown_; }
    QString Title() const { return title_; }
    // The field's text when the dialog was shown.
    QString Offered() const { return offered_; }
    bool OkEnabled() const { return okEnabled_; }
    bool TimedOut() const { return timedOut_; }

private:
    QString text_;
    TPress press_;
    QTimer poll_;
    int shown_ = 0;
    QString title_;
    QString offered_;
    bool okEnabled_ = false;
    bool timedOut_ = false;
};

} // namespace EntryDialogDriver
