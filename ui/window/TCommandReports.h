#pragma once

#include "TStepEvent.h"
#include "TStepObservers.h"

// What the main window reports of its commands, for the teaching features,
// which subscribe here instead of reaching into the window. Unsubscribed,
// the reports cost nothing.
struct TCommandReports {
    // Before a command's first step.
    TObservers<TCommandKind> CommandStarted;
    // Once a step's picture is in the drawing area, before its pause, and at
    // the end of every command.
    TObservers<TCommandKind, const TStepEvent &> StepShown;
    // Before a link or an extraction is made, and before the final picture
    // of a union or an extraction (a TFinishedEvent).
    TObservers<TCommandKind, const TStepEvent &> StepComing;
    // After a command's last step, once the command panel takes input again.
    TObservers<TCommandKind> CommandEnded;
    // A close was put off because a command runs; it is carried out when the
    // command ends.
    TObservers<> CloseDeferred;
};
