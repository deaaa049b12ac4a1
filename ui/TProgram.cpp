#include "TProgram.h"

#include "ErrorBox.h"

TProgram::TProgram()
{
    RunGuarded([this] { FHelp.FormCreate(); });
    FMain.SetDialogs(&FAbout, &FHelp);
    QObject::connect(&FAbout, &TFAbout::EnableMain, &FMain, [this] { FMain.SetFormEnabled(true); });
}
