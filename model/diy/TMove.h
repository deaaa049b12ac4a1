#pragma once

#include <cstdint>

// What the learner does in Do it yourself mode at one step.
enum class TMoveKind {
    // Hang one root under another during a consolidation.
    Link,
    // Say that the consolidation is over.
    Finished,
    // Choose the root Extract minimum removes.
    Pick,
    // Decrease key or Delete node: change the rising key's place with the
    // node clicked, which should be its parent.
    Swap,
};

// One move of the learner. Positions are places in the root list as it
// stands before the move, counted from 0 at the left, as TLinkedEvent
// counts them; a move says nothing of which trees are involved beyond that,
// so it is only meaningful together with the list it was made on (see
// TMoveCheck).
struct TMove {
    TMoveKind Kind = TMoveKind::Finished;
    // Link: the root that goes under, and the root it goes under.
    std::int32_t Child = -1;
    std::int32_t Parent = -1;
    // Pick: the root to remove.
    std::int32_t Position = -1;
    // Swap: the node clicked, by its tree's position in the root list and
    // its index in the tree's record (as TNodeCircles names nodes).
    std::int32_t Tree = -1;
    std::int32_t Node = -1;

    static TMove Link(std::int32_t child, std::int32_t parent);
    static TMove Finished();
    static TMove Pick(std::int32_t position);
    static TMove Swap(std::int32_t tree, std::int32_t node);

    bool operator==(const TMove &) const = default;
};
