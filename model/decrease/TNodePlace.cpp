/*
 * Finds the nodes that hold a key and describes where each stands. PlacesOf makes two passes: the
 * first collects the nodes with the phrase from Where, the second adds a rank to those that share
 * a parent and would read the same. FirstPlaceOf takes the front of that list, so its description
 * carries the rank too.
 */
#include "TNodePlace.h"

#include "KeyText.h"
#include "TNodeCircles.h"

#include <QStringList>

#include <algorithm>
#include <cstddef>

namespace {

QString Ordinal(std::size_t n)
{
    // A node has at most five children in a heap of at most 35 elements.
    static const QStringList words{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                                   QStringLiteral("fourth"), QStringLiteral("fifth")};
    // n counts from 0, so 0 gives "first"; past the list, 5 gives "6th" instead of reading out of
    // range.
    return n < std::size_t(words.size()) ? words[qsizetype(n)] : QStringLiteral("%1th").arg(n + 1);
}

QString Where(const TTreeRecord &tree, std::int32_t node)
{
    // Tested before the root case, since the only node of such a tree is also node 0.
    if (tree.Degree == 0)
        return QStringLiteral("alone in the tree of order 0");
    if (node == 0)
        return QStringLiteral("the root of the tree of order %1").arg(tree.Degree);
    return QStringLiteral("in the tree of order %1, under %2")
        .arg(tree.Degree)
        .arg(KeyText(tree.Keys[std::size_t(TTreeRecord::Parent(node))]));
}

} // namespace

std::vector<TNodePlace> PlacesOf(const THeapRecord &heap, std::int32_t key)
{
    std::vector<TNodePlace> places;
    for (std::size_t t = 0; t < heap.Trees.size(); ++t) {
        const TTreeRecord &tree = heap.Trees[t];
        for (std::size_t i = 0; i < tree.Keys.size(); ++i) {
            if (tree.Keys[i] == key)
                places.push_back(TNodePlace{std::int32_t(t), tree.Degree, std::int32_t(i), key,
                                            Where(tree, std::int32_t(i))});
        }
    }
    // Equal keys under one parent read alike; they are told apart from the
    // left, as the picture shows them.
    for (std::size_t i = 0; i < places.size(); ++i) {
        std::vector<std::size_t> alike;
        // The list takes in place i itself unless it is a root, so fewer than two entries means
        // that no sibling shares the key.
        for (std::size_t j = 0; j < places.size(); ++j) {
            if (places[j].Tree == places[i].Tree && places[j].Node != 0
                && TTreeRecord::Parent(places[j].Node) == TTreeRecord::Parent(places[i].Node))
                alike.push_back(j);
        }
        if (places[i].Node == 0 || alike.size() < 2)
            continue;
        // The places come in record order, but the words promise an order from the left, so
        // siblings are sorted by their column in the picture.
        std::sort(alike.begin(), alike.end(), [&](std::size_t a, std::size_t b) {
            return NodeCell(places[a].Order, places[a].Node).x() < NodeCell(places[b].Order, places[b].Node).x();
        });
        // Place i is in the list here, so find succeeds; if the sorted list is 4, 2, place 2 has
        // rank 1 and reads "second".
        const auto rank = std::find(alike.begin(), alike.end(), i) - alike.begin();
        places[i].Description += QStringLiteral(", the %1 from the left").arg(Ordinal(std::size_t(rank)));
    }
    return places;
}

std::optional<TNodePlace> FirstPlaceOf(const THeapRecord &heap, std::int32_t key)
{
    std::vector<TNodePlace> places = PlacesOf(heap, key);
    if (places.empty())
        return std::nullopt;
    return places.front();
}
