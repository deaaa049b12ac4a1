#pragma once

#include "TAreaRecord.h"

#include <QPoint>

#include <compare>
#include <cstdint>
#include <vector>

// A node of a drawing area picture: the heap it belongs to (0 for the heap
// on display, 1 for the second heap a union shows beside it), its tree's
// position in that heap's root list and its index in the tree's record
// (TTreeRecord). Tree and Node -1 stand for the left edge of the heap's
// picture, where its first root-list line starts.
struct TNodeId {
    std::int32_t Heap = 0;
    std::int32_t Tree = 0;
    std::int32_t Node = 0;

    auto operator<=>(const TNodeId &) const = default;

    static TNodeId HeapStart(std::int32_t heap) { return TNodeId{heap, -1, -1}; }
    bool IsHeapStart() const { return Tree < 0; }
};

struct TPlacedNode {
    TNodeId Id;
    std::int32_t Key = 0;
    // The top-left of the node's cell, where its picture is drawn, in the
    // drawing area's logical pixels.
    QPoint Corner;
};

enum class TLineKind {
    // From a child's circle up to its parent's.
    Edge,
    // Along the root list, from the root before (or the heap's left edge)
    // into a root's circle.
    RootLine,
};

// A line as the pictures draw it: from Start up to, not including, End.
struct TPlacedLine {
    TLineKind Kind = TLineKind::Edge;
    // The node the line starts at and the one it ends in: the child and its
    // parent of an edge, the root before and the root of a root-list line.
    TNodeId From;
    TNodeId To;
    QPoint Start;
    QPoint End;
};

// Every node and every line of the picture TAreaRecord::Draw makes, worked
// out from the layout rules of TBinomTree and THeap::Render: the same
// places, so that drawing the lines and then the nodes' own pictures there
// gives the same pixels (at whole-number pixel ratios, where a place in the
// area is the sum of the places of the pictures nested in it). The short
// lead-in left of the first heap belongs to every area and is left out.
struct TAreaLayout {
    std::vector<TPlacedNode> Nodes;
    std::vector<TPlacedLine> Lines;

    static TAreaLayout Of(const TAreaRecord &area);
};
