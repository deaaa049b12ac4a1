#pragma once

#include <QString>

#include <cstdint>
#include <limits>

// The key a node is given when Delete node removes it: below every key a
// heap holds (keys are 0 to 99), so that every comparison, the rise to its
// tree's root and THeap::MinPosition treat it as smaller than any other key,
// and Extract minimum then takes it. No sum or difference of keys is ever
// made, so the lowest integer cannot overflow anywhere.
inline constexpr std::int32_t MinusInfinity = std::numeric_limits<std::int32_t>::min();

// A key as pictures and sentences write it: "42", or "−∞" for MinusInfinity.
QString KeyText(std::int32_t key);

// A key as a screen reader should say it: "42", or "minus infinity".
QString SpokenKey(std::int32_t key);
