#pragma once

#include "TCommandCost.h"
#include "TEagerCounter.h"
#include "TLazyReplay.h"

#include <cstdint>
#include <vector>

struct TLessonStep;

// The cost of every command of the session, eager against lazy, for the
// cost view: it is told each step the lesson records, as the lesson records
// it, and keeps one row per command (see TCommandCost). The binomial heap on
// display is the eager heap, whose figures are counted from the steps'
// events (TEagerCounter) step by step, so that a running command's row
// grows as its steps are shown; the same commands are replayed at once on
// a lazy heap (TLazyReplay) at each command's first step.
//
// Φ starts at 0 for both heaps, before the session's first command, and
// each command's Φ before is the previous command's Φ after; so every total's
// Amortised - Actual is the heap's Φ now, never negative. Φ is one per tree
// on the eager heap and two per tree on the lazy heap (see TLazyHeap).
//
// To follow the session, make the ledger with the lesson and give it every
// step the lesson records, in order, from the first (the lesson lets its
// oldest steps go, the ledger keeps every command). A step of a command
// whose earlier steps it was not given is left out, as is a step given
// twice; so a view that hears of every step the window shows (after the
// lesson has heard of it) may give the ledger the lesson's newest step each
// time, even after the report of an Extract minimum on an empty heap, which
// the lesson does not record. To follow the history, AsFarAs gives the rows
// as they stood when a recorded step was shown, for every command, even
// those whose steps the lesson has let go.
class TCostLedger {
public:
    // Counts a step the lesson has just recorded.
    void Record(const TLessonStep &step);

    // Every command counted so far, in the session's order; the last may
    // still be running (Finished false).
    const std::vector<TCommandCost> &Commands() const { return commands_; }
    // The row of the command of the given number; null when no step of it
    // was counted.
    const TCommandCost *Find(std::int64_t commandNumber) const;

    // The rows as they stood when the given step of the given command was
    // shown: every earlier command whole, then that command with its eager
    // figures and totals as far as that step (a step number past its last
    // counted step means the last, and one below 1 the first). Its lazy
    // figures are those of the whole command, which the lazy heap runs at
    // once. A command not counted gives the earlier rows alone.
    std::vector<TCommandCost> AsFarAs(std::int64_t commandNumber, std::int32_t stepNumber) const;
    // The same for a recorded step, such as the one the history shows.
    std::vector<TCommandCost> AsFarAs(const TLessonStep &step) const;

    // The eager heap's Φ (its trees) after the last step counted, and the
    // lazy heap.
    std::int32_t EagerTrees() const { return eagerTrees_; }
    const TLazyHeap &Lazy() const { return lazy_.Heap(); }
    // Whether the lazy heap has been told the very element of every
    // decrease and delete (see TEagerIds), as it is unless a step was left
    // out.
    bool ElementsKnown() const { return lazy_.EagerIds().Known(); }

private:
    static void SetTotals(TCommandCost &row, const TCommandCost *previous);

    std::vector<TCommandCost> commands_;
    // The eager figures after each counted step, one list per row.
    std::vector<std::vector<TCostFigures>> eagerSteps_;
    TEagerCounter eager_;
    TLazyReplay lazy_;
    std::int32_t eagerTrees_ = 0;
};
