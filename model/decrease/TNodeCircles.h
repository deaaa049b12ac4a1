#pragma once

#include "THeapRecord.h"
#include "TreeCells.h"

#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <vector>

// Where every node of a heap stands in the heap's picture, for choosing a
// node by a click, worked out from the layout rules the pictures are drawn
// by (TBinomTree and THeap::Render), not from the pixels: a tree of order k
// is Pow2(k - 1) cells wide (one for k = 0) and k + 1 high with its root in
// the top-right cell; Upper's picture fills its right half from row 0 and
// Lower's stands at its left edge one row down; the heap puts its trees
// side by side from the left. (TRootCircles does the same for roots alone.)

struct TNodeCircle {
    // The tree's position in the root list and the node's index in the
    // tree's record (TTreeRecord), with the key it holds.
    std::int32_t Tree = 0;
    std::int32_t Node = 0;
    std::int32_t Key = 0;
    // The circle's bounding square, 2 * NodeRadius wide, in the heap
    // picture's logical pixels moved by the origin given.
    QRect Circle;

    bool operator==(const TNodeCircle &) const = default;
};

// Every node of the heap, tree by tree in list order and within a tree in
// record order. The drawing area shows the heap picture at (NodeRadius,
// NodeRadius), so an origin of that point gives the circles there.
std::vector<TNodeCircle> NodeCircles(const THeapRecord &heap, QPoint origin = QPoint());

// The node whose circle (the disc itself, not its square) holds the
// logical pixel, if any.
std::optional<TNodeCircle> NodeAt(const std::vector<TNodeCircle> &circles, QPoint pixel);
