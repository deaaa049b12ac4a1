#pragma once

#include "TCostFigures.h"
#include "TStepEvent.h"

#include <cstdint>

// One row of the cost view: a command of the session with its figures on
// the binomial heap on display (Eager, counted from its recorded steps) and
// on the lazy heap that replays it (Lazy), and the running totals through
// this command. The totals' Amortised - Actual is the heap's Φ after it.
struct TCommandCost {
    // As in TLessonStep: the command's number in the session, from 1.
    std::int64_t CommandNumber = 0;
    TCommandKind Command = TCommandKind::Create;
    // How many of the command's steps the eager figures count; the command
    // may still be running.
    std::int32_t Steps = 0;
    // The command has shown its last step, so its eager figures are final.
    // The lazy figures are final from the command's first step on: the lazy
    // heap runs each command whole, without steps.
    bool Finished = false;
    TCostFigures Eager;
    TCostFigures Lazy;
    TCostTotals EagerTotal;
    TCostTotals LazyTotal;

    bool operator==(const TCommandCost &) const = default;
};
