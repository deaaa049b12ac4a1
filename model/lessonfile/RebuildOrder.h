#pragma once

#include "THeapRecord.h"

#include <cstdint>
#include <vector>

// The keys of a heap in an order that THeap::FromKeys (adding them one by
// one) turns back into exactly the recorded heap, tree by tree and node by
// node, whatever shapes its trees have, so that a lesson file can give any
// heap as "create k1 ... kn". Precondition: the orders strictly increase
// along the root list, as after every command.
//
// The order is the trees from the highest order down, and within a tree the
// keys of its Upper half (which holds the root) first, then those of its
// Lower half, each half in this order again: the record's own order of a
// tree's keys. A tree's keys never meet the larger trees added before them,
// whose orders are higher than any tree they form until they are complete.
// While the Upper half's keys are added they form exactly the Upper tree;
// the Lower half's keys then form trees of smaller orders beside it, which
// meet it only once the Lower tree is complete. That last link is made
// between the tree just formed, which Consolidate keeps at the earlier
// place, and the Upper tree, at the later place, which wins a tie: so the
// Upper tree keeps the root also on equal keys. (Adding the Lower half first
// would hand such a tie to the Lower tree.) A tree of order 1 is the one
// exception, as a single key merged in stands after the tree it meets and
// wins a tie; but its two keys are then equal and the record the same.
std::vector<std::int32_t> RebuildOrder(const THeapRecord &heap);
