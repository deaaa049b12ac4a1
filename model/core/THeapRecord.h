#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class THeap;

// A small, exact record of a root list from which the very same trees, and
// so the very same pictures, can be made again: each tree is its order and
// its keys in the order of the linking recursion (the root-holding half
// first, then the half hung under it).
struct TTreeRecord {
    std::int32_t Degree = 0;
    std::vector<std::int32_t> Keys;

    bool operator==(const TTreeRecord &) const = default;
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
    // at the device pixel ratio in force.
    std::unique_ptr<THeap> Rebuild() const;
};
