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

// A heap against the multiset of keys it must hold: every tree sound, the
// list sorted by degree (strictly increasing when consolidated, one tree per
// set bit of Count), Count equal to the number of keys and to the sum of
// 2^degree.
std::string CheckHeap(const THeap &heap, const std::multiset<std::int32_t> &expected, bool consolidated);

// After Render: the picture is one cell wider than the trees and exactly as
// high as the highest tree or as it was before, whichever is more.
std::string CheckPicture(const THeap &heap, std::int32_t heightBefore);
