#pragma once

#include "THeapRecord.h"

#include <cstdint>
#include <vector>

// A lazy binomial heap on keys and tree shapes alone, never drawn, which
// the cost view runs beside the binomial heap on display. Its trees are
// binomial trees in heap order, as the other heap's, but a union only joins
// the two root lists, so trees of one order may stand side by side in any
// number; Extract minimum then links them all at once. Each operation
// returns its actual cost in the cost view's unit (see TCostTexts), and Φ
// is Trees(). It starts empty.
class TLazyHeap {
public:
    // Replaces the heap by the recorded trees, in their order, as Create heap
    // replaces the heap on display, and costs what creating it costs there:
    // one per element (see TEagerCounter), the roots placed and the links
    // the trees are made of.
    std::int32_t Create(const THeapRecord &heap);

    // Puts the second heap's trees after this heap's, in their order, and
    // links nothing: one per root joined.
    std::int32_t Unite(const THeapRecord &second);

    // Looks at every root for the smallest key (the first such root goes),
    // returns its children to the end of the list, then consolidates the
    // whole list in one pass, as the textbook's Fibonacci heap does: each
    // tree in list order goes into an array indexed by order, and while its
    // place is taken it is linked with the tree there (on equal keys the
    // later tree in the list gives the root, as in THeap) and moves up one
    // order. The root list is then the array's trees in increasing order.
    // Costs one per root the search looks at, one per child returned and one
    // per link. The consolidation's own walk through the list is not counted
    // again: it meets the roots the search has just looked at and the
    // children just counted, and a search that put each root in the array as
    // it went would make it in the same pass, looking at each root once. An
    // empty heap is left alone at no cost.
    // With Φ one per tree, each link is paid for by the tree it removes, but
    // the search is not: from r roots, returning c children, the amortised
    // cost is r + 2c - 1, so a long list left by unions shows in the
    // amortised cost of the extraction after them as well as in its actual
    // cost. The eager heap, which links at every union, never has more
    // roots to search than the count has 1s in binary.
    std::int32_t ExtractMin();

    // Decrease key on the lazy heap: the first node holding oldKey (the
    // trees in list order, each root before its children, the children in
    // order) takes newKey, which then changes places with its parent's key
    // while it is smaller, as on the eager heap; the tree shapes stay, and
    // so does Φ. Costs one per swap; a key not in the heap, or a newKey not
    // below oldKey, changes nothing at no cost.
    std::int32_t DecreaseKey(std::int32_t oldKey, std::int32_t newKey);

    // Delete node: the first node holding the key is decreased to
    // MinusInfinity, which rises to its root, and ExtractMin removes it.
    // Costs the swaps and the extraction; a key not in the heap changes
    // nothing at no cost.
    std::int32_t Delete(std::int32_t key);

    // Φ: the number of trees in the root list.
    std::int32_t Trees() const { return std::int32_t(roots_.size()); }
    std::int32_t Count() const { return count_; }
    // The roots' orders and keys, in list order.
    std::vector<std::int32_t> Orders() const;
    std::vector<std::int32_t> RootKeys() const;
    // Every key of the heap, in increasing order.
    std::vector<std::int32_t> Keys() const;

private:
    // A binomial tree: a root of order k has k children, of orders 0 to
    // k - 1 in that order, and no child's key is below its parent's.
    struct TTree {
        std::int32_t Key = 0;
        std::vector<TTree> Children;
    };

    static TTree Build(const std::int32_t *keys, std::int32_t order);
    static void AppendKeys(const TTree &tree, std::vector<std::int32_t> &keys);
    // The child indices from a root down to the first node of the key, in
    // the order DecreaseKey searches; false if the tree holds no such key.
    static bool PathTo(const TTree &tree, std::int32_t key, std::vector<std::size_t> &path);
    // Returns the number of links made.
    std::int32_t Consolidate();

    std::vector<TTree> roots_;
    std::int32_t count_ = 0;
};
