#pragma once

#include <QApplication>

// The program's application object. Whatever a handler lets escape is caught
// here, in the one place every event passes, and shown in the standard error
// box; the handler is abandoned and the event loop goes on.
class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
