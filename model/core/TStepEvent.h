#pragma once

#include "THeapRecord.h"

#include <cstdint>
#include <variant>
#include <vector>

// What one step of a heap command did, as the heap and the main window
// report it. Every event carries what a learner needs to follow the step
// (keys, orders, why), so that narration, history and questions can be made
// from the events alone, without looking into the window.

// The commands that change the heap on display.
enum class TCommandKind {
    Create,
    Union,
    Add,
    Extract,
    CreateFromKeys,
    AddKey,
    // Decrease key: a chosen node's key made smaller, then risen into place.
    DecreaseKey,
    // Delete node: a chosen node's key made MinusInfinity (KeyText.h), risen
    // to its root, then removed as Extract minimum removes the smallest root.
    Delete,
};

// A new heap is on display (Create heap, or a heap built from chosen keys).
struct TCreatedEvent {
    std::int32_t Count = 0;
    std::vector<std::int32_t> Orders;
};

// The second heap of a union is shown beside the first, before the merge.
struct TSecondHeapEvent {
    std::int32_t FirstCount = 0;
    // The count asked for, before it was cut so that the union fits MaxElements.
    std::int32_t Requested = 0;
    // The second heap as it is shown: its count, orders and keys.
    THeapRecord Second;
};

// The two root lists form one, sorted by degree.
struct TMergedEvent {
    std::vector<std::int32_t> Degrees;
    // The degrees that now occur twice, in increasing order.
    std::vector<std::int32_t> Doubled;
};

// Two trees of one order were linked, or are about to be (see THeap::OnLinkPlanned).
struct TLinkedEvent {
    std::int32_t ParentKey = 0;
    std::int32_t ChildKey = 0;
    // The order of each tree before the link; the new tree has Order + 1.
    std::int32_t Order = 0;
    // Positions in the root list before the link: the earlier and the later tree.
    std::int32_t EarlierPosition = 0;
    std::int32_t LaterPosition = 0;
    // The keys of the earlier and the later root.
    std::int32_t EarlierKey = 0;
    std::int32_t LaterKey = 0;
    // Equal root keys: the later tree gives the root.
    bool EqualKeys = false;
    // Three trees of this order stood in a row, and the first was stepped over.
    bool SteppedOver = false;
    // The root list's degrees after the link.
    std::vector<std::int32_t> DegreesAfter;
};

// Extract minimum is about to remove a root: the roots it looks at.
struct TExtractPlannedEvent {
    std::vector<std::int32_t> RootKeys;
    // The position of the root that will go: the first with the smallest key.
    std::int32_t MinPosition = 0;
};

// The root with the smallest key was removed and its children returned.
struct TExtractedEvent {
    std::int32_t Key = 0;
    std::int32_t Position = 0;
    std::vector<std::int32_t> ChildOrders;
    // Key comparisons made to find the smallest root.
    std::int32_t Comparisons = 0;
    std::vector<std::int32_t> DegreesAfter;
};

// A command has run to its end (the last picture is on display).
struct TFinishedEvent {
    std::int32_t Count = 0;
    std::vector<std::int32_t> Orders;
};

// Extract minimum on an empty heap: nothing happens.
struct TNothingToExtractEvent {
};

// Decrease key and Delete node name a node by the position of its tree in
// the root list (Tree), that tree's order and the node's index in the
// tree's record (Node, see TTreeRecord): 0 is the root, and the parent of
// node i is TTreeRecord::Parent(i). Keys move between the nodes; the trees
// keep their shapes.

// The chosen node's key has been set (to MinusInfinity for Delete node) and
// is shown in its place, before it rises.
struct TKeySetEvent {
    std::int32_t OldKey = 0;
    std::int32_t NewKey = 0;
    std::int32_t Tree = 0;
    std::int32_t Order = 0;
    std::int32_t Node = 0;
    // The keys above the node, its parent's first and the root's last;
    // empty for a root.
    std::vector<std::int32_t> Ancestors;
    // How many swaps the rise will make: the keys of Ancestors, from the
    // first, that are larger than NewKey.
    std::int32_t Swaps = 0;
    // How many places hold OldKey before this node in list order (the trees
    // in root-list order, each in record order); 0 for the first of them.
    std::int32_t SameKeyBefore = 0;
};

// The rising key was smaller than its parent's, and the two changed places.
struct TSwappedEvent {
    // The rising key, now at To, and the parent's key, now at From.
    std::int32_t Key = 0;
    std::int32_t ParentKey = 0;
    std::int32_t Tree = 0;
    std::int32_t Order = 0;
    std::int32_t From = 0;
    std::int32_t To = 0;
    // Which swap of the rise this is, from 1.
    std::int32_t Number = 0;
};

// The rising key has stopped: at its tree's root, or under a parent whose
// key is not larger.
struct TSettledEvent {
    std::int32_t Key = 0;
    std::int32_t Tree = 0;
    std::int32_t Order = 0;
    std::int32_t Node = 0;
    bool AtRoot = false;
    // The key of the parent it stays under; unused at the root.
    std::int32_t ParentKey = 0;
    // The swaps the rise made.
    std::int32_t Swaps = 0;
};

// New kinds of event go at the end, so that every older kind keeps its place.
using TStepEvent = std::variant<TCreatedEvent, TSecondHeapEvent, TMergedEvent, TLinkedEvent,
                                TExtractPlannedEvent, TExtractedEvent, TFinishedEvent, TNothingToExtractEvent,
                                TKeySetEvent, TSwappedEvent, TSettledEvent>;
