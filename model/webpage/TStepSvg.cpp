#include "TStepSvg.h"

#include "KeyText.h"
#include "Pow2.h"
#include "Settings.h"
#include "TCanvas.h"
#include "TreeCells.h"

#include <QFontMetrics>

#include <algorithm>

namespace TStepSvg {

namespace {

// A canvas line from (x1, y1) up to (x2, y2) covers the pixels whose
// centres lie half a pixel right of and below the coordinates.
void Line(QString &path, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (y1 == y2) {
        // The end pixel is left out, so a horizontal line ends at x2's left edge.
        path += QStringLiteral("M%1 %2.5H%3").arg(x1).arg(y1).arg(x2);
        return;
    }
    path += QStringLiteral("M%1.5 %2.5L%3.5 %4.5").arg(x1).arg(y1).arg(x2).arg(y2);
}

// The edges of a tree of the given order whose picture has its top-left at
// (x, y), as TBinomTree::LinkOrdered draws them: the tree's own edge, then
// those of its upper half, then of its lower half.
void Edges(QString &path, std::int32_t order, std::int32_t x, std::int32_t y)
{
    if (order <= 0)
        return;
    const std::int32_t k = order;
    const std::int32_t fromX = k >= 2 ? (Pow2(k - 2) - 1) * CellSize + NodeRadius : CellSize - 2 * NodeRadius;
    Line(path, x + fromX, y + CellSize, x + Pow2(k - 1) * CellSize - NodeRadius, y + NodeRadius);
    Edges(path, k - 1, x + Pow2(k - 2) * CellSize, y);
    Edges(path, k - 1, x, y + CellSize);
}

struct TKeyPlace {
    std::int32_t X = 0;
    std::int32_t Baseline = 0;
};

// Where a node's key is written within its cell, as TNode draws it: digits
// from a fixed corner, "−∞" with its ink centred on the circle.
TKeyPlace KeyPlace(std::int32_t key, const QFontMetrics &metrics)
{
    if (key != MinusInfinity)
        return {NodeRadius - 6, NodeRadius - 3 + metrics.ascent()};
    const QRect ink = metrics.tightBoundingRect(KeyText(key));
    const std::int32_t x = NodeRadius - (2 * ink.left() + ink.width()) / 2;
    const std::int32_t y = NodeRadius - metrics.ascent() - (2 * ink.top() + ink.height()) / 2;
    return {x, y + metrics.ascent()};
}

// Adds a heap's lines to path and its nodes to circles and keys, with the
// heap's picture at (x, y); returns the picture's width.
std::int32_t Heap(const THeapRecord &heap, std::int32_t x, std::int32_t y, const QFontMetrics &metrics, QString &path,
                  QString &circles, QString &keys)
{
    std::int32_t column = 0;
    for (const TTreeRecord &tree : heap.Trees) {
        const std::int32_t columns = TreeColumns(tree.Degree);
        // From the right edge of the previous root circle to 8 pixels inside
        // this tree's root, cut at the heap picture's left edge as the canvas cuts it.
        const std::int32_t from = std::max(column * CellSize - CellSize + 2 * NodeRadius, 0);
        const std::int32_t to = (columns + column) * CellSize - 2 * NodeRadius;
        if (from < to)
            Line(path, x + from, y + NodeRadius, x + to, y + NodeRadius);
        Edges(path, tree.Degree, x + column * CellSize, y);
        for (std::size_t node = 0; node < tree.Keys.size(); ++node) {
            const QPoint cell = NodeCell(tree.Degree, std::int32_t(node));
            const std::int32_t left = x + (column + cell.x()) * CellSize;
            const std::int32_t top = y + cell.y() * CellSize;
            // The rim is the outermost pixel ring of the box [left, left + 2R).
            circles += QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3.5\"/>")
                           .arg(left + NodeRadius)
                           .arg(top + NodeRadius)
                           .arg(NodeRadius - 1);
            const std::int32_t key = tree.Keys[node];
            const TKeyPlace place = KeyPlace(key, metrics);
            keys += QStringLiteral("<text x=\"%1\" y=\"%2\">%3</text>")
                        .arg(left + place.X)
                        .arg(top + place.Baseline)
                        .arg(KeyText(key));
        }
        column += columns;
    }
    return CellSize + column * CellSize;
}

} // namespace

QString Picture(const TAreaRecord &area, const QString &description)
{
    const QFontMetrics metrics(DefaultFont());
    QString path;
    QString circles;
    QString keys;
    // The lead-in left of the heap, as TAreaRecord::Draw begins.
    Line(path, 2, 2 * NodeRadius, NodeRadius, 2 * NodeRadius);
    const std::int32_t width = Heap(area.Heap, NodeRadius, NodeRadius, metrics, path, circles, keys);
    if (area.Second)
        Heap(*area.Second, width + NodeRadius, NodeRadius, metrics, path, circles, keys);
    return QStringLiteral("<svg class=\"pic\" viewBox=\"0 0 %1 %2\" role=\"img\" aria-label=\"%3\">"
                          "<path d=\"%4\"/><g>%5</g><g>%6</g></svg>")
        .arg(AreaWidth)
        .arg(AreaHeight)
        .arg(description.toHtmlEscaped(), path, circles, keys);
}

} // namespace TStepSvg
