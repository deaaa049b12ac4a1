/*
 * Checks a binomial heap against the rules of its structure and its drawn size, and answers with a
 * text: empty when all holds, otherwise the first fault found. The heap check runs the tree check
 * on each root in turn, which gathers the keys into one shared multiset, and then compares the
 * totals with the keys expected. The picture check stands apart and compares only sizes, worked
 * out from the trees' degrees.
 */
#include "HeapInvariants.h"

#include "Pow2.h"
#include "Settings.h"
#include "THeap.h"

#include <algorithm>
#include <bit>

namespace {

std::string Text(const char *what, std::int64_t got, std::int64_t expected)
{
    return std::string(what) + ": got " + std::to_string(got) + ", expected " + std::to_string(expected);
}

// The width of a tree's picture in cells.
std::int32_t Cells(std::int32_t degree)
{
    return degree == 0 ? 1 : Pow2(degree - 1);
}

// Counts by walking the tree instead of trusting its degree. It follows both subtrees without
// looking for null, so CheckTree has to pass first.
std::int64_t CountNodes(const TBinomTree &tree)
{
    if (tree.Degree() == 0)
        return 1;
    return CountNodes(*tree.Upper()) + CountNodes(*tree.Lower());
}

} // namespace

// Keys are added only at the order-0 trees, so each node counts once although its root pointer is
// shared upwards. After a fault keys is incomplete.
std::string CheckTree(const TBinomTree &tree, std::multiset<std::int32_t> &keys)
{
    if (tree.Root() == nullptr)
        return "tree without a root";
    if (tree.Degree() == 0) {
        if (tree.Upper() || tree.Lower())
            return "order-0 tree with subtrees";
        keys.insert(tree.Root()->Key);
        return {};
    }
    if (!tree.Upper() || !tree.Lower())
        return "tree of order " + std::to_string(tree.Degree()) + " without both subtrees";
    if (tree.Upper()->Degree() != tree.Degree() - 1)
        return Text("Upper's degree", tree.Upper()->Degree(), tree.Degree() - 1);
    if (tree.Lower()->Degree() != tree.Degree() - 1)
        return Text("Lower's degree", tree.Lower()->Degree(), tree.Degree() - 1);
    if (tree.Root() != tree.Upper()->Root())
        return "Root is not the very node of Upper's root";
    // Equal keys are allowed. Upper needs no such comparison, as its root is this very node.
    if (tree.Root()->Key > tree.Lower()->Root()->Key)
        return Text("heap order: root key above Lower's root key", tree.Root()->Key, tree.Lower()->Root()->Key);
    if (std::string fault = CheckTree(*tree.Upper(), keys); !fault.empty())
        return fault;
    return CheckTree(*tree.Lower(), keys);
}

std::string CheckHeap(const THeap &heap, const std::multiset<std::int32_t> &expected, THeapState state)
{
    const bool consolidated = state == THeapState::Consolidated;
    // A merge brings at most one tree of a degree from each heap. While links are made a third can
    // join them: in 0 0 1 1 the first link makes three of order 1.
    const std::int32_t mostOfADegree = consolidated ? 1 : state == THeapState::Merged ? 2 : 3;
    std::multiset<std::int32_t> keys;
    std::int64_t nodes = 0;
    // Below every degree, so the first tree starts a run of one.
    std::int32_t previous = -1;
    std::int32_t sameInARow = 0;
    std::uint32_t bits = 0;
    for (const auto &tree : heap.Trees()) {
        if (!tree)
            return "empty slot in the root list";
        if (std::string fault = CheckTree(*tree, keys); !fault.empty())
            return fault;
        const std::int64_t size = CountNodes(*tree);
        if (size != (std::int64_t{1} << tree->Degree()))
            return Text("nodes in a tree", size, std::int64_t{1} << tree->Degree());
        nodes += size;
        if (tree->Degree() < previous)
            return Text("degree after a higher one", tree->Degree(), previous);
        sameInARow = tree->Degree() == previous ? sameInARow + 1 : 1;
        if (sameInARow > mostOfADegree)
            return Text("trees of one degree in a row", sameInARow, mostOfADegree);
        previous = tree->Degree();
        bits |= 1u << tree->Degree();
    }
    if (heap.Count != std::int64_t(expected.size()))
        return Text("Count", heap.Count, std::int64_t(expected.size()));
    if (nodes != heap.Count)
        return Text("sum of 2^degree", nodes, heap.Count);
    // With no degree twice, the degrees are the binary digits of Count: 35 is 100011, orders 0, 1
    // and 5.
    if (consolidated && bits != std::uint32_t(heap.Count))
        return Text("set bits of Count against the trees' degrees", bits, heap.Count);
    if (keys != expected)
        return "the trees hold other keys than the heap was given";
    return {};
}

std::string CheckPicture(const THeap &heap, std::int32_t heightBefore)
{
    // One cell more than the trees need: orders 0 1 5 give 1 + 1 + 1 + 16 = 19.
    std::int32_t cells = 1;
    std::int32_t height = CellSize;
    for (const auto &tree : heap.Trees()) {
        cells += Cells(tree->Degree());
        height = std::max(height, (tree->Degree() + 1) * CellSize);
        if (tree->Picture.Width() != Cells(tree->Degree()) * CellSize)
            return Text("tree picture width", tree->Picture.Width(), Cells(tree->Degree()) * CellSize);
    }
    if (heap.Picture.Width() != cells * CellSize)
        return Text("heap picture width", heap.Picture.Width(), cells * CellSize);
    // The height may stay at its earlier value when the trees get lower.
    if (heap.Picture.Height() != std::max(height, heightBefore))
        return Text("heap picture height", heap.Picture.Height(), std::max(height, heightBefore));
    return {};
}
