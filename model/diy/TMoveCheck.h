#pragma once

#include "THeapRecord.h"
#include "TMove.h"
#include "TMoveVerdict.h"

#include <QString>

#include <cstdint>
#include <vector>

class THeap;

// Which moves a Do it yourself step asks for.
enum class TDiyPhase {
    // Extract minimum, before the removal: the learner picks the root that goes.
    PickMinimum,
    // After a union's merge or an extraction's removal: the learner links
    // trees of equal order one pair at a time, then says Finished.
    Consolidate,
    // Decrease key or Delete node, once the key is set: the learner swaps
    // the rising key with its parent's, one level a step, then says
    // Finished where it stays.
    Rise,
};

// The judge of Do it yourself mode: given the root list as it stands at a
// step (the orders and root keys of its trees in list order) and the phase,
// it says whether a move is the one the program makes at that point, why
// not when it is not, and which move is right. It never changes a heap;
// the caller makes a right move happen with the core's own operations, so
// that the heap, its pictures and every report are exactly the program's:
//
//   Union:    MergeInto as without the mode; then, until the learner's
//             Finished is right, one TMoveCheck(Consolidate, heap) per
//             step, and for each right link (or a link shown) one call of
//             heap.LinkNext().
//   Extract:  TMoveCheck(PickMinimum, heap); once the pick is right (or
//             shown), heap.ExtractMin(), which removes the very root
//             Next() names; then consolidate as after a union.
//   Decrease key and Delete node: heap.DecreaseKeyBegin or DeleteBegin as
//             without the mode; then, until the learner's Finished is
//             right, one TMoveCheck(Rise, heap) per step, and for each
//             right swap (or a swap shown) one call of heap.SwapUp(); the
//             right Finished is the SwapUp that returns false. A delete
//             then picks and consolidates as Extract minimum does.
//
// A wrong move changes nothing: judge the next try against the same list.
// The right link is the pair THeap::Consolidate links next, worked out by
// its rule: scanning from the left, the first two neighbours of equal order,
// except that where a third of that order follows, the first is stepped
// over and the last two are linked; on top goes the smaller root key, and
// on equal keys the later tree's root. The right pick is the first root
// with the smallest key (THeap::MinPosition).
class TMoveCheck {
public:
    // orders and keys give each root's order and key, in list order.
    // Preconditions (std::invalid_argument otherwise): both have one entry
    // per root, the orders never decrease along the list and no order
    // occurs more than three times (as merging, extracting and linking
    // leave the list), and PickMinimum has at least one root. A Rise needs
    // the rising node, which orders and keys do not say: use the
    // constructors below.
    TMoveCheck(TDiyPhase phase, std::vector<std::int32_t> orders, std::vector<std::int32_t> keys);
    // The root list of the heap as it stands now; it is copied, so the
    // check stays valid, describing that moment, when the heap changes.
    // For Rise, the heap must have a rise under way (THeap::Rising;
    // std::invalid_argument otherwise, as for Rise from orders and keys).
    TMoveCheck(TDiyPhase phase, const THeap &heap);
    // A Rise step on a recorded root list: the rising key is node `node` of
    // the tree at position `tree`. Precondition (std::invalid_argument
    // otherwise): that node exists.
    TMoveCheck(const THeapRecord &heap, std::int32_t tree, std::int32_t node);

    TDiyPhase Phase() const { return phase_; }
    std::int32_t Roots() const { return std::int32_t(orders_.size()); }
    const std::vector<std::int32_t> &Orders() const { return orders_; }
    const std::vector<std::int32_t> &Keys() const { return keys_; }

    // Whether Judge can take the move: a Link of two different roots of the
    // list or Finished while consolidating, a Pick of a root of the list
    // while picking the minimum, a Swap with any node of the heap or
    // Finished while a key rises. A user interface that lets a click on the
    // same root twice undo the first click never hands on such a move.
    bool Fits(const TMove &move) const;

    // The verdict on a move; throws std::invalid_argument unless Fits(move).
    // A wrong move gets exactly one kind of mistake, with these sentences
    // (keys and orders filled in from the list):
    //
    //   OrdersDiffer     "Only trees of the same order can be linked: these
    //                    have orders 0 and 2" (the left tree's order first)
    //   FirstOfThree     "Of three trees of order 1 the first stays; link
    //                    the last two"
    //   NotNextPair      "Consolidation works from the left: first the two
    //                    trees of order 0" (the order of the right link)
    //   HeapOrder        "37 cannot go above 28: the smaller key must be the
    //                    root" (the learner's parent, then child)
    //   EqualKeys        "On equal keys the later tree's root becomes the
    //                    parent"
    //   NotFinished      "Not finished: two trees of order 1 are still in
    //                    the list" (the order of the right link)
    //   NotSmallest      "9 is smaller than 25" (the smallest key, then the
    //                    key picked)
    //   NotFirstOfEqual  "Both are 9: on equal keys the first tree's root
    //                    goes"
    //   NotParent        "17 is not the parent of 5: it changes places
    //                    only with its parent, 40", "That is 5 itself: ...",
    //                    or at a root "5 is a root: it has no parent to
    //                    change places with"
    //   NoSwap           "40 is smaller than 53: no swap" (the parent's
    //                    key, then the rising one), "Both are 40: on equal
    //                    keys there is no swap"
    //   NotInPlace       "Not finished: 5 is smaller than its parent 40"
    //
    // Where several fit a link, the first in this order is named, from the
    // mistake about the trees themselves to the one about their roots:
    // OrdersDiffer (whatever else is wrong with the pair), then
    // FirstOfThree (any pair that takes the stepped-over first of three,
    // with the second or the third), then NotNextPair (any other pair of
    // one order that is not the right one, whichever root is on top), and
    // only for the right pair with the wrong root on top HeapOrder, or
    // EqualKeys when the two keys are equal. The order of the two roots of
    // a pair does not matter for the first three kinds.
    TMoveVerdict Judge(const TMove &move) const;

    // The right move at this step, for Show me: the next link (child and
    // parent), Finished once no two trees share an order, or the pick; the
    // swap with the parent, or Finished once the rising key stays.
    TMove Next() const;

    // A move in the learner's words, for the list of wrong tries: "28 under
    // 37", "Finished", "remove 25", "swap 5 with 40". Precondition: Fits(move).
    QString Words(const TMove &move) const;

    // What Show me says of Next(), as one sentence: "Next move: 42 goes
    // under 8.", "Next move: Finished, as no two trees share an order.",
    // "Next move: remove 9, the first root with the smallest key.", "Next
    // move: 5 changes places with its parent 40.", "Next move: Finished, as
    // its parent 3 is smaller."
    QString ShowMe() const;

private:
    TMoveCheck(TDiyPhase phase, std::vector<std::int32_t> orders, std::vector<std::int32_t> keys,
               bool risingNodeFollows);

    // The link Consolidate makes next, if there is one.
    struct TNextLink {
        // The position of its earlier tree; the later one follows it; -1 if none.
        std::int32_t Earlier = -1;
        // Three of its order stood in a row, and Earlier - 1 is stepped over.
        bool SteppedOver = false;
    };

    TMoveVerdict JudgeLink(std::int32_t child, std::int32_t parent) const;
    TMoveVerdict JudgeFinished() const;
    TMoveVerdict JudgePick(std::int32_t position) const;
    TMoveVerdict JudgeSwap(std::int32_t tree, std::int32_t node) const;
    TMoveVerdict JudgeRiseFinished() const;
    // The rising key and, below its root, its parent's.
    std::int32_t RisingKey() const;
    std::int32_t ParentKey() const;
    bool RiseGoesOn() const;
    std::int32_t MinPosition() const;
    bool IsRoot(std::int32_t position) const;

    TDiyPhase phase_;
    std::vector<std::int32_t> orders_;
    std::vector<std::int32_t> keys_;
    TNextLink next_;
    // Rise: the heap's keys, and the rising node.
    THeapRecord heap_;
    std::int32_t risingTree_ = -1;
    std::int32_t risingNode_ = -1;
};
