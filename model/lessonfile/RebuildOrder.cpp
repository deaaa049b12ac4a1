/*
 * Joins the stored key lists of the trees, last tree first, into one.
 */
#include "RebuildOrder.h"

std::vector<std::int32_t> RebuildOrder(const THeapRecord &heap)
{
    std::vector<std::int32_t> keys;
    for (auto tree = heap.Trees.rbegin(); tree != heap.Trees.rend(); ++tree)
        keys.insert(keys.end(), tree->Keys.begin(), tree->Keys.end());
    return keys;
}
