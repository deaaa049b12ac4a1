/*
 * Passes event delivery through RunGuarded, so an escaping exception becomes an error box.
 */
#include "TApplication.h"

#include "ErrorBox.h"

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // Keeps this value when delivery throws, so the event then counts as handled.
    bool handled = true;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
