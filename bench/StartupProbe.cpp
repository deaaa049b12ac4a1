// The program as it starts, with a probe that reports the first paint of the
// main window and ends it there. Everything else is the program's own
// start-up: its application object and RunQuorvel, unchanged.

#include "FirstPaintProbe.h"
#include "TApplication.h"
#include "TStartup.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    TFirstPaintProbe probe("FMain");
    application.installEventFilter(&probe);
    return RunQuorvel(application);
}
