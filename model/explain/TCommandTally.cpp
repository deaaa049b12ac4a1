/*
 * Follows a heap command step by step and keeps its progress as binary addition in one
 * TBinaryState. Begin clears the state and must come first; Apply then takes the events in the
 * order they happen, since later ones build on the count and summands left by earlier ones. Events
 * without a branch in Apply leave the state as it is.
 */
#include "TCommandTally.h"

#include "Pow2.h"

#include <bit>
#include <cstddef>
#include <type_traits>

// For 3 + 5 = 8 this gives 2 + 2 - 1 = 3 carries.
std::int32_t BinaryCarries(std::int32_t a, std::int32_t b)
{
    // Each carry turns two ones into a single one further up.
    return std::popcount(std::uint32_t(a)) + std::popcount(std::uint32_t(b)) - std::popcount(std::uint32_t(a + b));
}

void TCommandTally::Begin(TCommandKind command, std::int32_t count, const std::vector<std::int32_t> &orders)
{
    state_ = TBinaryState{};
    state_.Command = command;
    state_.Count = count;
    SetTrees(orders);
}

void TCommandTally::SetTrees(const std::vector<std::int32_t> &orders)
{
    // Counts afresh, so repeated orders add up: 0, 0, 2 gives {2, 0, 1, 0, 0, 0}. Orders must not
    // be negative, as they serve as indices.
    state_.TreesOfOrder.assign(6, 0);
    for (const std::int32_t order : orders) {
        if (order >= std::int32_t(state_.TreesOfOrder.size()))
            state_.TreesOfOrder.resize(std::size_t(order) + 1, 0);
        ++state_.TreesOfOrder[std::size_t(order)];
    }
}

void TCommandTally::Apply(const TStepEvent &event)
{
    std::visit(
        [this](const auto &step) {
            using T = std::decay_t<decltype(step)>;
            if constexpr (std::is_same_v<T, TCreatedEvent>) {
                state_.Count = step.Count;
                SetTrees(step.Orders);
            } else if constexpr (std::is_same_v<T, TSecondHeapEvent>) {
                // Count and the trees wait for the merge, which keeps Pending true while a
                // non-empty second heap stands apart.
                state_.Adding = true;
                state_.First = step.FirstCount;
                state_.Second = step.Second.Count();
                state_.Carries = BinaryCarries(state_.First, state_.Second);
            } else if constexpr (std::is_same_v<T, TMergedEvent>) {
                state_.Count = state_.First + state_.Second;
                SetTrees(step.Degrees);
            } else if constexpr (std::is_same_v<T, TLinkedEvent>) {
                ++state_.Links;
                ++state_.Comparisons;
                state_.LinkOrders.push_back(step.Order);
                SetTrees(step.DegreesAfter);
            } else if constexpr (std::is_same_v<T, TExtractedEvent>) {
                // The first child has the highest order and the rest run down to 0: orders 2, 1, 0
                // hold 4 + 2 + 1 = 7 elements, one less than 2^3.
                const std::int32_t children = step.ChildOrders.empty() ? 0 : Pow2(step.ChildOrders.front() + 1) - 1;
                // Count must drop before First is derived from it: from 10 elements, removing a
                // root of order 3 leaves 9 = 2 + 7.
                state_.Count -= 1;
                state_.Adding = true;
                state_.First = state_.Count - children;
                state_.Second = children;
                state_.Carries = BinaryCarries(state_.First, state_.Second);
                state_.Comparisons += step.Comparisons;
                SetTrees(step.DegreesAfter);
            } else if constexpr (std::is_same_v<T, TFinishedEvent>) {
                state_.Count = step.Count;
                SetTrees(step.Orders);
            } else if constexpr (std::is_same_v<T, TSwappedEvent>) {
                ++state_.Swaps;
                ++state_.Comparisons;
            } else if constexpr (std::is_same_v<T, TSettledEvent>) {
                // At the root there is no parent to compare with; elsewhere one last comparison
                // ended the rise.
                if (!step.AtRoot)
                    ++state_.Comparisons;
            }
        },
        event);
}
