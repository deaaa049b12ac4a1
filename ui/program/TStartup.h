#pragma once

#include <QStringList>

class TApplication;

// Creates the three windows in the order main, About, Help, shows the main
// window once all three exist, and runs the event loop until it is closed.
int RunQuorvel(TApplication &application);

// The program as started from a command line: reads the arguments (the
// program's name first, as QCoreApplication::arguments() gives them) and
// either prints the help, the version or what is wrong with them and
// returns the exit status without creating any window, or runs the program
// as above, with the session's seed taken from --seed when given.
int RunQuorvel(TApplication &application, const QStringList &arguments);
