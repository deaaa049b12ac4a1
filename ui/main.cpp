/*
 * Builds the application object, then exits with whatever RunQuorvel returns.
 */
#include "TApplication.h"
#include "TStartup.h"

int main(int argc, char *argv[])
{
    TApplication application(argc, argv);
    return RunQuorvel(application, application.arguments());
}
