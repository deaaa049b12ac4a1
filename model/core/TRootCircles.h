#pragma once

#include <QRect>

#include <cstdint>
#include <vector>

// Where the root circles of a root list stand in the drawing area, when the
// list is shown as ShowHeap shows it: the heap picture at (NodeRadius,
// NodeRadius), each tree laid out after the ones before it, and each root in
// the top-right cell of its tree. One rectangle per tree, in list order, each
// the circle's bounding square in logical pixels.
std::vector<QRect> RootCircles(const std::vector<std::int32_t> &degrees);
