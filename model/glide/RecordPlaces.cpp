#include "RecordPlaces.h"

#include "Pow2.h"
#include "Settings.h"
#include "TBitmap.h"
#include "TCanvas.h"
#include "TreeCells.h"

#include <algorithm>
#include <cstddef>

namespace {

class TNested {
public:
    TNested(QImage &target, double ratio, const TNodePicture &node)
        : target_(target)
        , ratio_(ratio)
        , node_(node)
    {
    }

    // The heap's picture as THeap::Render draws it, with its top-left at a
    // device pixel of the target.
    void Heap(const THeapRecord &heap, QPoint origin, const QRect &clip)
    {
        std::int32_t width = CellSize;
        std::int32_t height = CellSize;
        for (const TTreeRecord &tree : heap.Trees) {
            width += TreeColumns(tree.Degree) * CellSize;
            height = std::max(height, (tree.Degree + 1) * CellSize);
        }
        const QRect part = Part(origin, width, height, clip);
        std::int32_t c = 0;
        for (const TTreeRecord &tree : heap.Trees) {
            const std::int32_t treeWidth = TreeColumns(tree.Degree) * CellSize;
            OnPart(origin, part, [&](TCanvas &canvas) {
                canvas.MoveTo(c * CellSize - CellSize + 2 * NodeRadius, NodeRadius);
                canvas.LineTo(treeWidth + c * CellSize - 2 * NodeRadius, NodeRadius);
            });
            Tree(tree.Keys.data(), tree.Degree, origin + QPoint(Device(c * CellSize), 0), part);
            c += TreeColumns(tree.Degree);
        }
    }

private:
    std::int32_t Device(std::int32_t logical) const { return ToDevicePixels(logical, ratio_); }

    // The device pixels a nested picture of that logical size covers at the
    // origin, cut where the pictures it is nested in end, as their copies cut it.
    QRect Part(QPoint origin, std::int32_t width, std::int32_t height, const QRect &clip) const
    {
        return QRect(origin, QSize(Device(width), Device(height))) & clip;
    }

    // Draws with a canvas whose origin is the picture's and which ends where
    // the part does. A part never starts left of or above its origin, since
    // every nested place is at or right of and below its picture's corner.
    template <typename F>
    void OnPart(QPoint origin, const QRect &part, F &&draw)
    {
        if (part.isEmpty() || part.left() != origin.x() || part.top() != origin.y())
            return;
        const std::ptrdiff_t stride = target_.bytesPerLine();
        QImage view(target_.bits() + origin.y() * stride + origin.x() * std::ptrdiff_t(sizeof(QRgb)), part.width(),
                    part.height(), stride, target_.format());
        TCanvas canvas(view, ratio_);
        draw(canvas);
    }

    // The tree as TBinomTree::LinkOrdered draws it: its edge, then the upper
    // half, then the lower half, each at its own rounded place.
    void Tree(const std::int32_t *keys, std::int32_t degree, QPoint origin, const QRect &clip)
    {
        if (degree == 0) {
            const QRect part = Part(origin, CellSize, CellSize, clip);
            OnPart(origin, part, [&](TCanvas &canvas) { canvas.Draw(0, 0, node_(*keys)); });
            return;
        }
        const std::int32_t k = degree;
        const QRect part = Part(origin, Pow2(k - 1) * CellSize, (k + 1) * CellSize, clip);
        OnPart(origin, part, [&](TCanvas &canvas) {
            if (k >= 2)
                canvas.MoveTo((Pow2(k - 2) - 1) * CellSize + NodeRadius, CellSize);
            else
                canvas.MoveTo(Pow2(0) * CellSize - 2 * NodeRadius, CellSize);
            canvas.LineTo(Pow2(k - 1) * CellSize - NodeRadius, NodeRadius);
        });
        Tree(keys, k - 1, origin + QPoint(Device(Pow2(k - 2) * CellSize), 0), part);
        Tree(keys + Pow2(k - 1), k - 1, origin + QPoint(0, Device(CellSize)), part);
    }

    QImage &target_;
    const double ratio_;
    const TNodePicture &node_;
};

} // namespace

void DrawAtRecordPlaces(QImage &target, double ratio, const TAreaRecord &area, const TNodePicture &node)
{
    if (target.isNull())
        return;
    TNested nested(target, ratio, node);
    const QRect whole = target.rect();
    const std::int32_t top = ToDevicePixels(NodeRadius, ratio);
    nested.Heap(area.Heap, QPoint(top, top), whole);
    if (area.Second) {
        std::int32_t width = CellSize;
        for (const TTreeRecord &tree : area.Heap.Trees)
            width += TreeColumns(tree.Degree) * CellSize;
        nested.Heap(*area.Second, QPoint(ToDevicePixels(width + NodeRadius, ratio), top), whole);
    }
}
