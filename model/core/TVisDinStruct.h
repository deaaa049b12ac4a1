#pragma once

#include "TBitmap.h"

#include <cstdint>

// A structure that owns a finished picture of itself. The picture starts
// CellSize x CellSize, white and transparent, with nothing drawn.
class TVisDinStruct {
public:
    TVisDinStruct();
    TVisDinStruct(const TVisDinStruct &) = delete;
    TVisDinStruct &operator=(const TVisDinStruct &) = delete;

    TBitmap Picture;
    // For a tree on a heap's root list: the x coordinate in the heap picture
    // at which the root-list line ends inside this tree's root circle. Only
    // the heap's layout writes it.
    std::int32_t RootX = 0;

protected:
    ~TVisDinStruct() = default;
};
