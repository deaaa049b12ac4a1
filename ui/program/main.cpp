#include "TApplication.h"
#include "TCommandLine.h"
#include "TStartup.h"

int main(int argc, char *argv[])
{
    // The whole command line is read before the application object exists:
    // without a display that object cannot be made, and the help, the
    // version and every error must still be answered.
    const TCommandLine line = TCommandLine::Parse(TCommandLine::Arguments(argc, argv));
    if (!line.Run)
        return line.Answer();
    TApplication application(argc, argv);
    return RunQuorvel(application, line);
}
