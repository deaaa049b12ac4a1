#pragma once

#include <QPoint>

#include <cstdint>

// Where the nodes of a binomial tree stand in its picture, in cells of
// CellSize, as THeap::Render draws it. Node indices are those of a tree's
// record (TTreeRecord): 0 is the root.

// The cell (column, row) of node `node` in the picture of a tree of the
// given order. Precondition: 0 <= node < 2^order.
QPoint NodeCell(std::int32_t order, std::int32_t node);

// How many columns the picture of a tree of the given order takes.
std::int32_t TreeColumns(std::int32_t order);
