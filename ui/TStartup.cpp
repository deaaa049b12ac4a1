#include "TStartup.h"

#include "AboutU.h"
#include "ErrorBox.h"
#include "HelpU.h"
#include "TApplication.h"
#include "TCanvas.h"
#include "TFMain.h"

#include <QIcon>

int RunQuorvel(TApplication &application)
{
    application.setFont(DefaultFont());
    application.setWindowIcon(QIcon(QStringLiteral(":/quorvel.png")));
    TFMain FMain;
    TFAbout FAbout;
    TFHelp FHelp;
    // A missing help file is reported here, before the main window shows.
    RunGuarded([&FHelp] { FHelp.FormCreate(); });
    FMain.SetDialogs(&FAbout, &FHelp);
    QObject::connect(&FAbout, &TFAbout::EnableMain, &FMain, [&FMain] { FMain.SetFormEnabled(true); });
    FMain.show();
    return application.exec();
}
