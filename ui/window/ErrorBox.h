#pragma once

#include <QString>

#include <functional>

// The application title: the executable's file name without its folder and
// without everything from its first full stop, every letter after the first
// in lower case.
QString ApplicationTitle(const QString &executablePath);

// The text the standard error box shows for a message: the message, with a
// full stop added when its last character has a higher code than '.'.
QString ErrorBoxText(const QString &message);

// Shows the standard error box (error icon, OK button, the application
// title as caption) and returns when it is closed.
void ShowErrorBox(const QString &message);

// Runs a piece of start-up or handler code; whatever it throws is shown in
// the standard error box, and the caller goes on.
void RunGuarded(const std::function<void()> &step);

// Wraps an event handler for connecting to a signal. Whatever the handler
// throws is caught and shown right there, before it could unwind through
// the toolkit's own frames, which are not built to pass exceptions on and
// would leak what they hold.
template <typename Handler>
auto Guarded(Handler handler)
{
    return [handler] { RunGuarded(handler); };
}
