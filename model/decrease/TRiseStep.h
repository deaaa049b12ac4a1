#pragma once

#include "TStepEvent.h"

#include <optional>

class THeap;

// The step THeap::SwapUp makes next, worked out before it is made, so that
// the window can report it as coming (as it reports a link before linking)
// and a feature can wait there for the learner's move: a TSwappedEvent while
// the rising key is smaller than its parent's, otherwise the TSettledEvent
// that ends the rise. None while no rise is under way. The event is the very
// one SwapUp then reports.
std::optional<TStepEvent> NextRiseStep(const THeap &heap);
