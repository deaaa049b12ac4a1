#pragma once

#include "TCanvas.h"
#include "TGlidePlan.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>

class TBitmap;
class TNode;

// Draws the frames of a glide. The first frame (progress 0) and the last
// (progress 1) are the two pictures themselves, drawn from their records as
// the drawing area draws them. In between, the pictures' own rules
// (TCanvas) draw a white area with the lead-in, every line, the empty
// circles a swap leaves, then every key's own node picture over the lines,
// as the heap pictures put their nodes over their lines, with every node
// and line end where the progress puts it on its way. At whole-number pixel
// ratios, where a place in the area is the sum of the places of the
// pictures nested in it, those frames run into the two pictures pixel for
// pixel; at others a node may stand one device pixel off its place in them.
// Keeps the node pictures it has drawn, one per key and ratio, for the
// frames after.
//
// For the screen, Start and Advance draw one glide's frames one after
// another into a frame of their own: what stays still is drawn once, at the
// start, and each frame after the first copies it back and draws the moving
// nodes and lines only where something moved since the frame before.
class TGlideFrame {
public:
    TGlideFrame();
    ~TGlideFrame();
    TGlideFrame(const TGlideFrame &) = delete;
    TGlideFrame &operator=(const TGlideFrame &) = delete;

    // Draws the plan at progress (0 to 1; outside, the nearer end) over the
    // whole of the target, which should have the drawing area's size; the
    // frame takes the target's pixel ratio.
    void Draw(const TGlidePlan &plan, double progress, TBitmap &target);
    // The frame drawn by the rules alone, the two ends included, from which
    // Draw takes every frame between them.
    void DrawMoving(const TGlidePlan &plan, double progress, TBitmap &target);

    // Starts the frames of the plan at a pixel ratio with the first, the
    // first picture: `first` when it is given and fits a drawing area at
    // that ratio (the picture of the pause before as already drawn on
    // screen, which saves drawing it again; a picture of the area's top-left
    // part only, where the heaps are, has white around it), else drawn from
    // its record. The frames draw the area from its top-left corner to
    // extent (in its logical pixels) only: a view that shows the top-left
    // part of the area at a large ratio needs no frame of the whole of it.
    void Start(TGlidePlan plan, double ratio, const QImage &first = {}, QSize extent = {AreaWidth, AreaHeight});
    // Draws what stays still, for the frames after the first: best once
    // the first frame is out, which needs none of it; else the next Advance does.
    void Prepare();
    // Brings the frame to the progress and gives back the device pixels that
    // changed; at 1 the frame is the picture of the pause it leads to, pixel
    // for pixel at every ratio, and all of it changed. Precondition:
    // started, and the progress never goes back to 0.
    QRect Advance(double progress);
    // Gives the glide up, and its frames.
    void Finish();
    bool Started() const { return plan_.has_value(); }
    // The frame as last drawn, at the ratio started with (the first may be
    // smaller, a picture of the area's top-left part); null when not started.
    const QImage &Frame() const;
    double Progress() const { return shown_; }

private:
    const TNode &Node(std::int32_t key, double ratio);
    // Copies the still parts over the frame there, in device pixels.
    void CopyStill(const QRect &part);
    // The empty circle a swap leaves at a place while its key is away.
    const TBitmap &Blank(double ratio);

    // The device pixels a node's cell or a line's pen covers there.
    QRect DeviceCell(QPoint corner) const;
    QRect DeviceLine(QPoint start, QPoint end) const;
    // What the moving parts cover at the progress, in device pixels.
    QRect Moving(double progress) const;

    std::map<std::pair<std::int32_t, double>, std::unique_ptr<TNode>> nodes_;
    std::map<double, std::unique_ptr<TBitmap>> blanks_;
    std::optional<TGlidePlan> plan_;
    double ratio_ = 1.0;
    // The frame's size in device pixels.
    QSize size_;
    double shown_ = 0.0;
    // Every part that stays, as the frames between the two pictures show them.
    bool prepared_ = false;
    QImage first_;
    QImage still_;
    QImage frame_;
    std::unique_ptr<TCanvas> canvas_;
    double canvasRatio_ = 0.0;
};
