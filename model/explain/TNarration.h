#pragma once

#include "TCommandTally.h"
#include "TStepEvent.h"

#include <QString>

#include <cstdint>
#include <vector>

// The one-sentence explanation of every step, in a student's words, made
// from the step's event and the command's state after it alone.
namespace TNarration {

// Shown before the first heap exists.
QString StartHint();

QString Narrate(TCommandKind command, const TStepEvent &event, const TBinaryState &after);

// The count in binary without leading zeros: 10 is "1010", 0 is "0".
QString Binary(std::int32_t n);

// "order 0", "orders 1 and 3", "orders 0, 1 and 5", or "no trees".
QString Orders(const std::vector<std::int32_t> &orders);

// The command's name as a heading: "Create heap", "Unify", ...
QString CommandName(TCommandKind command);

} // namespace TNarration
