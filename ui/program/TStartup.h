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
// returns the exit status without creating any window, or runs the program
// as above, with the session's seed taken from --seed when given and the
// lesson FILE started once the main window is shown.
int RunQuorvel(TApplication &application, const QStringList &arguments);

// The same with the command line already read (which must ask for a run),
// as main() reads it before the application object exists.
int RunQuorvel(TApplication &application, const TCommandLine &line);
