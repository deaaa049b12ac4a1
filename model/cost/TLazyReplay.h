#pragma once

#include "TCostFigures.h"
#include "TLazyHeap.h"

struct TLessonStep;

// The session's commands replayed on a lazy binomial heap, without steps or
// pictures, each from its first recorded step, which says everything the
// command needs: a Create's heap is the step's drawing area (Area.Heap), a
// union's second heap (Unify, Add element, Add key) is its
// TSecondHeapEvent::Second, Extract minimum takes nothing, and Decrease key
// and Delete node take the keys of their first step's TKeySetEvent (the
// first node of the old key goes, which holds the same key as the node the
// eager heap chose, if not always in the same place). An Extract on
// an empty heap records no step, so it is never replayed; it would cost
// nothing here either.
class TLazyReplay {
public:
    // Runs the command whose first step this is on the lazy heap and returns
    // its figures there. Precondition: step.Number is 1 and the commands come
    // in the session's order.
    TCostFigures Command(const TLessonStep &first);

    const TLazyHeap &Heap() const { return heap_; }

private:
    TLazyHeap heap_;
};
