#include "TKeyGenerator.h"

namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005u;
// The reference generator's default stream; every session uses this one, so
// that the seed alone fixes the keys.
constexpr std::uint64_t Stream = 54u;

} // namespace

TKeyGenerator::TKeyGenerator(std::uint32_t seed)
    : increment_((Stream << 1u) | 1u)
{
    // The reference seeding: one step from a zero state, the seed added,
    // and one more step, so that nearby seeds start far apart.
    Next();
    state_ += seed;
    Next();
}

std::uint32_t TKeyGenerator::Next()
{
    const std::uint64_t old = state_;
    state_ = old * Multiplier + increment_;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((0u - rotation) & 31u));
}

std::uint32_t TKeyGenerator::Below(std::uint32_t bound)
{
    return Uniform(bound, [this] { return Next(); });
}
