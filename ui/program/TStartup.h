#pragma once

#include <QStringList>

#include <cstdint>
#include <optional>

class TApplication;
struct TCommandLine;

// Creates the main window, checks that the help file can be read (an error
// box says so before anything is shown when it cannot), shows the main
// window and runs the event loop until it is closed. About, Help and the
// window icon, which the first frame does not need, come after it or when
// first used.
int RunQuorvel(TApplication &application);

// The same, with the session's seed given on the command line, when given.
int RunQuorvel(TApplication &application, std::optional<std::uint32_t> seed);

// The program as started from a command line: reads the arguments (the
// program's name first, as QCoreApplication::arguments() gives them) and
// either prints the help, the version or what is wrong with them and
// returns the exit status without creating the main window (a lesson file
// that cannot run is also shown in the error box, once the line is
// printed), or runs the program
// as above, with the session's seed taken from --seed when given and the
// lesson FILE started once the main window is shown.
int RunQuorvel(TApplication &application, const QStringList &arguments);

// The same with the command line already read, as main() reads it before the
// application object exists. A line that asks for no run is answered as
// above, and a lesson that cannot run is also shown in the error box.
int RunQuorvel(TApplication &application, const TCommandLine &line);

// Shows the command line's error box (see TCommandLine::ErrorBox), when it
// has one, and returns once it is closed.
void ShowErrorBoxOf(TApplication &application, const TCommandLine &line);
