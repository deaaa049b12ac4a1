/*
 * Halves the pause and caps it: 600 gives 300, 1000 gives 400.
 */
#include "GlideTiming.h"

#include <algorithm>

std::int32_t GlideMilliseconds(bool holds, std::int32_t pauseMilliseconds)
{
    if (holds)
        return MaxGlideMilliseconds;
    return std::clamp(pauseMilliseconds / 2, 0, MaxGlideMilliseconds);
}
