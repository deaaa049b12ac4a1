#pragma once

#include <cstdint>

// How long a glide between two pauses lasts: at most MaxGlideMilliseconds,
// and never more than half the pause it starts, so that the picture of the
// pause is shown still for at least as long as the glide takes. A pause
// that holds until "Next step" (Manual) has the longest glide; no pause
// has none. The pause is in milliseconds.
inline constexpr std::int32_t MaxGlideMilliseconds = 400;

std::int32_t GlideMilliseconds(bool holds, std::int32_t pauseMilliseconds);
