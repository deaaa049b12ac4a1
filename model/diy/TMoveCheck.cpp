/*
 * Judges a learner's move against the one right move of a step and words the answer. The
 * constructors validate and copy the list, and for consolidation work out the next link once, in
 * next_; a rise also keeps the recorded heap and the rising node. Judge sends a move that passes
 * Fits to the method for its kind, while Next derives the right move from the same state and
 * ShowMe puts it into words. Judge and Next apply the same tie rules, so a change to one must be
 * made in the other, or the move shown would be judged wrong.
 */
#include "TMoveCheck.h"

#include "KeyText.h"
#include "THeap.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace {

// Keys come out in list order, so that entry i belongs to the same tree as entry i of the orders.
std::vector<std::int32_t> RootKeys(const THeap &heap)
{
    std::vector<std::int32_t> keys;
    keys.reserve(heap.Trees().size());
    for (const auto &tree : heap.Trees())
        keys.push_back(tree->Root()->Key);
    return keys;
}

} // namespace

// Passing false makes a Rise throw, as no rising node can follow from orders and keys alone.
TMoveCheck::TMoveCheck(TDiyPhase phase, std::vector<std::int32_t> orders, std::vector<std::int32_t> keys)
    : TMoveCheck(phase, std::move(orders), std::move(keys), false)
{
}

// The other constructors all delegate here, so the list is checked in every phase. The flag is a
// promise that the calling constructor sets the rising node in its own body.
TMoveCheck::TMoveCheck(TDiyPhase phase, std::vector<std::int32_t> orders, std::vector<std::int32_t> keys,
                       bool risingNodeFollows)
    : phase_(phase)
    , orders_(std::move(orders))
    , keys_(std::move(keys))
{
    // The parameters have been moved from by now; the checks must read the members.
    if (phase_ == TDiyPhase::Rise && !risingNodeFollows)
        throw std::invalid_argument("TMoveCheck: a rise needs the heap and its rising node");
    if (orders_.size() != keys_.size())
        throw std::invalid_argument("TMoveCheck: one order and one key per root");
    if (phase_ == TDiyPhase::PickMinimum && orders_.empty())
        throw std::invalid_argument("TMoveCheck: no root to pick");
    // Starting at 1 lets empty and one-root lists through.
    for (std::size_t j = 1; j < orders_.size(); ++j) {
        if (orders_[j] < orders_[j - 1])
            throw std::invalid_argument("TMoveCheck: the root list is not sorted by order");
        // The list is known to be sorted up to j, so equal ends mean four equal orders: 1 1 1 1
        // throws at j = 3, while 0 1 1 1 passes.
        if (j >= 3 && orders_[j] == orders_[j - 3])
            throw std::invalid_argument("TMoveCheck: more than three trees of one order");
    }
    // THeap::LinkNext's scan over the orders alone: a pair of one order is
    // stepped over when a third of that order follows it.
    bool steppedOver = false;
    // Orders 0 1 1 1 show the scan: i = 1 differs, i = 2 is a pair with a third behind it and is
    // stepped over, i = 3 gives Earlier = 2 with SteppedOver true. Without a pair the loop runs
    // out and Earlier stays -1.
    for (std::size_t i = 1; i < orders_.size(); ++i) {
        // Comparing the outer two is enough, since in a sorted list the one between them has the
        // same order.
        const bool thirdOfOrder = i + 1 < orders_.size() && orders_[i + 1] == orders_[i - 1];
        if (orders_[i - 1] != orders_[i] || thirdOfOrder) {
            // True only for a pair passed over because of a third; at most three trees share an
            // order, so the very next step then ends the loop.
            steppedOver = orders_[i - 1] == orders_[i];
            continue;
        }
        next_.Earlier = std::int32_t(i - 1);
        next_.SteppedOver = steppedOver;
        break;
    }
}

TMoveCheck::TMoveCheck(TDiyPhase phase, const THeap &heap)
    : TMoveCheck(phase, heap.Degrees(), RootKeys(heap), true)
{
    // The other phases need just orders and keys, so heap_ stays empty for them.
    if (phase_ != TDiyPhase::Rise)
        return;
    const std::optional<TRisingNode> rising = heap.Rising();
    if (!rising)
        throw std::invalid_argument("TMoveCheck: no key is rising");
    heap_ = THeapRecord::Of(heap);
    risingTree_ = rising->Tree;
    risingNode_ = rising->Node;
}

// The delegated constructor checks the root list first; the node is checked after that.
TMoveCheck::TMoveCheck(const THeapRecord &heap, std::int32_t tree, std::int32_t node)
    : TMoveCheck(TDiyPhase::Rise, heap.Orders(), heap.RootKeys(), true)
{
    // The order of the tests matters: the tree's position is proved valid before its keys are
    // looked up.
    if (tree < 0 || std::size_t(tree) >= heap.Trees.size() || node < 0
        || std::size_t(node) >= heap.Trees[std::size_t(tree)].Keys.size())
        throw std::invalid_argument("TMoveCheck: the rising node is not in the heap");
    heap_ = heap;
    risingTree_ = tree;
    risingNode_ = node;
}

bool TMoveCheck::IsRoot(std::int32_t position) const
{
    return position >= 0 && position < Roots();
}

// The phase is tested first in each case, so a move of the wrong phase never reaches the position
// tests. A Swap with any existing node fits, even the rising one, because clicking the wrong node
// is a mistake to explain and not a misuse.
bool TMoveCheck::Fits(const TMove &move) const
{
    switch (move.Kind) {
    case TMoveKind::Link:
        return phase_ == TDiyPhase::Consolidate && IsRoot(move.Child) && IsRoot(move.Parent)
               && move.Child != move.Parent;
    case TMoveKind::Finished:
        return phase_ == TDiyPhase::Consolidate || phase_ == TDiyPhase::Rise;
    case TMoveKind::Pick:
        return phase_ == TDiyPhase::PickMinimum && IsRoot(move.Position);
    case TMoveKind::Swap:
        return phase_ == TDiyPhase::Rise && move.Tree >= 0
               && std::size_t(move.Tree) < heap_.Trees.size() && move.Node >= 0
               && std::size_t(move.Node) < heap_.Trees[std::size_t(move.Tree)].Keys.size();
    }
    return false;
}

TMoveVerdict TMoveCheck::Judge(const TMove &move) const
{
    // The Judge methods index the vectors without checks of their own and rely on this test.
    if (!Fits(move))
        throw std::invalid_argument("TMoveCheck: the move does not fit this step");
    switch (move.Kind) {
    case TMoveKind::Link:
        return JudgeLink(move.Child, move.Parent);
    case TMoveKind::Finished:
        // Finished is the one kind that two phases share, so the phase picks the rule.
        return phase_ == TDiyPhase::Rise ? JudgeRiseFinished() : JudgeFinished();
    case TMoveKind::Swap:
        return JudgeSwap(move.Tree, move.Node);
    case TMoveKind::Pick:
        break;
    }
    return JudgePick(move.Position);
}

// The tests run from the pair to its roots and the first failure is the one reported. The default
// verdict has no mistake, so returning it untouched means the move is right.
TMoveVerdict TMoveCheck::JudgeLink(std::int32_t child, std::int32_t parent) const
{
    const std::size_t c = std::size_t(child);
    const std::size_t p = std::size_t(parent);
    TMoveVerdict verdict;
    if (orders_[c] != orders_[p]) {
        verdict.Mistake = TMistake::OrdersDiffer;
        // min and max put the left tree's order first, whichever root was to be the parent.
        verdict.Reason = QStringLiteral("Only trees of the same order can be linked: these have orders %1 and %2")
                             .arg(orders_[std::min(c, p)])
                             .arg(orders_[std::max(c, p)]);
        return verdict;
    }
    // Two trees of one order exist in a sorted list, so a link is due.
    const std::int32_t earlier = next_.Earlier;
    const std::int32_t later = earlier + 1;
    const std::int32_t order = orders_[std::size_t(earlier)];
    // Which root goes on top is ignored here and judged further down. With orders 0 0 2 2, linking
    // positions 2 and 3 fails because Earlier is 0, and the reason names order 0.
    const bool rightPair = std::min(child, parent) == earlier && std::max(child, parent) == later;
    if (!rightPair) {
        // With orders 1 1 1 the right pair is 1 and 2, so a link of 0 with either of them gets the
        // sentence about three trees.
        const bool takesFirst = next_.SteppedOver && (child == earlier - 1 || parent == earlier - 1);
        verdict.Mistake = takesFirst ? TMistake::FirstOfThree : TMistake::NotNextPair;
        verdict.Reason =
            takesFirst
                ? QStringLiteral("Of three trees of order %1 the first stays; link the last two").arg(order)
                : QStringLiteral("Consolidation works from the left: first the two trees of order %1").arg(order);
        return verdict;
    }
    // The later tree is the link's first argument, so it wins a tie.
    const std::int32_t rightParent = keys_[std::size_t(later)] <= keys_[std::size_t(earlier)] ? later : earlier;
    if (parent == rightParent)
        return verdict;
    // The pair is right but upside down. Equal keys need their own sentence, as "the smaller key
    // must be the root" would explain nothing.
    if (keys_[c] == keys_[p]) {
        verdict.Mistake = TMistake::EqualKeys;
        verdict.Reason = QStringLiteral("On equal keys the later tree's root becomes the parent");
        return verdict;
    }
    // Keys 28 and 37 with 37 chosen as parent give "37 cannot go above 28".
    verdict.Mistake = TMistake::HeapOrder;
    verdict.Reason =
        QStringLiteral("%1 cannot go above %2: the smaller key must be the root").arg(keys_[p]).arg(keys_[c]);
    return verdict;
}

TMoveVerdict TMoveCheck::JudgeFinished() const
{
    TMoveVerdict verdict;
    // Sorting puts equal orders side by side, so no next link means that all orders differ.
    if (next_.Earlier < 0)
        return verdict;
    verdict.Mistake = TMistake::NotFinished;
    verdict.Reason = QStringLiteral("Not finished: two trees of order %1 are still in the list")
                         .arg(orders_[std::size_t(next_.Earlier)]);
    return verdict;
}

// Needs at least one key, which the constructor guarantees for PickMinimum.
std::int32_t TMoveCheck::MinPosition() const
{
    // The first smallest key, as THeap::MinPosition finds it.
    return std::int32_t(std::min_element(keys_.begin(), keys_.end()) - keys_.begin());
}

TMoveVerdict TMoveCheck::JudgePick(std::int32_t position) const
{
    // A delete's extraction picks the root of minus infinity.
    const QString smallest = KeyText(keys_[std::size_t(MinPosition())]);
    const QString picked = KeyText(keys_[std::size_t(position)]);
    TMoveVerdict verdict;
    if (position == MinPosition())
        return verdict;
    // The position was not the right one, so the same text means a later root with an equal key.
    // With keys 25 9 9, position 1 is right, position 2 ends here and position 0 gives "9 is
    // smaller than 25".
    if (picked == smallest) {
        verdict.Mistake = TMistake::NotFirstOfEqual;
        verdict.Reason = QStringLiteral("Both are %1: on equal keys the first tree's root goes").arg(smallest);
        return verdict;
    }
    verdict.Mistake = TMistake::NotSmallest;
    verdict.Reason = QStringLiteral("%1 is smaller than %2").arg(smallest, picked);
    return verdict;
}

std::int32_t TMoveCheck::RisingKey() const
{
    return heap_.Trees[std::size_t(risingTree_)].Keys[std::size_t(risingNode_)];
}

std::int32_t TMoveCheck::ParentKey() const
{
    return heap_.Trees[std::size_t(risingTree_)].Keys[std::size_t(TTreeRecord::Parent(risingNode_))];
}

// The test for the root comes first so that ParentKey is read only for a node that has a parent.
bool TMoveCheck::RiseGoesOn() const
{
    // As THeap::SwapUp decides: a strictly smaller key rises, an equal one stays.
    return risingNode_ > 0 && RisingKey() < ParentKey();
}

TMoveVerdict TMoveCheck::JudgeSwap(std::int32_t tree, std::int32_t node) const
{
    const QString key = KeyText(RisingKey());
    TMoveVerdict verdict;
    // This has to precede the reading of ParentKey below, and it answers whatever node was
    // clicked.
    if (risingNode_ == 0) {
        verdict.Mistake = TMistake::NotParent;
        verdict.Reason = QStringLiteral("%1 is a root: it has no parent to change places with").arg(key);
        return verdict;
    }
    const QString parent = KeyText(ParentKey());
    // Both numbers must match, as a node index is counted within its own tree and can occur in
    // several trees.
    if (tree != risingTree_ || node != TTreeRecord::Parent(risingNode_)) {
        verdict.Mistake = TMistake::NotParent;
        const bool itself = tree == risingTree_ && node == risingNode_;
        const QString clicked = KeyText(heap_.Trees[std::size_t(tree)].Keys[std::size_t(node)]);
        verdict.Reason = itself ? QStringLiteral("That is %1 itself: it changes places only with its parent, %2")
                                      .arg(key, parent)
                                : QStringLiteral("%1 is not the parent of %2: it changes places only with its parent, %3")
                                      .arg(clicked, key, parent);
        return verdict;
    }
    if (RiseGoesOn())
        return verdict;
    verdict.Mistake = TMistake::NoSwap;
    // The parent was clicked but the key does not rise, so the two are equal or the parent is
    // smaller: 53 below 40 gives "40 is smaller than 53: no swap".
    verdict.Reason = RisingKey() == ParentKey()
                         ? QStringLiteral("Both are %1: on equal keys there is no swap").arg(key)
                         : QStringLiteral("%1 is smaller than %2: no swap").arg(parent, key);
    return verdict;
}

// The same test as for a swap, so exactly one of Finished and the swap with the parent is right at
// a time.
TMoveVerdict TMoveCheck::JudgeRiseFinished() const
{
    TMoveVerdict verdict;
    if (!RiseGoesOn())
        return verdict;
    verdict.Mistake = TMistake::NotInPlace;
    verdict.Reason = QStringLiteral("Not finished: %1 is smaller than its parent %2")
                         .arg(KeyText(RisingKey()), KeyText(ParentKey()));
    return verdict;
}

// Works from the stored copy alone, so repeated calls give the same move.
TMove TMoveCheck::Next() const
{
    if (phase_ == TDiyPhase::Rise)
        return RiseGoesOn() ? TMove::Swap(risingTree_, TTreeRecord::Parent(risingNode_)) : TMove::Finished();
    if (phase_ == TDiyPhase::PickMinimum)
        return TMove::Pick(MinPosition());
    if (next_.Earlier < 0)
        return TMove::Finished();
    const std::int32_t earlier = next_.Earlier;
    const std::int32_t later = earlier + 1;
    // Using <= puts the later root on top on a tie, as JudgeLink demands: keys 8 and 8 link the
    // earlier under the later.
    const bool laterOnTop = keys_[std::size_t(later)] <= keys_[std::size_t(earlier)];
    return laterOnTop ? TMove::Link(earlier, later) : TMove::Link(later, earlier);
}

// Takes wrong moves too, as long as they fit the step.
QString TMoveCheck::Words(const TMove &move) const
{
    if (!Fits(move))
        throw std::invalid_argument("TMoveCheck: the move does not fit this step");
    switch (move.Kind) {
    case TMoveKind::Link:
        return QStringLiteral("%1 under %2").arg(keys_[std::size_t(move.Child)]).arg(keys_[std::size_t(move.Parent)]);
    case TMoveKind::Finished:
        return QStringLiteral("Finished");
    case TMoveKind::Swap:
        return QStringLiteral("swap %1 with %2")
            .arg(KeyText(RisingKey()), KeyText(heap_.Trees[std::size_t(move.Tree)].Keys[std::size_t(move.Node)]));
    case TMoveKind::Pick:
        break;
    }
    return QStringLiteral("remove %1").arg(KeyText(keys_[std::size_t(move.Position)]));
}

QString TMoveCheck::ShowMe() const
{
    const TMove next = Next();
    if (phase_ == TDiyPhase::Rise) {
        const QString key = KeyText(RisingKey());
        if (next.Kind == TMoveKind::Swap)
            return QStringLiteral("Next move: %1 changes places with its parent %2.").arg(key, KeyText(ParentKey()));
        // The root case is settled before the parent's key is mentioned.
        if (risingNode_ == 0)
            return QStringLiteral("Next move: Finished, as %1 is at the root.").arg(key);
        return RisingKey() == ParentKey()
                   ? QStringLiteral("Next move: Finished, as its parent %1 is not larger.").arg(KeyText(ParentKey()))
                   : QStringLiteral("Next move: Finished, as its parent %1 is smaller.").arg(KeyText(ParentKey()));
    }
    // The rise has returned above, so Finished here can only mean the end of consolidation, and
    // Pick is the one kind that reaches the last sentence.
    switch (next.Kind) {
    case TMoveKind::Link:
        return QStringLiteral("Next move: %1 goes under %2.")
            .arg(keys_[std::size_t(next.Child)])
            .arg(keys_[std::size_t(next.Parent)]);
    case TMoveKind::Finished:
        return QStringLiteral("Next move: Finished, as no two trees share an order.");
    case TMoveKind::Pick:
    case TMoveKind::Swap:
        break;
    }
    return QStringLiteral("Next move: remove %1, the first root with the smallest key.")
        .arg(KeyText(keys_[std::size_t(next.Position)]));
}
