#include "TApplication.h"
#include "TCommandLine.h"
#include "TDisplayCheck.h"
#include "TStartup.h"
#include "TWebPageExport.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    // The whole command line is read before the application object exists:
    // without a display that object cannot be made, and the help, the
    // version and every error must still be answered.
    const QStringList arguments = TCommandLine::Arguments(argc, argv);
    const TCommandLine line = TCommandLine::Parse(arguments);
    const QString noDisplay = TDisplayCheck::Missing(arguments, QProcessEnvironment::systemEnvironment());
    // A lesson that cannot run is shown in an error box too where there is a
    // display: opened from a file manager, it has no terminal to be read in.
    // The line is printed first, so that it is there even should the display
    // named turn out to be unreachable.
    if (!line.Run) {
        const int status = line.Answer();
        if (!line.ErrorBox.isEmpty() && noDisplay.isNull()) {
            TApplication application(argc, argv);
            ShowErrorBoxOf(application, line);
        }
        return status;
    }
    // A page is written without a window, so it needs no display either.
    if (!line.WebPage.isEmpty())
        return ExportWebPage(line, argc, argv);
    if (!noDisplay.isNull()) {
        std::fputs(noDisplay.toLocal8Bit().constData(), stderr);
        return TDisplayCheck::ExitCode;
    }
    TApplication application(argc, argv);
    return RunQuorvel(application, line);
}
