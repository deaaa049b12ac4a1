#pragma once

#include <cstdint>

// The generator behind every random key: PCG32 (the XSH RR output of a 64-bit
// linear congruential state, as published by M. E. O'Neill), seeded like the
// reference pcg32_srandom(seed, 54). Keys are mapped to 0..bound-1 by
// Lemire's multiply-and-shift with rejection, which is exactly uniform. The
// whole of it is integer arithmetic on fixed-width types, so a seed gives the
// same keys with every compiler, standard library and machine; the standard
// library's distributions give no such promise.
class TKeyGenerator {
public:
    explicit TKeyGenerator(std::uint32_t seed);

    // The next raw 32-bit output.
    std::uint32_t Next();

    // A uniform integer in 0..bound-1 from this generator. Precondition: bound > 0.
    std::uint32_t Below(std::uint32_t bound);

    // The mapping on its own, over any source of raw 32-bit outputs: the top
    // 32 bits of draw * bound, unless the low 32 bits fall below 2^32 mod
    // bound, where the draw is rejected and the next one taken. Every result
    // then stands for the same number of draws.
    template <typename TDraw>
    static std::uint32_t Uniform(std::uint32_t bound, TDraw &&draw)
    {
        std::uint64_t product = std::uint64_t(draw()) * bound;
        auto low = static_cast<std::uint32_t>(product);
        if (low < bound) {
            // 2^32 mod bound, computed in 32 bits as (2^32 - bound) mod bound.
            const std::uint32_t threshold = (0u - bound) % bound;
            while (low < threshold) {
                product = std::uint64_t(draw()) * bound;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_;
};
