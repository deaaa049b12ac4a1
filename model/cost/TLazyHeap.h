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
// is Phi(), two units for each tree. It starts empty.
//
// Every element carries an id, given as it comes in (Create, Unite) in the
// order of its record's keys, so that the element a decrease or a delete
// picks on the heap on display can be found here, where it may stand in
// another place; a decrease moves the ids up with their keys.
class TLazyHeap {
public:
    // Replaces the heap by the recorded trees, in their order, as Create heap
    // replaces the heap on display, and costs what creating it costs there:
    // one per element (see TEagerCounter), the roots placed and the links
    // the trees are made of.
    // The elements get the ids firstId, firstId + 1, ... in the order of
    // the record's trees and of each tree's keys.
    std::int32_t Create(const THeapRecord &heap, std::int32_t firstId = 0);

    // Puts the second heap's trees after this heap's, in their order, and
    // links nothing: one per root joined. Ids as for Create.
    std::int32_t Unite(const THeapRecord &second, std::int32_t firstId = 0);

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
    // From r roots, returning c children, to t trees, the links are
    // r - 1 + c - t and the actual cost 2r + 2c - 1 - t. With Φ at two per
    // tree each of the r roots pays for being looked at and for its link or
    // its place, so the amortised cost is 2c - 1 + t whatever r is: with n
    // elements before, c <= log2 n and t <= log2 n, at most 3 log2 n. With
    // one per tree the search would stay unpaid, and a long list left by
    // unions would show in the amortised cost as well as in the actual one.
    std::int32_t ExtractMin();

    // Decrease key on the lazy heap: the first node holding oldKey (the
    // trees in list order, each root before its children, the children in
    // order) takes newKey, which then changes places with its parent's key
    // while it is smaller, as on the eager heap; the tree shapes stay, and
    // so does Φ. Costs one per swap; a key not in the heap, or a newKey not
    // below oldKey, changes nothing at no cost.
    std::int32_t DecreaseKey(std::int32_t oldKey, std::int32_t newKey);
    // The same for the element of the given id, which holds oldKey; false
    // when no such element holds it, and nothing changes then.
    bool DecreaseElement(std::int32_t id, std::int32_t oldKey, std::int32_t newKey, std::int32_t &swaps);

    // Delete node: the first node holding the key is decreased to
    // MinusInfinity, which rises to its root, and ExtractMin removes it.
    // Costs the swaps and the extraction; a key not in the heap changes
    // nothing at no cost.
    std::int32_t Delete(std::int32_t key);
    // The same for the element of the given id, which holds key; false when
    // no such element holds it, and nothing changes then.
    bool DeleteElement(std::int32_t id, std::int32_t key, std::int32_t &cost);

    // The number of trees in the root list, and Φ, PhiPerTree for each: the
    // least that pays for every root a search looks at and then links or
    // keeps, so that an Add costs 3 amortised and an Extract minimum no more
    // than 3 log2 n (see ExtractMin).
    static constexpr std::int32_t PhiPerTree = 2;
    std::int32_t Trees() const { return std::int32_t(roots_.size()); }
    std::int32_t Phi() const { return PhiPerTree * Trees(); }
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
        std::int32_t Id = 0;
        std::vector<TTree> Children;
    };

    // The tree of 2^order keys from keys, whose ids start at firstId.
    static TTree Build(const std::int32_t *keys, std::int32_t firstId, std::int32_t order);
    void Append(const THeapRecord &record, std::int32_t firstId);
    // Sets the key of the node at the end of the path from the root and
    // lets it rise while it is smaller than its parent's; returns the swaps.
    static std::int32_t Rise(TTree &root, const std::vector<std::size_t> &path, std::int32_t newKey);
    // Finds the first node, in the order DecreaseKey searches, that holds
    // the key and, unless id is below 0, has that id.
    bool Find(std::int32_t key, std::int32_t id, std::size_t &root, std::vector<std::size_t> &path) const;
    static void AppendKeys(const TTree &tree, std::vector<std::int32_t> &keys);
    // The child indices from a root down to the first node of the key, in
    // the order DecreaseKey searches; false if the tree holds no such key.
    static bool PathTo(const TTree &tree, std::int32_t key, std::int32_t id, std::vector<std::size_t> &path);
    // Returns the number of links made.
    std::int32_t Consolidate();

    std::vector<TTree> roots_;
    std::int32_t count_ = 0;
};
