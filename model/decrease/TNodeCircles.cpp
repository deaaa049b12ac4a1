/*
 * Works out a circle for each node from the layout rules and finds the one a pixel falls in.
 * NodeCircles moves a running column along by each tree's width, so a tree starts where the one
 * before it ended.
 */
#include "TNodeCircles.h"

#include "Settings.h"

#include <cstddef>

std::vector<TNodeCircle> NodeCircles(const THeapRecord &heap, QPoint origin)
{
    std::vector<TNodeCircle> circles;
    circles.reserve(std::size_t(heap.Count()));
    // The first column of each tree, counted as THeap::Render counts it.
    std::int32_t column = 0;
    for (std::size_t t = 0; t < heap.Trees.size(); ++t) {
        const TTreeRecord &tree = heap.Trees[t];
        for (std::size_t i = 0; i < tree.Keys.size(); ++i) {
            const QPoint cell = NodeCell(tree.Degree, std::int32_t(i));
            // The column and cell count cells while origin is in pixels, so only the former are
            // scaled.
            const QPoint corner = origin + QPoint((column + cell.x()) * CellSize, cell.y() * CellSize);
            circles.push_back(TNodeCircle{std::int32_t(t), std::int32_t(i), tree.Keys[i],
                                          QRect(corner, QSize(2 * NodeRadius, 2 * NodeRadius))});
        }
        column += TreeColumns(tree.Degree);
    }
    return circles;
}

std::optional<TNodeCircle> NodeAt(const std::vector<TNodeCircle> &circles, QPoint pixel)
{
    for (const TNodeCircle &circle : circles) {
        // The pixel's centre against the disc inscribed in the square.
        const double dx = pixel.x() + 0.5 - (circle.Circle.left() + NodeRadius);
        const double dy = pixel.y() + 0.5 - (circle.Circle.top() + NodeRadius);
        // Squares are compared, so no root is needed, and the rim counts as inside: offsets of 3
        // and 4 give 25, a hit for a radius of 5.
        if (dx * dx + dy * dy <= double(NodeRadius) * NodeRadius)
            return circle;
    }
    return std::nullopt;
}
