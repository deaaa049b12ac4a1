#include "THeapRecord.h"

#include "Pow2.h"
#include "THeap.h"

#include <bit>
#include <cstddef>

namespace {

void AppendKeys(const TBinomTree &tree, std::vector<std::int32_t> &keys)
{
    if (tree.Degree() == 0) {
        keys.push_back(tree.Root()->Key);
        return;
    }
    AppendKeys(*tree.Upper(), keys);
    AppendKeys(*tree.Lower(), keys);
}

// Makes the tree of 2^degree keys starting at first, the recorded upper
// half as Upper. For a heap-ordered record this is what Link would choose,
// as the upper half's root key is never larger and on equal keys the first
// argument wins; for a record whose order is broken it still is the tree
// recorded.
std::unique_ptr<TBinomTree> BuildTree(const std::int32_t *first, std::int32_t degree)
{
    if (degree == 0)
        return std::make_unique<TBinomTree>(*first);
    const std::int32_t half = Pow2(degree - 1);
    auto tree = std::make_unique<TBinomTree>(0);
    tree->LinkOrdered(BuildTree(first, degree - 1), BuildTree(first + half, degree - 1));
    return tree;
}

} // namespace

std::int32_t TTreeRecord::Depth(std::int32_t node)
{
    return std::popcount(std::uint32_t(node));
}

std::unique_ptr<TBinomTree> TTreeRecord::Build() const
{
    return BuildTree(Keys.data(), Degree);
}

TTreeRecord TTreeRecord::Of(const TBinomTree &tree)
{
    TTreeRecord record;
    record.Degree = tree.Degree();
    record.Keys.reserve(std::size_t(Pow2(tree.Degree())));
    AppendKeys(tree, record.Keys);
    return record;
}

THeapRecord THeapRecord::Of(const THeap &heap)
{
    THeapRecord record;
    record.Trees.reserve(heap.Trees().size());
    for (const auto &tree : heap.Trees())
        record.Trees.push_back(TTreeRecord::Of(*tree));
    return record;
}

std::int32_t THeapRecord::Count() const
{
    std::int32_t count = 0;
    for (const TTreeRecord &tree : Trees)
        count += std::int32_t(tree.Keys.size());
    return count;
}

std::vector<std::int32_t> THeapRecord::Orders() const
{
    std::vector<std::int32_t> orders;
    for (const TTreeRecord &tree : Trees)
        orders.push_back(tree.Degree);
    return orders;
}

std::vector<std::int32_t> THeapRecord::RootKeys() const
{
    std::vector<std::int32_t> roots;
    for (const TTreeRecord &tree : Trees)
        roots.push_back(tree.Keys.front());
    return roots;
}

std::unique_ptr<THeap> THeapRecord::Rebuild() const
{
    THeap::TTreeList trees;
    for (const TTreeRecord &tree : Trees)
        trees.push_back(tree.Build());
    return std::make_unique<THeap>(std::move(trees));
}
