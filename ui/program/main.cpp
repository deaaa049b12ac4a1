#include "TApplication.h"
#include "TCommandLine.h"
#include "TDisplayCheck.h"
#include "TStartup.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // The whole command line is read before the application object exists:
    // without a display that object cannot be made, and the help, the
    // version and every error must still be answered.
    const QStringList arguments = TCommandLine::Arguments(argc, argv);
    const TCommandLine line = TCommandLine::Parse(arguments);
    if (!line.Run)
        return line.Answer();
    const QString noDisplay = TDisplayCheck::Missing(arguments, QProcessEnvironment::systemEnvironment());
    if (!noDisplay.isNull()) {
        std::fputs(noDisplay.toLocal8Bit().constData(), stderr);
        return TDisplayCheck::ExitCode;
    }
    TApplication application(argc, argv);
    return RunQuorvel(application, line);
}
