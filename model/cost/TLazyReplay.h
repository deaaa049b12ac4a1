#pragma once

#include "TCostFigures.h"
#include "TEagerIds.h"
#include "TLazyHeap.h"

#include <cstdint>

struct TLessonStep;

// The session's commands replayed on a lazy binomial heap, without steps or
// pictures, each from its first recorded step, which says everything the
// command needs: a Create's heap is the step's drawing area (Area.Heap), a
// union's second heap (Unify, Add element, Add key) is its
// TSecondHeapEvent::Second, Extract minimum takes nothing, and Decrease key
// and Delete node take their first step's TKeySetEvent. Those two act on
// the very element the eager heap's node holds, which the replay finds by
// following every step of the heap on display (TEagerIds); should that
// place be unknown, the first node of the old key in list order goes. An
// Extract on an empty heap records no step, so it is never replayed; it
// would cost nothing here either.
class TLazyReplay {
public:
    // Runs the command whose first step this is on the lazy heap and returns
    // its figures there, Φ being TLazyHeap::Phi(). Precondition: step.Number
    // is 1, the commands come in the session's order, and Follow has been
    // given every step before this one.
    TCostFigures Command(const TLessonStep &first);
    // Follows a step of the heap on display, the first of a command after
    // its Command.
    void Follow(const TLessonStep &step);

    const TLazyHeap &Heap() const { return heap_; }
    const TEagerIds &EagerIds() const { return ids_; }

private:
    TLazyHeap heap_;
    TEagerIds ids_;
    // The first id not yet given; the lazy heap's elements get the same ids
    // as the eager heap's.
    std::int32_t nextId_ = 0;
};
