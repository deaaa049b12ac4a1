#pragma once

#include "TCommandCost.h"

#include <QString>

#include <cstddef>
#include <vector>

// The cost view's figures as comma-separated text for a spreadsheet: a
// header row, then one row per command with its number and name, the eager
// heap's actual cost, Φ before, Φ after and amortised cost, the lazy heap's
// actual cost, Φ after and amortised cost, and the running totals of the
// actual and amortised costs of both. Rows end in CR LF, as RFC 4180 has it,
// so the text is written as it is, without text mode; every character is
// ASCII (the header writes Φ as "Phi"), so no spreadsheet needs to be told
// the encoding. A running command's row holds its figures so far. A last
// column, "On display", holds "yes" in the row of index shown (the command
// on display, even while the history looks back at an earlier one) and is
// empty in the others; shown below 0 marks none.
QString CostCsv(const std::vector<TCommandCost> &commands, std::ptrdiff_t shown = -1);
