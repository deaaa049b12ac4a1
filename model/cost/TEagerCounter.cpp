/*
 * Adds up one command's cost as its events arrive, once Begin has reset the figures. Count hands
 * each event to the On for its type, which may add to Actual and, where the event carries the new
 * root list, sets PhiAfter to its length. Order matters: a merge adds the root count that the
 * second heap's event stored, and an extraction reads PhiAfter as the earlier events left it.
 */
#include "TEagerCounter.h"

#include <variant>

void TEagerCounter::Begin(std::int32_t trees)
{
    // Φ after starts equal to Φ before, so a command whose events change no tree leaves Φ as it
    // was.
    figures_ = TCostFigures{0, trees, trees};
    incoming_ = 0;
    finished_ = false;
}

void TEagerCounter::Count(const TStepEvent &event)
{
    // No catch-all: an event type without an On of its own stops the build here.
    std::visit([this](const auto &step) { On(step); }, event);
}

void TEagerCounter::On(const TCreatedEvent &created)
{
    figures_.Actual += created.Count;
    figures_.PhiAfter = std::int32_t(created.Orders.size());
    finished_ = true;
}

void TEagerCounter::On(const TSecondHeapEvent &second)
{
    incoming_ = std::int32_t(second.Second.Trees.size());
}

void TEagerCounter::On(const TMergedEvent &merged)
{
    figures_.Actual += incoming_;
    figures_.PhiAfter = std::int32_t(merged.Degrees.size());
}

void TEagerCounter::On(const TLinkedEvent &linked)
{
    figures_.Actual += 1;
    figures_.PhiAfter = std::int32_t(linked.DegreesAfter.size());
}

void TEagerCounter::On(const TExtractPlannedEvent &)
{
}

void TEagerCounter::On(const TExtractedEvent &extracted)
{
    // The trees before the extraction are the roots its search looked at.
    figures_.Actual += figures_.PhiAfter + std::int32_t(extracted.ChildOrders.size());
    // Replaced last, since the sum above still needs the old count.
    figures_.PhiAfter = std::int32_t(extracted.DegreesAfter.size());
}

void TEagerCounter::On(const TFinishedEvent &finished)
{
    figures_.PhiAfter = std::int32_t(finished.Orders.size());
    finished_ = true;
}

void TEagerCounter::On(const TNothingToExtractEvent &)
{
}

void TEagerCounter::On(const TKeySetEvent &)
{
}

void TEagerCounter::On(const TSwappedEvent &)
{
    Swapped(1);
}

void TEagerCounter::On(const TSettledEvent &)
{
}

void TEagerCounter::Swapped(std::int32_t swaps)
{
    figures_.Actual += swaps;
}
