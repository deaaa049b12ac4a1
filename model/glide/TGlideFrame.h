#pragma once

#include "TGlidePlan.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

class TBitmap;
class TNode;

// Draws the frames of a glide with the pictures' own rules (TCanvas): a
// white area with the lead-in, every line, then every key's own node
// picture over the lines, as the heap pictures put their nodes over their
// lines. At progress 0 the frame is the first picture and at progress 1 the
// second, pixel for pixel at whole-number pixel ratios; in between every
// node and line end is where the progress puts it on its straight way.
// Keeps the node pictures it has drawn, one per key and ratio, for the
// frames after.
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

private:
    const TNode &Node(std::int32_t key, double ratio);

    std::map<std::pair<std::int32_t, double>, std::unique_ptr<TNode>> nodes_;
};
