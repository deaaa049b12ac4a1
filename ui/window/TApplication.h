#pragma once

#include <QApplication>

// The program's application object. The handlers are connected through
// Guarded, which shows what they throw where it is thrown; whatever still
// escapes to the event loop is caught here, where every event passes, and
// shown the same way, and the event loop goes on.
class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
