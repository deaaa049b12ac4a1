#include "TGlideFrame.h"

#include "RecordPlaces.h"
#include "Settings.h"
#include "TAreaRecord.h"
#include "TBitmap.h"
#include "TNode.h"
#include "TPixelRatioScope.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The frame's parts in the order the heap pictures draw theirs: every line,
// then the empty circles of a swap, then the nodes, the ones that stay
// first so that the moving ones pass over them.
void DrawLines(TCanvas &canvas, const TGlidePlan &plan, double progress, bool moving)
{
    for (std::size_t i = 0; i < plan.Lines.size(); ++i) {
        if (plan.LineMoves(i) != moving || !TGlidePlan::Shown(plan.Lines[i].Span, progress))
            continue;
        const auto [start, end] = plan.LineAt(i, progress);
        canvas.MoveTo(start.x(), start.y());
        canvas.LineTo(end.x(), end.y());
    }
}

// The empty circle, drawn as a node's picture is, cell and all, so that a
// key coming home covers it pixel for pixel at every ratio.
void DrawBlanks(TCanvas &canvas, const TGlidePlan &plan, double progress, const TBitmap &blank)
{
    if (progress <= 0.0 || progress >= 1.0)
        return;
    for (const QPoint &place : plan.Blanks)
        canvas.Draw(place.x(), place.y(), blank);
}

void Clear(TCanvas &canvas)
{
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;
    canvas.FillRect(0, 0, AreaWidth, AreaHeight);
    // The lead-in, as every area after the first heap has it.
    canvas.MoveTo(2, 2 * NodeRadius);
    canvas.LineTo(NodeRadius, 2 * NodeRadius);
}

QSize DeviceSize(QSize extent, double ratio)
{
    return {ToDevicePixels(std::clamp(extent.width(), 1, AreaWidth), ratio),
            ToDevicePixels(std::clamp(extent.height(), 1, AreaHeight), ratio)};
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
    progress = std::clamp(progress, 0.0, 1.0);
    TCanvas &canvas = target.Canvas();
    Clear(canvas);
    DrawLines(canvas, plan, progress, false);
    DrawLines(canvas, plan, progress, true);
    DrawBlanks(canvas, plan, progress, Blank(target.PixelRatio()));
    for (const bool moving : {false, true}) {
        for (const TGlideNode &node : plan.Nodes) {
            if (node.Moves() != moving || !TGlidePlan::Shown(node.Span, progress))
                continue;
            const QPoint at = node.At(progress);
            canvas.Draw(at.x(), at.y(), Node(node.Key, target.PixelRatio()).Picture);
        }
    }
}

void TGlideFrame::Start(TGlidePlan plan, double ratio, const QImage &first, QSize extent)
{
    plan_ = std::move(plan);
    ratio_ = ratio;
    size_ = DeviceSize(extent, ratio);
    shown_ = 0.0;
    prepared_ = false;
    const QSize size = size_;
    // A picture of the area's top-left part only, where the heaps are, is
    // the first frame as well: the rest of the area is white.
    if (!first.isNull() && first.width() <= size.width() && first.height() <= size.height()
        && first.format() == QImage::Format_RGB32) {
        first_ = first;
    } else {
        const TPixelRatioScope scope(ratio);
        first_ = plan_->From.Draw(extent)->Image();
    }
}

void TGlideFrame::Prepare()
{
    if (prepared_ || !plan_)
        return;
    prepared_ = true;
    // The buffers are kept from glide to glide: a fresh one of a large
    // screen's size would be paged in at every glide.
    const QSize size = size_;
    if (still_.size() != size)
        still_ = QImage(size, QImage::Format_RGB32);
    if (frame_.size() != size || !canvas_ || canvasRatio_ != ratio_) {
        frame_ = QImage(size, QImage::Format_RGB32);
        canvas_ = std::make_unique<TCanvas>(frame_, ratio_);
        canvasRatio_ = ratio_;
    }
    // The still parts as every frame between the two pictures has them,
    // strictly between the ends, where what arrives is there and what goes
    // is not; the white is the canvas's own white.
    still_.fill(clWhite);
    TCanvas still(still_, ratio_);
    still.MoveTo(2, 2 * NodeRadius);
    still.LineTo(NodeRadius, 2 * NodeRadius);
    const double between = 0.5;
    DrawLines(still, *plan_, between, false);
    DrawBlanks(still, *plan_, between, Blank(ratio_));
    for (const TGlideNode &node : plan_->Nodes)
        if (!node.Moves() && TGlidePlan::Shown(node.Span, between))
            still.Draw(node.From.x(), node.From.y(), Node(node.Key, ratio_).Picture);
    // Every moving node's picture, before the frames that need them.
    for (const TGlideNode &node : plan_->Nodes)
        Node(node.Key, ratio_);
    // The frame after the first starts from the still parts, copied here,
    // so that its own pages are in memory before it is due.
    CopyStill(frame_.rect());
}

void TGlideFrame::CopyStill(const QRect &part)
{
    const std::size_t bytes = std::size_t(part.width()) * sizeof(QRgb);
    uchar *target = frame_.bits();
    const uchar *source = still_.constBits();
    for (int y = part.top(); y <= part.bottom(); ++y)
        std::memcpy(target + std::ptrdiff_t(y) * frame_.bytesPerLine() + part.left() * std::ptrdiff_t(sizeof(QRgb)),
                    source + std::ptrdiff_t(y) * still_.bytesPerLine() + part.left() * std::ptrdiff_t(sizeof(QRgb)),
                    bytes);
}

void TGlideFrame::Finish()
{
    plan_.reset();
    first_ = QImage();
    shown_ = 0.0;
    prepared_ = false;
}

const QImage &TGlideFrame::Frame() const
{
    static const QImage none;
    if (!plan_)
        return none;
    return shown_ <= 0.0 ? first_ : frame_;
}

const TBitmap &TGlideFrame::Blank(double ratio)
{
    std::unique_ptr<TBitmap> &blank = blanks_[ratio];
    if (!blank) {
        blank = std::make_unique<TBitmap>(ratio);
        blank->SetWidth(CellSize);
        blank->SetHeight(CellSize);
        blank->Transparent = true;
        blank->Canvas().Brush.Color = clSilver;
        blank->Canvas().Ellipse(0, 0, 2 * NodeRadius, 2 * NodeRadius);
    }
    return *blank;
}

QRect TGlideFrame::DeviceCell(QPoint corner) const
{
    const QPoint from(ToDevicePixels(corner.x(), ratio_), ToDevicePixels(corner.y(), ratio_));
    const QPoint to(ToDevicePixels(corner.x() + CellSize, ratio_), ToDevicePixels(corner.y() + CellSize, ratio_));
    return QRect(from, to).adjusted(-1, -1, 1, 1);
}

QRect TGlideFrame::DeviceLine(QPoint start, QPoint end) const
{
    // The pen's square hangs right of and below each point it stamps.
    const std::int32_t pen = std::max(1, std::int32_t(std::lround(ratio_)));
    const QPoint a(ToDevicePixels(start.x(), ratio_), ToDevicePixels(start.y(), ratio_));
    const QPoint b(ToDevicePixels(end.x(), ratio_), ToDevicePixels(end.y(), ratio_));
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()) + pen, std::max(a.y(), b.y()) + pen))
        .adjusted(-1, -1, 1, 1);
}

QRect TGlideFrame::Moving(double progress) const
{
    QRect covered;
    for (const TGlideNode &node : plan_->Nodes)
        if (node.Moves() && TGlidePlan::Shown(node.Span, progress))
            covered |= DeviceCell(node.At(progress));
    for (std::size_t i = 0; i < plan_->Lines.size(); ++i)
        if (plan_->LineMoves(i) && TGlidePlan::Shown(plan_->Lines[i].Span, progress)) {
            const auto [start, end] = plan_->LineAt(i, progress);
            covered |= DeviceLine(start, end);
        }
    return covered;
}

QRect TGlideFrame::Advance(double progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress == shown_)
        return {};
    // The first picture is drawn from its record, whose places differ from
    // the rules' by a device pixel at some ratios, and what comes and goes
    // does so after it: the first frame after it is all new, so that no
    // still node is left half of each, and starts from the still parts as
    // Prepare left them. The empty circles of a swap are under its keys at
    // the last frame, which cover them pixel for pixel.
    const bool first = shown_ <= 0.0;
    if (first)
        Prepare();
    const QRect whole = frame_.rect();
    if (progress >= 1.0) {
        // The last frame is the picture of the pause it leads to, so that
        // nothing moves when that picture takes its place: its nodes and
        // lines stand where the record's nested pictures round them to,
        // which at fractional ratios is up to a device pixel off the
        // places the frames before use, for still nodes too.
        shown_ = progress;
        TCanvas &canvas = *canvas_;
        Clear(canvas);
        DrawAtRecordPlaces(frame_, ratio_, plan_->To,
                           [this](std::int32_t key) -> const TBitmap & { return Node(key, ratio_).Picture; });
        return whole;
    }
    const QRect changed = first ? whole : (Moving(shown_) | Moving(progress)) & whole;
    shown_ = progress;
    if (changed.isEmpty())
        return {};
    if (!first)
        CopyStill(changed);
    TCanvas &canvas = *canvas_;
    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;
    DrawLines(canvas, *plan_, progress, true);
    // The still nodes over the moving lines, as every heap picture has its
    // nodes over its lines; a node drawn again over itself is the same node.
    for (const TGlideNode &node : plan_->Nodes)
        if (!node.Moves() && TGlidePlan::Shown(node.Span, progress) && DeviceCell(node.From).intersects(changed))
            canvas.Draw(node.From.x(), node.From.y(), Node(node.Key, ratio_).Picture);
    for (const TGlideNode &node : plan_->Nodes)
        if (node.Moves() && TGlidePlan::Shown(node.Span, progress)) {
            const QPoint at = node.At(progress);
            canvas.Draw(at.x(), at.y(), Node(node.Key, ratio_).Picture);
        }
    return changed;
}
