#pragma once

#include <cstdint>

// One command's cost on one heap, in the cost view's unit (see TCostTexts),
// with the potential Φ before the command and after it: on the eager heap
// the number of trees in the root list, on the lazy heap twice that.
struct TCostFigures {
    std::int32_t Actual = 0;
    std::int32_t PhiBefore = 0;
    std::int32_t PhiAfter = 0;

    // Actual + ΔΦ. Summed over commands the Φ terms cancel, so the total is
    // the total actual cost plus the Φ left at the end, never below it,
    // since Φ starts at 0 and is never negative.
    std::int32_t Amortised() const { return Actual + PhiAfter - PhiBefore; }

    bool operator==(const TCostFigures &) const = default;
};

// The sums of the figures of the commands so far, from the session's first.
struct TCostTotals {
    std::int64_t Actual = 0;
    std::int64_t Amortised = 0;

    void Add(const TCostFigures &figures)
    {
        Actual += figures.Actual;
        Amortised += figures.Amortised();
    }

    bool operator==(const TCostTotals &) const = default;
};
