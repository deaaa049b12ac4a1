#include "TAreaDescription.h"

#include "KeyText.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace TAreaDescription {

namespace {

QString Tree(const TTreeRecord &tree)
{
    std::vector<std::int32_t> keys = tree.Keys;
    std::sort(keys.begin(), keys.end());
    QStringList words;
    for (const std::int32_t key : keys)
        words.append(SpokenKey(key));
    // The root is the record's first key. It is also the smallest, except
    // for the moment of a decrease key before its key has risen, when the
    // root is still the old one.
    const QString root = tree.Keys.empty() ? QStringLiteral("none") : SpokenKey(tree.Keys.front());
    return QStringLiteral("order %1, root %2, %3 %4")
        .arg(tree.Degree)
        .arg(root, keys.size() == 1 ? QStringLiteral("key") : QStringLiteral("keys"), words.join(QLatin1Char(' ')));
}

} // namespace

QString NoHeap()
{
    return QStringLiteral("No heap yet.");
}

QString DescribeHeap(const THeapRecord &heap)
{
    const std::int32_t count = heap.Count();
    if (heap.Trees.empty())
        return QStringLiteral("Empty heap, no trees.");
    QStringList trees;
    for (const TTreeRecord &tree : heap.Trees)
        trees.append(Tree(tree));
    return QStringLiteral("%1, %2: %3.")
        .arg(heap.Trees.size() == 1 ? QStringLiteral("1 tree") : QStringLiteral("%1 trees").arg(heap.Trees.size()),
             count == 1 ? QStringLiteral("1 element") : QStringLiteral("%1 elements").arg(count),
             trees.join(QStringLiteral("; ")));
}

QString DescribeArea(const TAreaRecord &area)
{
    const QString heap = DescribeHeap(area.Heap);
    if (!area.Second)
        return heap;
    return QStringLiteral("Heap: %1 To its right, the second heap: %2").arg(heap, DescribeHeap(*area.Second));
}

} // namespace TAreaDescription
