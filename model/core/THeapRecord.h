#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TBinomTree;
class THeap;

// A small, exact record of a root list from which the very same trees, and
// so the very same pictures, can be made again: each tree is its order and
// its keys in the order of the linking recursion (the root-holding half
// first, then the half hung under it).
//
// A key's index in Keys names its node: 0 is the root, and in a tree of
// order k the first 2^(k-1) indices are the Upper half and the rest the
// Lower half, whose root, 2^(k-1), hangs under the tree's root. So the
// parent of node i > 0 is i with its lowest set bit cleared, and a node's
// depth is the number of its set bits.
struct TTreeRecord {
    std::int32_t Degree = 0;
    std::vector<std::int32_t> Keys;

    bool operator==(const TTreeRecord &) const = default;

    static TTreeRecord Of(const TBinomTree &tree);

    // The parent of node i > 0: i & (i - 1).
    static std::int32_t Parent(std::int32_t node) { return node & (node - 1); }
    // How many edges lie between node i and the root.
    static std::int32_t Depth(std::int32_t node);

    // The tree of these keys in these places, not yet part of a heap. Each
    // half goes where the record puts it (TBinomTree::LinkOrdered), so the
    // tree keeps its shape even where heap order is broken for a moment.
    std::unique_ptr<TBinomTree> Build() const;
};

struct THeapRecord {
    std::vector<TTreeRecord> Trees;

    bool operator==(const THeapRecord &) const = default;

    static THeapRecord Of(const THeap &heap);

    // The number of elements: the sum of the trees' sizes.
    std::int32_t Count() const;
    std::vector<std::int32_t> Orders() const;
    std::vector<std::int32_t> RootKeys() const;

    // A heap of the recorded trees, not yet rendered. Its pictures are drawn
    // at the device pixel ratio in force. Each tree is made by
    // TTreeRecord::Build, so a record taken while a decreased key has not
    // yet risen gives back the very picture shown then.
    std::unique_ptr<THeap> Rebuild() const;
};
