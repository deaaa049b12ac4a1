#pragma once

#include "TCostFigures.h"
#include "TStepEvent.h"

#include <cstdint>

// Counts one command's actual cost on the binomial heap on display from the
// events of its recorded steps, one step at a time, and follows Φ, the
// number of trees, through them. What each event costs:
// - TCreatedEvent (Create heap, Create heap from keys): one per element. The
//   new heap's roots are placed in an empty list (one each), and a tree of
//   order k is made of 2^k - 1 links (one each), so n elements in
//   popcount(n) trees cost popcount(n) + n - popcount(n) = n. Counting the
//   roots alone would let a heap of 32 elements appear for one unit while
//   its tree holds 31 links. The command replaces the heap: the old trees
//   go without a link, so Φ may fall and the amortised cost may be below
//   the actual one.
// - TSecondHeapEvent: nothing; the second heap is only shown. Its roots are
//   remembered for the merge.
// - TMergedEvent: one per root of the second heap, each placed once in the
//   list. The roots the list already held are not counted: they stay where
//   they are, and each was paid for when it was placed. So adding one
//   element that makes L links costs 1 + L and changes Φ by 1 - L, an
//   amortised cost of exactly 2, and a union with a heap of m trees costs
//   2m amortised.
// - TLinkedEvent: one per link.
// - TExtractedEvent: one per root of the list, every one of which the
//   search for the smallest looks at, and one per child returned to the
//   list.
// - TFinishedEvent: nothing; the command is over.
// - TExtractPlannedEvent: nothing; the search is counted once, when the
//   extraction is made, whether or not its plan was reported.
// - TNothingToExtractEvent: nothing; no command runs.
// - TKeySetEvent: nothing; setting one key is part of the swap that follows
//   or of none, and a decrease that moves nothing costs no unit.
// - TSwappedEvent: one per swap, counted in Swapped (below).
// - TSettledEvent: nothing; the last comparison moves no key. A decrease
//   key changes no tree, so Φ stays; a delete's extraction is counted by
//   its own events.
// Every event type has its own handler and none is caught by a general one,
// so an event type added to TStepEvent does not compile until it has one.
class TEagerCounter {
public:
    // Starts a command on a heap of the given number of trees.
    void Begin(std::int32_t trees);
    // Counts the event of the command's next step.
    void Count(const TStepEvent &event);

    // The figures so far: PhiAfter is the trees after the last step counted.
    const TCostFigures &Figures() const { return figures_; }
    // Whether the last step counted was the command's last (a heap created,
    // or a union or extraction finished).
    bool Finished() const { return finished_; }

private:
    void On(const TCreatedEvent &created);
    void On(const TSecondHeapEvent &second);
    void On(const TMergedEvent &merged);
    void On(const TLinkedEvent &linked);
    void On(const TExtractPlannedEvent &planned);
    void On(const TExtractedEvent &extracted);
    void On(const TFinishedEvent &finished);
    void On(const TNothingToExtractEvent &nothing);
    void On(const TKeySetEvent &set);
    void On(const TSwappedEvent &swapped);
    void On(const TSettledEvent &settled);

    // The one place where a decrease key's swaps are counted: one per swap
    // of a key with its parent's, which leaves Φ as it is. Delete node
    // decreases its key below every other first, so its swaps come here too.
    void Swapped(std::int32_t swaps);

    TCostFigures figures_;
    // The roots of the second heap of a union, placed at its merge.
    std::int32_t incoming_ = 0;
    bool finished_ = false;
};
