// The program as it starts, with a probe that reports the first paint of the
// main window and ends it there. Everything else is the program's own
// start-up: its application object and RunQuorvel, unchanged. Run it from
// the folder that holds Readme.txt (bench/figures.sh does): elsewhere the
// program reports the missing help file in a box before its main window,
// and the probe gives up after its time limit.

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
