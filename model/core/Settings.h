#pragma once

#include <cstdint>

// Program-wide layout settings, read at the moment of use by every layout
// and check. The main window assigns them when it is created; they start at
// the same designed values so that the model can be used without a window.
// A picture is laid out on a grid of CellSize x CellSize cells; a node is a
// circle of diameter 2 * NodeRadius in the top-left of its cell.
extern std::int32_t CellSize;
extern std::int32_t NodeRadius;
// The largest heap the program builds; it keeps every heap picture inside
// the 737 x 281 drawing area.
extern std::int32_t MaxElements;
// Device pixels per logical pixel of every picture made from now on: 1 on
// an ordinary screen, 2 on a HiDPI one or for print. Each picture takes the
// value in force when it is made and keeps it, so that changing it later
// never mixes two resolutions inside one picture. All layout stays in
// logical pixels; only the pixel buffers grow.
extern double DevicePixelRatio;

inline constexpr std::int32_t DesignedCellSize = 38;
inline constexpr std::int32_t DesignedNodeRadius = 15;
inline constexpr std::int32_t DesignedMaxElements = 35;
