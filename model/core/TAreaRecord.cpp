#include "TAreaRecord.h"

#include <algorithm>

#include "Settings.h"
#include "THeap.h"

std::unique_ptr<TBitmap> TAreaRecord::Draw() const
{
    return Draw(QSize(AreaWidth, AreaHeight));
}

std::unique_ptr<TBitmap> TAreaRecord::Draw(QSize extent) const
{
    auto area = std::make_unique<TBitmap>();
    area->SetWidth(std::clamp(extent.width(), 1, AreaWidth));
    area->SetHeight(std::clamp(extent.height(), 1, AreaHeight));
    TCanvas &canvas = area->Canvas();
    canvas.MoveTo(2, 2 * NodeRadius);
    canvas.LineTo(NodeRadius, 2 * NodeRadius);
    const std::unique_ptr<THeap> heap = Heap.Rebuild();
    heap->Render();
    canvas.Draw(NodeRadius, NodeRadius, heap->Picture);
    if (Second) {
        const std::unique_ptr<THeap> second = Second->Rebuild();
        second->Render();
        canvas.Draw(heap->Picture.Width() + NodeRadius, NodeRadius, second->Picture);
    }
    return area;
}
