#pragma once

#include "TCommandCost.h"

#include <QString>

// The columns of the cost figures, one place for the cost view's table, the
// figures' CSV and the handout's cost page, so that all three show the same
// figures in the same order: the command's number and name, the eager
// heap's actual cost, Φ before, Φ after and amortised cost, the lazy heap's
// actual cost, Φ after and amortised cost, and the running totals of the
// actual and amortised costs of both.
constexpr int CostColumnCount = 13;

// The heading of a column, with Φ written as Φ. Precondition: 0 <= column
// < CostColumnCount.
QString CostColumnHeader(int column);

// The text of one command's figure in a column; the name is the
// narration's. Precondition: 0 <= column < CostColumnCount.
QString CostCell(const TCommandCost &row, int column);

// What a screen reader hears of a command's row on the cell that starts it:
// the command first, then each figure after its column's name, as in
// "Command 2, Unify: actual 4, Φ 3 to 2, amortised 3, lazy actual 2, ...";
// a command still running says "so far".
QString CostRowText(const TCommandCost &row);

// What a screen reader hears of any other cell: the command and the
// column's name before the figure, as in "Command 2: lazy actual 2".
// Precondition: 0 < column < CostColumnCount.
QString CostCellText(const TCommandCost &row, int column);
