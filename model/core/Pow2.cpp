#include "Pow2.h"

std::int32_t Pow2(std::int32_t k)
{
    if (k < 0)
        return 0;
    // Orders never reach 31 (a heap holds at most 35 elements); the guard
    // keeps the shift defined for any argument.
    if (k > 30)
        return INT32_MAX;
    return std::int32_t{1} << k;
}
