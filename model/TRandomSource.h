#pragma once

#include <cstdint>
#include <functional>
#include <random>

// The one source of random keys. The program seeds it from the clock; tests
// replace the draw with a fixed sequence so that every key is known.
class TRandomSource {
public:
    static constexpr std::int32_t KeyBound = 100;

    // A uniform key in 0..KeyBound-1, from the injected draw when one is set.
    static std::int32_t Key();

    static void SeedFromClock();
    static void Seed(std::uint32_t seed);

    // Replaces every later draw by the given function; an empty function
    // returns to the seeded generator.
    static void Inject(std::function<std::int32_t()> draw);

private:
    static std::mt19937 &Generator();
    static std::function<std::int32_t()> &Injected();
};
