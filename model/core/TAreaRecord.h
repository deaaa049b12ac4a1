#pragma once

#include "THeapRecord.h"
#include "TBitmap.h"

#include <QSize>

#include <memory>
#include <optional>

// The drawing area's size in logical pixels.
inline constexpr std::int32_t AreaWidth = 737;
inline constexpr std::int32_t AreaHeight = 281;

// What the drawing area shows at a step, as a small record: after the first
// Create heap it always holds the short lead-in left of the heap, the heap
// on display at (NodeRadius, NodeRadius), and, at the first pause of a
// union, the second heap to the right of the first.
struct TAreaRecord {
    THeapRecord Heap;
    std::optional<THeapRecord> Second;

    bool operator==(const TAreaRecord &) const = default;

    // Draws the drawing area again from the record, at the device pixel
    // ratio in force, with the same operations the main window uses, so
    // that the picture equals what was shown pixel for pixel.
    std::unique_ptr<TBitmap> Draw() const;
    // The same from the area's top-left corner to extent only (in its
    // logical pixels, at most the area's size): the same pixels there, and
    // no picture of the whole area where a large ratio shows a part of it.
    std::unique_ptr<TBitmap> Draw(QSize extent) const;
};
