#pragma once

#include <cstdint>
#include <functional>

// The one source of random keys. Every session has a seed, the clock's
// unless the user gives one; the same seed and the same commands in the same
// order give the same keys everywhere (see TKeyGenerator). Keys are drawn
// only while a command builds its heaps, so a seed set between commands, or
// during a command's pauses, takes effect at the next command. Tests replace
// the draw with a fixed sequence so that every key is known.
class TRandomSource {
public:
    static constexpr std::int32_t KeyBound = 100;

    // A uniform key in 0..KeyBound-1, from the injected draw when one is set.
    static std::int32_t Key();

    // Seeds the session from the time of day.
    static void SeedFromClock();
    // Makes the seed the session's and starts its keys from the beginning.
    static void Seed(std::uint32_t seed);
    // The seed of the session, which the window shows and a lesson carries.
    static std::uint32_t SessionSeed();
    // Starts the session seed's keys again from the beginning, so that the
    // same commands replay the same heaps.
    static void Restart();

    // Replaces every later draw by the given function; an empty function
    // returns to the seeded generator, which goes on where it stood.
    static void Inject(std::function<std::int32_t()> draw);
};
