#include "TNodePlace.h"

#include "KeyText.h"
#include "TNodeCircles.h"
#include "TreeCells.h"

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

std::vector<TNodePlace> PicturePlacesOf(const THeapRecord &heap, std::int32_t key)
{
    std::vector<TNodePlace> places = PlacesOf(heap, key);
    // Stable, so that the trees keep their order from the left; within a
    // tree a node's row is its cell's y and its column its cell's x.
    std::stable_sort(places.begin(), places.end(), [](const TNodePlace &a, const TNodePlace &b) {
        if (a.Tree != b.Tree)
            return a.Tree < b.Tree;
        const QPoint ca = NodeCell(a.Order, a.Node);
        const QPoint cb = NodeCell(b.Order, b.Node);
        return ca.y() != cb.y() ? ca.y() < cb.y() : ca.x() < cb.x();
    });
    return places;
}

std::optional<TNodePlace> PlaceOf(const THeapRecord &heap, std::int32_t key, std::int32_t place)
{
    if (place < 1)
        return std::nullopt;
    std::vector<TNodePlace> places = PicturePlacesOf(heap, key);
    if (std::size_t(place) > places.size())
        return std::nullopt;
    return places[std::size_t(place - 1)];
}

std::optional<TNodePlace> FirstPlaceOf(const THeapRecord &heap, std::int32_t key)
{
    return PlaceOf(heap, key, 1);
}

std::int32_t PictureNumberOf(const THeapRecord &heap, std::int32_t tree, std::int32_t node)
{
    if (tree < 0 || std::size_t(tree) >= heap.Trees.size() || node < 0
        || std::size_t(node) >= heap.Trees[std::size_t(tree)].Keys.size())
        return 0;
    const std::int32_t key = heap.Trees[std::size_t(tree)].Keys[std::size_t(node)];
    const std::vector<TNodePlace> places = PicturePlacesOf(heap, key);
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (places[i].Tree == tree && places[i].Node == node)
            return std::int32_t(i + 1);
    }
    return 0;
}
