#pragma once

#include "TStepEvent.h"

#include <cstdint>
#include <vector>

// Where a command stands after a step, in the terms of binary counting: the
// root list holds one tree for each 1 of the count, a union adds two counts,
// and every link is a carry (two trees of order i make one of order i + 1).
struct TBinaryState {
    TCommandKind Command = TCommandKind::Create;
    // The elements in the heap on display.
    std::int32_t Count = 0;
    // How many trees of each order the root list holds now (index = order);
    // 2 or 3 of an order are carries still to be made.
    std::vector<std::int32_t> TreesOfOrder;
    // The two numbers being added, once known: the two heaps of a union, or
    // what an extraction leaves and the children it returns.
    bool Adding = false;
    std::int32_t First = 0;
    std::int32_t Second = 0;
    // The carries of First + Second in binary, which is the number of links
    // the command makes.
    std::int32_t Carries = 0;
    std::int32_t Links = 0;
    // Key comparisons: one per link, the roots an extraction looks at, and
    // for a rising key one per parent it meets (each swap, and the parent
    // it stops under).
    std::int32_t Comparisons = 0;
    // The swaps of a decrease key or a delete, each a key and its parent's
    // changing places. A decrease keeps the count and the trees; a delete
    // then extracts as Extract minimum does.
    std::int32_t Swaps = 0;
    // The order of the two trees of each link so far, in the order made.
    std::vector<std::int32_t> LinkOrders;

    bool operator==(const TBinaryState &) const = default;
};

// The number of carries when a and b are added in binary.
std::int32_t BinaryCarries(std::int32_t a, std::int32_t b);

// Keeps a command's count of links and comparisons and its binary state as
// its steps are reported.
class TCommandTally {
public:
    // Starts a command on a heap of count elements whose trees have the given orders.
    void Begin(TCommandKind command, std::int32_t count, const std::vector<std::int32_t> &orders);
    void Apply(const TStepEvent &event);

    const TBinaryState &State() const { return state_; }

private:
    void SetTrees(const std::vector<std::int32_t> &orders);

    TBinaryState state_;
};
