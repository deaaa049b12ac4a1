#pragma once

// Heaps with known keys for the heap tests: trees built from explicit keys,
// heaps laid out from such trees, and the root list as readable text.

#include "Pow2.h"
#include "TBinomTree.h"
#include "THeap.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace HeapFixture {

using Tree = std::unique_ptr<TBinomTree>;

inline Tree Leaf(std::int32_t key)
{
    return std::make_unique<TBinomTree>(key);
}

// The record's own key must never show, so it is one no test uses as a key.
inline Tree Linked(Tree A, Tree B)
{
    Tree tree = Leaf(-1);
    tree->Link(std::move(A), std::move(B));
    return tree;
}

// A tree of order k from 2^k keys: the first half makes the first argument
// of the link, the second half the second, so "9 41 15 77" is 9 over 41
// linked with 15 over 77, and the smaller of the halves' roots is on top.
inline Tree Built(const QList<int> &keys)
{
    Q_ASSERT(!keys.isEmpty() && (keys.size() & (keys.size() - 1)) == 0);
    if (keys.size() == 1)
        return Leaf(keys.front());
    const qsizetype half = keys.size() / 2;
    return Linked(Built(keys.first(half)), Built(keys.sliced(half)));
}

// A tree of the given order whose keys are first, first + 1, ...: its root
// key is first.
inline Tree Ascending(std::int32_t order, std::int32_t first)
{
    QList<int> keys;
    for (std::int32_t i = 0; i < Pow2(order); ++i)
        keys.append(first + i);
    return Built(keys);
}

// A heap whose root list is exactly the given trees, in the given order
// (which must be sorted by degree), and whose Count is their size.
inline std::unique_ptr<THeap> HeapOf(std::vector<Tree> trees)
{
    auto heap = std::make_unique<THeap>(0);
    for (auto &tree : trees) {
        heap->Count += Pow2(tree->Degree());
        std::int32_t pos = std::int32_t(heap->Trees().size()) - 1;
        heap->PlaceByDegree(std::move(tree), pos);
    }
    return heap;
}

inline std::unique_ptr<THeap> HeapOfKeys(const QList<QList<int>> &treeKeys)
{
    std::vector<Tree> trees;
    for (const QList<int> &keys : treeKeys)
        trees.push_back(Built(keys));
    return HeapOf(std::move(trees));
}

// Trees of the given orders, keys ascending from first across the whole heap.
inline std::unique_ptr<THeap> HeapOfOrders(const QList<int> &orders, std::int32_t first)
{
    std::vector<Tree> trees;
    for (const int order : orders) {
        trees.push_back(Ascending(order, first));
        first += Pow2(order);
    }
    return HeapOf(std::move(trees));
}

// The root list as "order/root key" words, e.g. "0/42 1/17 2/12".
inline QString RootList(const THeap &heap)
{
    QStringList words;
    for (const auto &tree : heap.Trees())
        words.append(QStringLiteral("%1/%2").arg(tree->Degree()).arg(tree->Root()->Key));
    return words.join(QLatin1Char(' '));
}

inline QString Orders(const THeap &heap)
{
    QStringList words;
    for (const auto &tree : heap.Trees())
        words.append(QString::number(tree->Degree()));
    return words.join(QLatin1Char(' '));
}

inline QSize SizeOf(const TBitmap &picture)
{
    return QSize(picture.Width(), picture.Height());
}

} // namespace HeapFixture
