#include "TStartup.h"

#include "TApplication.h"
#include "TCanvas.h"
#include "TProgram.h"

#include <QIcon>

int RunQuorvel(TApplication &application)
{
    application.setFont(DefaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));
    TProgram program;
    // Shown only now that all three windows exist.
    program.FMain.show();
    return application.exec();
}
