#pragma once

#include "TBinomTree.h"
#include "THeapRecord.h"
#include "TStepEvent.h"
#include "TVisDinStruct.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The node that Decrease key or Delete node is moving up (see THeap's
// DecreaseKeyBegin), by the names TKeySetEvent uses.
struct TRisingNode {
    std::int32_t Tree = 0;
    std::int32_t Node = 0;
    std::int32_t Key = 0;
    // Delete node: the key is MinusInfinity, and Extract minimum follows.
    bool Deleting = false;
    // The swaps made so far.
    std::int32_t Swaps = 0;
};

// A binomial heap: an element count and a root list of binomial trees in
// order of degree. After construction and after Consolidate the degrees
// strictly increase along the list; between MergeInto or ExtractMin and the
// next Consolidate the list is sorted by degree with at most two trees of a
// degree. The picture is the laid-out root list made by Render; its height
// starts at CellSize and never shrinks.
class THeap : public TVisDinStruct {
public:
    using TTreeList = std::vector<std::unique_ptr<TBinomTree>>;

    // A random heap of n elements: one tree per set bit of n, in increasing order.
    explicit THeap(std::uint16_t n);

    // A heap whose root list is exactly the given trees (sorted by degree)
    // and whose Count is their size; for heaps re-created from a record.
    explicit THeap(TTreeList trees);

    // The heap that adding the keys one after another to an empty heap
    // builds: each key is a one-element heap merged in and consolidated,
    // without any display step.
    static std::unique_ptr<THeap> FromKeys(const std::vector<std::int32_t> &keys);

    // The number of elements. Raised by MergeInto on the receiving heap and
    // lowered by ExtractMin; nothing recomputes it from the trees.
    std::int32_t Count = 0;

    const TTreeList &Trees() const { return Trees_; }

    // Runs after every link of Consolidate and LinkNext, once the picture is
    // redrawn. The main window sets it to show the heap and wait at its step
    // gate; unset, a link shows nothing.
    std::function<void()> OnLink;

    // Told what each operation did: the merge (on the receiving heap), each
    // link (after Render, before OnLink) and the extraction.
    std::function<void(const TStepEvent &)> OnEvent;

    // Told of each link before it is made, with the keys and positions of
    // the two roots; DegreesAfter is what the list will hold afterwards.
    std::function<void(const TLinkedEvent &)> OnLinkPlanned;

    // The position of the root ExtractMin removes: the first with the
    // smallest key. Precondition: the list is not empty.
    std::size_t MinPosition() const;

    // The degrees of the root list, in list order.
    std::vector<std::int32_t> Degrees() const;

    // Lays the root list out into Picture and sets each tree's RootX.
    void Render();

    // Walks left from Pos past every tree of greater degree than T and inserts
    // T just after where the walk stops (at the front if it runs off). Pos
    // keeps the place where the walk stopped.
    void PlaceByDegree(std::unique_ptr<TBinomTree> T, std::int32_t &Pos);

    // Moves all trees into Target's root list, keeping it sorted by degree
    // (Target's tree first where both have one of a degree), and adds Count
    // to Target's. This heap is left empty of trees.
    void MergeInto(THeap &Target);

    // Removes the tree whose root has the smallest key (the first such tree)
    // and returns that root's children to the root list. Precondition:
    // Count > 0.
    void ExtractMin();

    // Links trees of equal degree until all degrees differ; on equal root
    // keys the later tree gives the root. Three of a degree in a row: the
    // first is stepped over and the last two are linked.
    void Consolidate();

    // Makes the one link Consolidate would make next, with the same picture
    // and the same reports (OnLinkPlanned, then Render, OnEvent and OnLink),
    // and says whether there was one to make; false leaves the heap as it
    // is. Consolidate is this call repeated until it returns false, so a
    // caller that links at its own pace, one call per step, builds the very
    // heap Consolidate builds. Precondition: the list is as MergeInto,
    // ExtractMin or earlier calls left it.
    bool LinkNext();

    // Decrease key and Delete node, one step a call, so that a caller can
    // show and pause after each, as with LinkNext. A node is named by its
    // tree's position in the root list and its index in the tree's record
    // (TTreeRecord): 0 is the root, and the parent of node i is
    // TTreeRecord::Parent(i). Keys move between nodes and the trees keep
    // their shapes: every step makes the tree again from its record with
    // each half where it was (TTreeRecord::Build), so its picture is the one
    // a tree of these keys in these places has. Each step redraws (Render)
    // before it reports its event through OnEvent; OnLink is left to links.
    // MergeInto, ExtractMin, LinkNext and a new Begin end a rise that is
    // under way, leaving its key where it has got to.
    //
    //   heap.DecreaseKeyBegin(tree, node, newKey);   // TKeySetEvent
    //   while (heap.SwapUp()) { show, pause }        // TSwappedEvent each
    //                                                // TSettledEvent last
    //   Delete node: DeleteBegin(tree, node), the same SwapUp loop, then
    //   ExtractMin() (which takes the MinusInfinity root) and Consolidate().
    //   Either ends, as every command does, with the caller's TFinishedEvent.

    // Sets the node's key to newKey, redraws and reports a TKeySetEvent.
    // Refused, changing and reporting nothing, unless the node exists and
    // 0 <= newKey < its key (see TNewKeyText for the reasons a dialog
    // gives).
    bool DecreaseKeyBegin(std::size_t tree, std::int32_t node, std::int32_t newKey);

    // The same for Delete node: the key becomes MinusInfinity. Refused
    // unless the node exists and holds a key other than MinusInfinity.
    bool DeleteBegin(std::size_t tree, std::int32_t node);

    // One step of the rise. While the key is smaller than its parent's, the
    // two change places: redraws, reports a TSwappedEvent and returns true.
    // Once it is at the root or its parent's key is not larger, redraws,
    // reports a TSettledEvent, ends the rise and returns false. With no rise
    // under way it returns false and reports nothing.
    bool SwapUp();

    // The node now rising, from a Begin up to the SwapUp that returns false.
    std::optional<TRisingNode> Rising() const;

    // The swaps a decrease of the node to newKey would make: how many of the
    // keys above it, from its parent up, are larger than newKey before the
    // first that is not. Precondition: the node exists.
    std::int32_t SwapsFor(std::size_t tree, std::int32_t node, std::int32_t newKey) const;

    // Whether the root list has a tree at that position with that node.
    bool HasNode(std::size_t tree, std::int32_t node) const;

private:
    bool BeginRise(std::size_t tree, std::int32_t node, std::int32_t newKey, bool deleting);

    // A rise under way: its node and the record of its tree, from which the
    // tree is made again after every change.
    struct TRise {
        TRisingNode Node;
        TTreeRecord Record;
    };

    TTreeList Trees_;
    std::optional<TRise> rise_;
};
