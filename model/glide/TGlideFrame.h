#pragma once

#include "TGlidePlan.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class TBitmap;
class TNode;

// Draws the frames of a glide. The first frame (progress 0) and the last
// (progress 1) are the two pictures themselves, drawn from their records as
// the drawing area draws them. In between, the pictures' own rules
// (TCanvas) draw a white area with the lead-in, every line, then every
// key's own node picture over the lines, as the heap pictures put their
// nodes over their lines, with every node and line end where the progress
// puts it on its straight way. At whole-number pixel ratios, where a place
// in the area is the sum of the places of the pictures nested in it, those
// frames run into the two pictures pixel for pixel; at others a node may
// stand one device pixel off its place in them. Keeps the node pictures it
// has drawn, one per key and ratio, for the frames after.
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

private:
    const TNode &Node(std::int32_t key, double ratio);

    std::map<std::pair<std::int32_t, double>, std::unique_ptr<TNode>> nodes_;
};
