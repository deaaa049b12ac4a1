#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// A seed as the user types it, in a dialog or on the command line: a decimal
// number from 0 to 4294967295, ASCII digits only, blanks around it allowed.
struct TSeedText {
    static std::optional<std::uint32_t> Parse(const QString &text);

    // Why the text is no seed, in one sentence; empty for a valid seed.
    static QString Error(const QString &text);
};
