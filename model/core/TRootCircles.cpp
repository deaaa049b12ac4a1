#include "TRootCircles.h"

#include "Pow2.h"
#include "Settings.h"

std::vector<QRect> RootCircles(const std::vector<std::int32_t> &degrees)
{
    std::vector<QRect> circles;
    circles.reserve(degrees.size());
    // The column just right of the trees placed so far, counted as Render
    // counts it: a tree of order k is Pow2(k - 1) cells wide, one for k = 0.
    std::int32_t column = 0;
    for (const std::int32_t degree : degrees) {
        column += degree == 0 ? 1 : Pow2(degree - 1);
        circles.emplace_back(NodeRadius + (column - 1) * CellSize, NodeRadius, 2 * NodeRadius, 2 * NodeRadius);
    }
    return circles;
}
