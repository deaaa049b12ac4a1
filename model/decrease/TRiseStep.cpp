/*
 * Works out the next step of a rise without changing the heap: it compares the rising key with its
 * parent's in a flat record of the tree.
 */
#include "TRiseStep.h"

#include "THeap.h"
#include "THeapRecord.h"

#include <cstddef>

std::optional<TStepEvent> NextRiseStep(const THeap &heap)
{
    const std::optional<TRisingNode> rising = heap.Rising();
    if (!rising)
        return std::nullopt;
    const TTreeRecord tree = TTreeRecord::Of(*heap.Trees()[std::size_t(rising->Tree)]);
    const std::int32_t node = rising->Node;
    if (node > 0) {
        const std::int32_t parent = TTreeRecord::Parent(node);
        const std::int32_t parentKey = tree.Keys[std::size_t(parent)];
        // An equal key does not swap but settles. The count includes the swap to come.
        if (rising->Key < parentKey)
            return TSwappedEvent{rising->Key, parentKey, rising->Tree, tree.Degree, node, parent, rising->Swaps + 1};
    }
    TSettledEvent settled;
    settled.Key = rising->Key;
    settled.Tree = rising->Tree;
    settled.Order = tree.Degree;
    settled.Node = node;
    settled.AtRoot = node == 0;
    // The 0 at a root is only a filler, as 0 is also a real key; AtRoot tells them apart.
    settled.ParentKey = node == 0 ? 0 : tree.Keys[std::size_t(TTreeRecord::Parent(node))];
    settled.Swaps = rising->Swaps;
    return settled;
}
