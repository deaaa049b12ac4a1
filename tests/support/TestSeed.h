#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <optional>

// The seed of every randomized test. QUORVEL_SEED, when set, is the seed:
// a whole number from 0 to 4294967295, as a run prints it. Unset, a test's
// own fixed seed is used, or else one seed drawn for the whole process.
// Either way it is printed, so that any run can be repeated exactly; a
// value that is set but is no such number ends the test at once, since
// running on with another seed would make a replay look as if it passed.

// The seed a value of QUORVEL_SEED names, or none when it names no seed.
inline std::optional<std::uint32_t> SeedFromText(const QString &text)
{
    // Digits only: toUInt would also take a sign, spaces and 0x.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const qulonglong value = text.toULongLong();
    if (value > 0xffffffffull)
        return std::nullopt;
    return std::uint32_t(value);
}

// The seed, printed as "<what> seed: N (set QUORVEL_SEED=N to repeat)";
// byDefault, when given, stands in for a drawn one.
inline std::uint32_t TestSeed(const char *what, std::optional<std::uint32_t> byDefault = std::nullopt)
{
    static const std::optional<std::uint32_t> given = []() -> std::optional<std::uint32_t> {
        if (!qEnvironmentVariableIsSet("QUORVEL_SEED"))
            return std::nullopt;
        const QString text = qEnvironmentVariable("QUORVEL_SEED");
        const std::optional<std::uint32_t> seed = SeedFromText(text);
        if (!seed)
            qFatal("QUORVEL_SEED=%s is no seed: set it to a whole number from 0 to 4294967295", qPrintable(text));
        return seed;
    }();
    static const std::uint32_t drawn = QRandomGenerator::system()->generate();
    const std::uint32_t seed = given ? *given : byDefault.value_or(drawn);
    qInfo("%s seed: %u (set QUORVEL_SEED=%u to repeat)", what, seed, seed);
    return seed;
}
