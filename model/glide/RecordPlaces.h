#pragma once

#include "TAreaRecord.h"

#include <QImage>

#include <cstdint>
#include <functional>

class TBitmap;

// A key's node picture at the ratio drawn at.
using TNodePicture = std::function<const TBitmap &(std::int32_t key)>;

// Draws the lines and nodes of the record over the target (at ratio device
// pixels per logical one) where TAreaRecord::Draw puts them, pixel for
// pixel: that drawing nests node pictures in tree pictures in heap pictures
// and rounds each picture's place to device pixels on its own, so that at
// fractional ratios a node stands where the sum of those rounded places
// puts it, up to a device pixel off the rounded sum of the logical places.
// Here the same places and clips are found without making the nested
// pictures, and the nodes' pictures are the ones given, already drawn.
// Precondition: the target is white with the lead-in, as the area starts.
void DrawAtRecordPlaces(QImage &target, double ratio, const TAreaRecord &area, const TNodePicture &node);
