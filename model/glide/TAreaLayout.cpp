#include "TAreaLayout.h"

#include "Settings.h"
#include "TreeCells.h"

#include <bit>
#include <cstddef>

namespace {

// The picture width of a heap: one blank cell after its trees.
std::int32_t HeapWidth(const THeapRecord &heap)
{
    std::int32_t columns = 1;
    for (const TTreeRecord &tree : heap.Trees)
        columns += TreeColumns(tree.Degree);
    return columns * CellSize;
}

void AddHeap(TAreaLayout &layout, const THeapRecord &heap, std::int32_t heapIndex, QPoint origin)
{
    std::int32_t column = 0;
    QPoint previousRoot;
    for (std::size_t t = 0; t < heap.Trees.size(); ++t) {
        const TTreeRecord &tree = heap.Trees[t];
        const QPoint treeCorner = origin + QPoint(column * CellSize, 0);
        const std::size_t first = layout.Nodes.size();
        for (std::size_t i = 0; i < tree.Keys.size(); ++i) {
            const QPoint cell = NodeCell(tree.Degree, std::int32_t(i));
            layout.Nodes.push_back(TPlacedNode{TNodeId{heapIndex, std::int32_t(t), std::int32_t(i)}, tree.Keys[i],
                                               treeCorner + QPoint(cell.x() * CellSize, cell.y() * CellSize)});
        }
        // Every node but the root hangs from the node its index names
        // (TTreeRecord::Parent), by the link of the order one above its
        // own subtree's: 2^j, its index's lowest set bit, is that subtree's
        // size. An edge starts at the top of the child's circle (left of its
        // middle for a link of order 1, where both are in one column) and
        // ends right of the parent's centre.
        for (std::int32_t i = 1; i < std::int32_t(tree.Keys.size()); ++i) {
            const std::int32_t order = std::countr_zero(std::uint32_t(i)) + 1;
            const QPoint child = layout.Nodes[first + std::size_t(i)].Corner;
            const QPoint parent = layout.Nodes[first + std::size_t(TTreeRecord::Parent(i))].Corner;
            const QPoint start = child + QPoint(order >= 2 ? NodeRadius : CellSize - 2 * NodeRadius, 0);
            layout.Lines.push_back(TPlacedLine{TLineKind::Edge, TNodeId{heapIndex, std::int32_t(t), i},
                                               TNodeId{heapIndex, std::int32_t(t), TTreeRecord::Parent(i)}, start,
                                               parent + QPoint(CellSize - NodeRadius, NodeRadius)});
        }
        // The root-list line runs from the right edge of the root before
        // to 8 pixels inside this root; the first one starts left of the
        // picture and is cut at its edge.
        const QPoint root = layout.Nodes[first].Corner;
        const QPoint end = root + QPoint(CellSize - 2 * NodeRadius, NodeRadius);
        if (t == 0)
            layout.Lines.push_back(TPlacedLine{TLineKind::RootLine, TNodeId::HeapStart(heapIndex),
                                               TNodeId{heapIndex, 0, 0}, QPoint(origin.x(), end.y()), end});
        else
            layout.Lines.push_back(TPlacedLine{TLineKind::RootLine, TNodeId{heapIndex, std::int32_t(t) - 1, 0},
                                               TNodeId{heapIndex, std::int32_t(t), 0},
                                               previousRoot + QPoint(2 * NodeRadius, NodeRadius), end});
        previousRoot = root;
        column += TreeColumns(tree.Degree);
    }
}

} // namespace

TAreaLayout TAreaLayout::Of(const TAreaRecord &area)
{
    TAreaLayout layout;
    const QPoint origin(NodeRadius, NodeRadius);
    AddHeap(layout, area.Heap, 0, origin);
    if (area.Second)
        AddHeap(layout, *area.Second, 1, origin + QPoint(HeapWidth(area.Heap), 0));
    return layout;
}
