#include "THeapRecord.h"

#include "Pow2.h"
#include "THeap.h"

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

// Makes the tree of 2^degree keys starting at first. Linking the recorded
// upper half first gives it the root again: its root key is never larger,
// and on equal keys the first argument wins.
std::unique_ptr<TBinomTree> Build(const std::int32_t *first, std::int32_t degree)
{
    if (degree == 0)
        return std::make_unique<TBinomTree>(*first);
    const std::int32_t half = Pow2(degree - 1);
    auto tree = std::make_unique<TBinomTree>(0);
    tree->Link(Build(first, degree - 1), Build(first + half, degree - 1));
    return tree;
}

} // namespace

THeapRecord THeapRecord::Of(const THeap &heap)
{
    THeapRecord record;
    record.Trees.reserve(heap.Trees().size());
    for (const auto &tree : heap.Trees()) {
        TTreeRecord treeRecord;
        treeRecord.Degree = tree->Degree();
        treeRecord.Keys.reserve(std::size_t(Pow2(tree->Degree())));
        AppendKeys(*tree, treeRecord.Keys);
        record.Trees.push_back(std::move(treeRecord));
    }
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
        trees.push_back(Build(tree.Keys.data(), tree.Degree));
    return std::make_unique<THeap>(std::move(trees));
}
