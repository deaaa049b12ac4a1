#pragma once

#include <cstdint>
#include <set>
#include <string>

class TBinomTree;
class THeap;

// Checks shared by the randomized model test and the fuzzers. Each returns an
// empty text when everything holds, or a description of the first fault.

// A binomial tree: Root is Upper's root, Upper and Lower both of order k-1,
// the root key not larger than Lower's, and 2^k nodes; its keys are added to
// keys.
std::string CheckTree(const TBinomTree &tree, std::multiset<std::int32_t> &keys);

// Where in its life a heap's root list is checked.
enum class THeapState {
    // After construction or Consolidate: degrees strictly increase, one tree
    // per set bit of Count.
    Consolidated,
    // After MergeInto or ExtractMin: sorted by degree, at most two trees of a degree.
    Merged,
    // Between two links of Consolidate: sorted by degree; a link can leave
    // three trees of a degree in a row.
    Linking,
};

// A heap against the multiset of keys it must hold: every tree sound, the
// root list as its state requires, Count equal to the number of keys and to
// the sum of 2^degree.
std::string CheckHeap(const THeap &heap, const std::multiset<std::int32_t> &expected, THeapState state);

// After Render: the picture is one cell wider than the trees and exactly as
// high as the highest tree or as it was before, whichever is more.
std::string CheckPicture(const THeap &heap, std::int32_t heightBefore);
