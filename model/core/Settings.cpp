/*
 * Defines the shared layout globals, constant-initialised before any static constructor runs.
 */
#include "Settings.h"

std::int32_t CellSize = DesignedCellSize;
std::int32_t NodeRadius = DesignedNodeRadius;
std::int32_t MaxElements = DesignedMaxElements;
double DevicePixelRatio = 1.0;
