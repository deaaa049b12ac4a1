#include "TNodeMatch.h"

#include "THeap.h"
#include "TPixelRatioScope.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The node objects of a tree in record order: the root-holding half first.
void NodesOf(const TBinomTree &tree, std::vector<const TNode *> &nodes)
{
    if (tree.Degree() == 0) {
        nodes.push_back(tree.Root());
        return;
    }
    NodesOf(*tree.Upper(), nodes);
    NodesOf(*tree.Lower(), nodes);
}

void IdsOf(const THeap &heap, std::int32_t heapIndex, std::map<const TNode *, TNodeId> &ids)
{
    for (std::size_t t = 0; t < heap.Trees().size(); ++t) {
        std::vector<const TNode *> nodes;
        NodesOf(*heap.Trees()[t], nodes);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            ids[nodes[i]] = TNodeId{heapIndex, std::int32_t(t), std::int32_t(i)};
    }
}

// Every node of the heap as it is after the step, from where it was before.
// Only the nodes that were there before are alive now, so no address can
// stand for two of them.
std::map<TNodeId, TNodeId> Follow(const std::map<const TNode *, TNodeId> &before, const THeap &after)
{
    std::map<const TNode *, TNodeId> now;
    IdsOf(after, 0, now);
    std::map<TNodeId, TNodeId> moves;
    for (const auto &[node, id] : now) {
        if (const auto was = before.find(node); was != before.end())
            moves[was->second] = id;
    }
    return moves;
}

// The lines go with the nodes; the left edge of the heap on display stays,
// and the second heap's goes with the second heap.
TNodeMatch Matched(std::map<TNodeId, TNodeId> keys)
{
    TNodeMatch match;
    match.Keys = std::move(keys);
    match.Places = match.Keys;
    match.Places[TNodeId::HeapStart(0)] = TNodeId::HeapStart(0);
    return match;
}

std::optional<TNodeMatch> Swap(const TAreaRecord &from, const TAreaRecord &to, const TSwappedEvent &swap)
{
    if (from.Second || to.Second || swap.Tree < 0 || std::size_t(swap.Tree) >= from.Heap.Trees.size())
        return std::nullopt;
    const std::size_t size = from.Heap.Trees[std::size_t(swap.Tree)].Keys.size();
    if (swap.From < 0 || swap.To < 0 || std::size_t(swap.From) >= size || std::size_t(swap.To) >= size)
        return std::nullopt;
    THeapRecord expected = from.Heap;
    std::vector<std::int32_t> &keys = expected.Trees[std::size_t(swap.Tree)].Keys;
    std::swap(keys[std::size_t(swap.From)], keys[std::size_t(swap.To)]);
    if (expected != to.Heap)
        return std::nullopt;
    TNodeMatch match;
    for (std::size_t t = 0; t < from.Heap.Trees.size(); ++t) {
        for (std::size_t i = 0; i < from.Heap.Trees[t].Keys.size(); ++i) {
            const TNodeId id{0, std::int32_t(t), std::int32_t(i)};
            match.Keys[id] = id;
            match.Places[id] = id;
        }
    }
    const TNodeId child{0, swap.Tree, swap.From};
    const TNodeId parent{0, swap.Tree, swap.To};
    match.Keys[child] = parent;
    match.Keys[parent] = child;
    match.Places[TNodeId::HeapStart(0)] = TNodeId::HeapStart(0);
    return match;
}

} // namespace

std::optional<TNodeMatch> TNodeMatch::Of(const TAreaRecord &from, const TAreaRecord &to, const TStepEvent &event)
{
    if (const auto *swap = std::get_if<TSwappedEvent>(&event))
        return Swap(from, to, *swap);
    const bool merge = std::holds_alternative<TMergedEvent>(event);
    if (!merge && !std::holds_alternative<TLinkedEvent>(event) && !std::holds_alternative<TExtractedEvent>(event))
        return std::nullopt;
    // Only the second picture has no second heap, and only a merge starts
    // from one.
    if (to.Second || merge != from.Second.has_value())
        return std::nullopt;
    // The pictures of the heaps made here are never shown: the smallest
    // ratio costs least.
    const TPixelRatioScope ratio(1.0);
    const std::unique_ptr<THeap> heap = from.Heap.Rebuild();
    std::map<const TNode *, TNodeId> before;
    IdsOf(*heap, 0, before);
    if (merge) {
        const std::unique_ptr<THeap> second = from.Second->Rebuild();
        IdsOf(*second, 1, before);
        second->MergeInto(*heap);
    } else if (std::holds_alternative<TLinkedEvent>(event)) {
        if (!heap->LinkNext())
            return std::nullopt;
    } else {
        if (heap->Trees().empty())
            return std::nullopt;
        heap->ExtractMin();
    }
    if (THeapRecord::Of(*heap) != to.Heap)
        return std::nullopt;
    return Matched(Follow(before, *heap));
}
