#include "TLazyHeap.h"

#include "KeyText.h"
#include "Pow2.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

TLazyHeap::TTree TLazyHeap::Build(const std::int32_t *keys, std::int32_t firstId, std::int32_t order)
{
    // The record's first half holds the root and the second hangs under it
    // as its child of the highest order, after the children the first half
    // already has.
    if (order == 0)
        return TTree{*keys, firstId, {}};
    TTree tree = Build(keys, firstId, order - 1);
    const std::int32_t half = Pow2(order - 1);
    tree.Children.push_back(Build(keys + half, firstId + half, order - 1));
    return tree;
}

void TLazyHeap::Append(const THeapRecord &record, std::int32_t firstId)
{
    for (const TTreeRecord &tree : record.Trees) {
        roots_.push_back(Build(tree.Keys.data(), firstId, tree.Degree));
        firstId += std::int32_t(tree.Keys.size());
    }
}

std::int32_t TLazyHeap::Create(const THeapRecord &heap, std::int32_t firstId)
{
    roots_.clear();
    Append(heap, firstId);
    count_ = heap.Count();
    return count_;
}

std::int32_t TLazyHeap::Unite(const THeapRecord &second, std::int32_t firstId)
{
    Append(second, firstId);
    count_ += second.Count();
    return std::int32_t(second.Trees.size());
}

std::int32_t TLazyHeap::ExtractMin()
{
    if (roots_.empty())
        return 0;
    // Taken before the root is removed, because the search looks at that root too.
    const std::int32_t searched = Trees();
    std::size_t m = 0;
    for (std::size_t j = 1; j < roots_.size(); ++j) {
        if (roots_[j].Key < roots_[m].Key)
            m = j;
    }
    // The children have to be moved out first, since erase destroys the root that owns them.
    std::vector<TTree> children = std::move(roots_[m].Children);
    roots_.erase(roots_.begin() + std::ptrdiff_t(m));
    const std::int32_t returned = std::int32_t(children.size());
    for (TTree &child : children)
        roots_.push_back(std::move(child));
    count_ -= 1;
    // With roots 5, 3 and 7, where only 3 has a child, 8, the search costs 3, the returned child 1
    // and the link of 5 with 7 another 1: 5 in all.
    return searched + returned + Consolidate();
}

std::int32_t TLazyHeap::Consolidate()
{
    std::int32_t links = 0;
    std::vector<std::optional<TTree>> byOrder;
    for (TTree &root : roots_) {
        TTree tree = std::move(root);
        std::size_t order = tree.Children.size();
        // Works like a carry in binary addition. Trees of orders 0, 0 and 1 in the list make two
        // links: the first two become one of order 1, which the third finds in its place and joins
        // to make order 2.
        while (order < byOrder.size() && byOrder[order]) {
            TTree earlier = std::move(*byOrder[order]);
            byOrder[order].reset();
            if (earlier.Key < tree.Key)
                std::swap(earlier, tree);
            // Both trees have the same number of children here, so the new child's order equals
            // its index, as Build also arranges it.
            tree.Children.push_back(std::move(earlier));
            ++links;
            ++order;
        }
        // A first tree of order 3 meets an empty array, so this may add several empty places at
        // once.
        if (order >= byOrder.size())
            byOrder.resize(order + 1);
        byOrder[order] = std::move(tree);
    }
    roots_.clear();
    for (std::optional<TTree> &tree : byOrder) {
        if (tree)
            roots_.push_back(std::move(*tree));
    }
    return links;
}

bool TLazyHeap::PathTo(const TTree &tree, std::int32_t key, std::int32_t id, std::vector<std::size_t> &path)
{
    if (tree.Key == key && (id < 0 || tree.Id == id))
        return true;
    for (std::size_t c = 0; c < tree.Children.size(); ++c) {
        path.push_back(c);
        if (PathTo(tree.Children[c], key, id, path))
            return true;
        path.pop_back();
    }
    return false;
}

bool TLazyHeap::Find(std::int32_t key, std::int32_t id, std::size_t &root, std::vector<std::size_t> &path) const
{
    for (root = 0; root < roots_.size(); ++root) {
        path.clear();
        if (PathTo(roots_[root], key, id, path))
            return true;
    }
    return false;
}

std::int32_t TLazyHeap::Rise(TTree &root, const std::vector<std::size_t> &path, std::int32_t newKey)
{
    // The nodes from the root down to the one that changes.
    std::vector<TTree *> line{&root};
    for (const std::size_t c : path)
        line.push_back(&line.back()->Children[c]);
    line.back()->Key = newKey;
    std::int32_t swaps = 0;
    // The element rises, not only its key: its id goes up with it.
    for (std::size_t i = line.size() - 1; i > 0 && line[i]->Key < line[i - 1]->Key; --i) {
        std::swap(line[i]->Key, line[i - 1]->Key);
        std::swap(line[i]->Id, line[i - 1]->Id);
        ++swaps;
    }
    return swaps;
}

std::int32_t TLazyHeap::DecreaseKey(std::int32_t oldKey, std::int32_t newKey)
{
    std::int32_t swaps = 0;
    DecreaseElement(-1, oldKey, newKey, swaps);
    return swaps;
}

bool TLazyHeap::DecreaseElement(std::int32_t id, std::int32_t oldKey, std::int32_t newKey, std::int32_t &swaps)
{
    swaps = 0;
    std::size_t root = 0;
    std::vector<std::size_t> path;
    if (!Find(oldKey, id, root, path))
        return false;
    if (newKey < oldKey)
        swaps = Rise(roots_[root], path, newKey);
    return true;
}

std::int32_t TLazyHeap::Delete(std::int32_t key)
{
    std::int32_t cost = 0;
    DeleteElement(-1, key, cost);
    return cost;
}

bool TLazyHeap::DeleteElement(std::int32_t id, std::int32_t key, std::int32_t &cost)
{
    cost = 0;
    std::size_t root = 0;
    std::vector<std::size_t> path;
    if (key == MinusInfinity || !Find(key, id, root, path))
        return false;
    cost = Rise(roots_[root], path, MinusInfinity);
    cost += ExtractMin();
    return true;
}

std::vector<std::int32_t> TLazyHeap::Orders() const
{
    std::vector<std::int32_t> orders;
    for (const TTree &tree : roots_)
        orders.push_back(std::int32_t(tree.Children.size()));
    return orders;
}

std::vector<std::int32_t> TLazyHeap::RootKeys() const
{
    std::vector<std::int32_t> keys;
    for (const TTree &tree : roots_)
        keys.push_back(tree.Key);
    return keys;
}

void TLazyHeap::AppendKeys(const TTree &tree, std::vector<std::int32_t> &keys)
{
    keys.push_back(tree.Key);
    for (const TTree &child : tree.Children)
        AppendKeys(child, keys);
}

std::vector<std::int32_t> TLazyHeap::Keys() const
{
    std::vector<std::int32_t> keys;
    for (const TTree &tree : roots_)
        AppendKeys(tree, keys);
    std::sort(keys.begin(), keys.end());
    return keys;
}
