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
// within a tree its record order (the root first). Record order is not the
// order the picture shows: for what a user or a lesson counts, take
// PicturePlacesOf.
std::vector<TNodePlace> PlacesOf(const THeapRecord &heap, std::int32_t key);

// Every place of the key in the order the picture shows them, the one order
// in which places are counted for the user: tree by tree from the left (the
// root list's order), and within a tree row by row from the top down, each
// row from left to right. A lesson's "decrease 8 at 2" and "delete 8 at 2"
// take the second of them, and the node dialog lists and numbers them so,
// so that the number a teacher sees is the number the file names.
std::vector<TNodePlace> PicturePlacesOf(const THeapRecord &heap, std::int32_t key);

// The place-th of PicturePlacesOf (from 1); none when the heap holds fewer
// places of the key, or place is below 1.
std::optional<TNodePlace> PlaceOf(const THeapRecord &heap, std::int32_t key, std::int32_t place);

// PlaceOf(heap, key, 1): the place a lesson line without "at" takes; none
// when the key is not in the heap.
std::optional<TNodePlace> FirstPlaceOf(const THeapRecord &heap, std::int32_t key);

// Which place of its key, from 1 and in picture order, the node (Tree, Node)
// is; 0 when it is no node of the heap. The heap is as it was before the
// node's key changed.
std::int32_t PictureNumberOf(const THeapRecord &heap, std::int32_t tree, std::int32_t node);
