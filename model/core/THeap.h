#pragma once

#include "TBinomTree.h"
#include "TStepEvent.h"
#include "TVisDinStruct.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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

private:
    TTreeList Trees_;
};
