#pragma once

#include <QString>

#include <cstdint>

// The counts of Do it yourself mode over a command or a session. Every step
// the learner is asked for ends in one of two ways: by the learner's right
// move, after any number of wrong tries, or by Show me. A step ended by the
// learner is made; it is right first time when it had no wrong try before
// the right move. A shown step is counted apart and never as made.
// Consolidation steps are the links and the closing Finished; picks are the
// choice of the root Extract minimum removes; swaps are the steps of a
// rising key (Decrease key, Delete node) and the Finished where it stays.
struct TDiyTally {
    std::int32_t PicksRight = 0;
    std::int32_t Picks = 0;
    std::int32_t PicksShown = 0;
    std::int32_t MovesRight = 0;
    std::int32_t Moves = 0;
    std::int32_t MovesShown = 0;
    std::int32_t SwapsRight = 0;
    std::int32_t Swaps = 0;
    std::int32_t SwapsShown = 0;

    bool operator==(const TDiyTally &) const = default;

    // Whether any step has ended yet.
    bool Empty() const;

    // For the bottom strip, short: "right first time: minimum 1/1,
    // consolidation 5/6 (1 shown)"; a part without steps is left out, and
    // with none at all it is "right first time: no moves yet". Swaps come
    // first ("swaps 2/3"), as a delete's rise comes before its pick.
    QString Strip() const;

    // For the transcript, one sentence: "Minimum right first time: 1 of 1;
    // consolidation moves right first time: 5 of 6, 1 shown." A part without
    // steps is left out; with none at all the sentence is empty. Swaps come
    // first ("Swaps right first time: 2 of 3; ...").
    QString Sentence() const;
};
