/*
 * Paints one frame of a glide plan onto a bitmap. Progress strictly between 0 and 1 is drawn by
 * interpolating every line end and node corner, lines first; at or beyond either end the matching
 * record is drawn instead. Node pictures come from a cache that lives as long as the frame object,
 * so later frames reuse them.
 */
#include "TGlideFrame.h"

#include "Settings.h"
#include "TBitmap.h"
#include "TNode.h"
#include "TPixelRatioScope.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The whole-pixel point at the progress along the way, exactly the ends at
// 0 and 1.
QPoint Along(QPoint from, QPoint to, double progress)
{
    // The rounded offset is added to the start: from 10 to 17 at 0.5 adds lround(3.5) = 4, giving
    // 14.
    return from + QPoint(std::int32_t(std::lround((to.x() - from.x()) * progress)),
                         std::int32_t(std::lround((to.y() - from.y()) * progress)));
}

bool Shown(TGlideSpan span, double progress)
{
    switch (span) {
    case TGlideSpan::Both:
        return true;
    case TGlideSpan::Leaving:
        return progress <= 0.0;
    case TGlideSpan::Arriving:
        return progress > 0.0;
    }
    return true;
}

} // namespace

TGlideFrame::TGlideFrame() = default;

// Defined here because destroying the cached pointers needs the complete TNode, which the header
// only declares.
TGlideFrame::~TGlideFrame() = default;

const TNode &TGlideFrame::Node(std::int32_t key, double ratio)
{
    // A missing entry is created as null and filled below; the ratio is part of the key because a
    // picture suits only one.
    std::unique_ptr<TNode> &node = nodes_[{key, ratio}];
    if (!node) {
        const TPixelRatioScope scope(ratio);
        node = std::make_unique<TNode>(key);
    }
    return *node;
}

void TGlideFrame::Draw(const TGlidePlan &plan, double progress, TBitmap &target)
{
    if (progress > 0.0 && progress < 1.0) {
        DrawMoving(plan, progress, target);
        return;
    }
    // At the target's own ratio, which a copy needs.
    const TPixelRatioScope scope(target.PixelRatio());
    const std::unique_ptr<TBitmap> picture = (progress <= 0.0 ? plan.From : plan.To).Draw();
    target.Canvas().Draw(0, 0, *picture);
}

void TGlideFrame::DrawMoving(const TGlidePlan &plan, double progress, TBitmap &target)
{
    // Draw passes only values inside the range, but a direct caller may not.
    progress = std::clamp(progress, 0.0, 1.0);
    TCanvas &canvas = target.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;
    canvas.FillRect(0, 0, target.Width(), target.Height());
    // The lead-in, as every area after the first heap has it.
    canvas.MoveTo(2, 2 * NodeRadius);
    canvas.LineTo(NodeRadius, 2 * NodeRadius);
    for (const TGlideLine &line : plan.Lines) {
        if (!Shown(line.Span, progress))
            continue;
        const QPoint start = Along(line.FromStart, line.ToStart, progress);
        const QPoint end = Along(line.FromEnd, line.ToEnd, progress);
        canvas.MoveTo(start.x(), start.y());
        canvas.LineTo(end.x(), end.y());
    }
    // The nodes that stay first, so that the moving ones pass over them.
    for (const bool moving : {false, true}) {
        for (const TGlideNode &node : plan.Nodes) {
            if (node.Moves() != moving || !Shown(node.Span, progress))
                continue;
            const QPoint at = Along(node.From, node.To, progress);
            canvas.Draw(at.x(), at.y(), Node(node.Key, target.PixelRatio()).Picture);
        }
    }
}
