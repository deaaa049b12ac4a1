#pragma once

#include "THeapRecord.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// One place of a key in a heap, for choosing the node a decrease key or a
// delete works on, named as TKeySetEvent names nodes.
struct TNodePlace {
    std::int32_t Tree = 0;
    std::int32_t Order = 0;
    std::int32_t Node = 0;
    std::int32_t Key = 0;
    // Where it is, in a few words that tell it from the key's other places:
    // "the root of the tree of order 3", "in the tree of order 3, under 12",
    // "alone in the tree of order 0"; two places under one parent add
    // "the first from the left", "the second from the left", ...
    QString Description;

    bool operator==(const TNodePlace &) const = default;
};

// Every place of the key, in list order: the trees in root-list order, and
// within a tree its record order (the root first).
std::vector<TNodePlace> PlacesOf(const THeapRecord &heap, std::int32_t key);

// The first of them, the one a lesson file's "decrease" and "delete" lines
// take; none when the key is not in the heap.
std::optional<TNodePlace> FirstPlaceOf(const THeapRecord &heap, std::int32_t key);
