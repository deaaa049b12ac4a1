#include "TCommandExtent.h"

#include "KeyText.h"
#include "TAreaLayout.h"
#include "Settings.h"
#include "THeap.h"
#include "TPixelRatioScope.h"

#include <algorithm>
#include <memory>

namespace {

// Where the area's pictures put the heap's circles and lines (TAreaLayout,
// by the pictures' own layout rules), with the margin all round.
QRect OfLayout(const TAreaRecord &area)
{
    const TAreaLayout layout = TAreaLayout::Of(area);
    QRect drawn;
    for (const TPlacedNode &node : layout.Nodes)
        drawn |= QRect(node.Corner, QSize(2 * NodeRadius + 1, 2 * NodeRadius + 1));
    for (const TPlacedLine &line : layout.Lines)
        drawn |= QRect(line.Start, line.End).normalized();
    if (drawn.isEmpty())
        drawn = QRect(NodeRadius, NodeRadius, 1, 1);
    const std::int32_t margin = TCommandExtent::Margin;
    return drawn.adjusted(-margin, -margin, margin, margin).intersected(QRect(0, 0, AreaWidth, AreaHeight));
}

QRect OfHeap(const THeap &heap)
{
    return OfLayout(TAreaRecord{THeapRecord::Of(heap), std::nullopt});
}

QRect Larger(const QRect &a, const QRect &b)
{
    return a.united(b);
}

// Every link the heap's consolidation makes, each extent taken as its picture shows.
QRect Consolidated(THeap &heap, QRect reached)
{
    heap.OnLink = [&] { reached = Larger(reached, OfHeap(heap)); };
    while (heap.LinkNext()) {
    }
    heap.OnLink = {};
    return Larger(reached, OfHeap(heap));
}

// The record as it stands once a deleted node has risen: the keys move,
// the shapes stay, and the tree's root holds the key that Extract minimum
// takes.
THeapRecord Risen(THeapRecord record, const TKeySetEvent &set)
{
    if (set.Tree < 0 || std::size_t(set.Tree) >= record.Trees.size())
        return record;
    std::vector<std::int32_t> &keys = record.Trees[std::size_t(set.Tree)].Keys;
    if (keys.empty() || set.Node < 0 || std::size_t(set.Node) >= keys.size())
        return record;
    keys[std::size_t(set.Node)] = keys[0] == MinusInfinity ? 0 : keys[0];
    keys[0] = MinusInfinity;
    return record;
}

} // namespace

QRect TCommandExtent::OfArea(const TAreaRecord &area)
{
    return OfLayout(area);
}

QRect TCommandExtent::Largest(TCommandKind command, const TAreaRecord &first, const TStepEvent &firstEvent)
{
    QRect reached = OfArea(first);
    const TPixelRatioScope ratio(1.0);
    if (first.Second) {
        const std::unique_ptr<THeap> heap = first.Heap.Rebuild();
        const std::unique_ptr<THeap> second = first.Second->Rebuild();
        second->MergeInto(*heap);
        return Consolidated(*heap, Larger(reached, OfHeap(*heap)));
    }
    if (command == TCommandKind::Extract) {
        const std::unique_ptr<THeap> heap = first.Heap.Rebuild();
        return Consolidated(*heap, reached);
    }
    const auto *set = std::get_if<TKeySetEvent>(&firstEvent);
    if (command == TCommandKind::Delete && set) {
        const std::unique_ptr<THeap> heap = Risen(first.Heap, *set).Rebuild();
        if (heap->Count <= 0 || heap->Trees().empty())
            return reached;
        heap->ExtractMin();
        return Consolidated(*heap, Larger(reached, OfHeap(*heap)));
    }
    return reached;
}
