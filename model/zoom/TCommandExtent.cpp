#include "TCommandExtent.h"

#include "KeyText.h"
#include "Settings.h"
#include "THeap.h"
#include "TPixelRatioScope.h"

#include <algorithm>
#include <memory>

namespace {

// The blank right and bottom part of a node's cell, which a heap's picture
// ends with.
std::int32_t CellGap()
{
    return CellSize - 2 * NodeRadius;
}

// Beyond the last circles on the right and below: room for the ring that
// marks a root (4 pixels outside its circle, and its stroke).
constexpr std::int32_t RingRoom = 6;

QSize Clamped(std::int32_t width, std::int32_t height)
{
    return QSize(std::clamp(width, 1, AreaWidth), std::clamp(height, 1, AreaHeight));
}

// The heap's picture as it is laid out now, placed as the area places it.
QSize OfRendered(const THeap &heap, std::int32_t beside = 0, std::int32_t besideHeight = 0)
{
    const std::int32_t width = heap.Picture.Width() + beside;
    const std::int32_t height = std::max(heap.Picture.Height(), besideHeight);
    return Clamped(width + NodeRadius - CellGap() + RingRoom, height + NodeRadius - CellGap() + RingRoom);
}

QSize Larger(QSize a, QSize b)
{
    return a.expandedTo(b);
}

// Every link the heap's consolidation makes, each extent taken as its picture shows.
QSize Consolidated(THeap &heap, QSize reached)
{
    heap.OnLink = [&] { reached = Larger(reached, OfRendered(heap)); };
    while (heap.LinkNext()) {
    }
    heap.OnLink = {};
    heap.Render();
    return Larger(reached, OfRendered(heap));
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

QSize TCommandExtent::OfArea(const TAreaRecord &area)
{
    const TPixelRatioScope ratio(1.0);
    const std::unique_ptr<THeap> heap = area.Heap.Rebuild();
    heap->Render();
    if (!area.Second)
        return OfRendered(*heap);
    const std::unique_ptr<THeap> second = area.Second->Rebuild();
    second->Render();
    return OfRendered(*heap, second->Picture.Width(), second->Picture.Height());
}

QSize TCommandExtent::Largest(TCommandKind command, const TAreaRecord &first, const TStepEvent &firstEvent)
{
    QSize reached = OfArea(first);
    const TPixelRatioScope ratio(1.0);
    if (first.Second) {
        const std::unique_ptr<THeap> heap = first.Heap.Rebuild();
        const std::unique_ptr<THeap> second = first.Second->Rebuild();
        second->MergeInto(*heap);
        heap->Render();
        return Consolidated(*heap, Larger(reached, OfRendered(*heap)));
    }
    if (command == TCommandKind::Extract) {
        const std::unique_ptr<THeap> heap = first.Heap.Rebuild();
        heap->Render();
        return Consolidated(*heap, reached);
    }
    const auto *set = std::get_if<TKeySetEvent>(&firstEvent);
    if (command == TCommandKind::Delete && set) {
        const std::unique_ptr<THeap> heap = Risen(first.Heap, *set).Rebuild();
        if (heap->Count <= 0 || heap->Trees().empty())
            return reached;
        heap->ExtractMin();
        heap->Render();
        return Consolidated(*heap, Larger(reached, OfRendered(*heap)));
    }
    return reached;
}
