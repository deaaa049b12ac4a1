/*
 * Draws keys from one process-wide session that holds a seed, its generator and an optional
 * injected draw. Seeding replaces seed and generator together and leaves an injected draw in
 * place.
 */
#include "TRandomSource.h"

#include "TKeyGenerator.h"

#include <chrono>
#include <utility>

namespace {

// The seed a program has before anything seeds it; the main window seeds
// the session from the clock when it is created.
constexpr std::uint32_t FirstSeed = 5489u;

struct TSession {
    std::uint32_t seed = FirstSeed;
    TKeyGenerator generator{FirstSeed};
    std::function<std::int32_t()> injected;
};

TSession &Session()
{
    // Built on the first call, so even static initialisers elsewhere can use it.
    static TSession session;
    return session;
}

} // namespace

std::int32_t TRandomSource::Key()
{
    TSession &session = Session();
    // An injected draw bypasses the generator, whose state stays where it was.
    if (session.injected)
        return session.injected();
    return static_cast<std::int32_t>(session.generator.Below(KeyBound));
}

void TRandomSource::SeedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits of the count, the part that changes fastest.
    Seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

void TRandomSource::Seed(std::uint32_t seed)
{
    TSession &session = Session();
    session.seed = seed;
    session.generator = TKeyGenerator(seed);
}

std::uint32_t TRandomSource::SessionSeed()
{
    return Session().seed;
}

void TRandomSource::Restart()
{
    Seed(Session().seed);
}

void TRandomSource::Inject(std::function<std::int32_t()> draw)
{
    Session().injected = std::move(draw);
}
