#pragma once

#include "AboutU.h"
#include "HelpU.h"
#include "TFMain.h"

// The program's three windows, created in the order main, About, Help, and
// wired to each other; they live until the program ends. Creating the Help
// window loads the help text, and a failure to read it is reported in the
// standard error box at that moment, before anything is shown.
class TProgram {
public:
    TProgram();
    TProgram(const TProgram &) = delete;
    TProgram &operator=(const TProgram &) = delete;

    TFMain FMain;
    TFAbout FAbout;
    TFHelp FHelp;
};
