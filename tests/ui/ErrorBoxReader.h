#pragma once

// Reads and closes every error box shown while it lives, for the tests of
// exports whose targets cannot be written.

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

class ErrorBoxReader {
public:
    ErrorBoxReader()
    {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            texts.append(box->text());
            box->accept();
        });
        poll_.start();
    }
    QStringList texts;

private:
    QTimer poll_;
};
