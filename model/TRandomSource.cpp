/*
 * Hands out keys from one shared generator, or from an injected function while one is set. Both
 * live in function-local statics, so they exist before their first use.
 */
#include "TRandomSource.h"

#include <chrono>

std::mt19937 &TRandomSource::Generator()
{
    // The fixed seed repeats the same sequence in every run until Seed is called.
    static std::mt19937 generator{5489u};
    return generator;
}

std::function<std::int32_t()> &TRandomSource::Injected()
{
    static std::function<std::int32_t()> injected;
    return injected;
}

std::int32_t TRandomSource::Key()
{
    // Injected values are returned as they come, without a range check, and do not advance the
    // generator.
    if (auto &draw = Injected())
        return draw();
    // Both bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::int32_t> uniform(0, KeyBound - 1);
    return uniform(Generator());
}

void TRandomSource::SeedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void TRandomSource::Seed(std::uint32_t seed)
{
    Generator().seed(seed);
}

void TRandomSource::Inject(std::function<std::int32_t()> draw)
{
    // Passing an empty function brings the generator back.
    Injected() = std::move(draw);
}
