#pragma once

#include <cstdint>

// 2 to the power k for k >= 0 and 0 for every k < 0; tree layouts call it
// with k-1 and k-2 for trees of order k, negative cases included.
std::int32_t Pow2(std::int32_t k);
