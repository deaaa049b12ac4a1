#include "TMoveCheck.h"

#include "THeap.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace {

std::vector<std::int32_t> RootKeys(const THeap &heap)
{
    std::vector<std::int32_t> keys;
    keys.reserve(heap.Trees().size());
    for (const auto &tree : heap.Trees())
        keys.push_back(tree->Root()->Key);
    return keys;
}

} // namespace

TMoveCheck::TMoveCheck(TDiyPhase phase, std::vector<std::int32_t> orders, std::vector<std::int32_t> keys)
    : phase_(phase)
    , orders_(std::move(orders))
    , keys_(std::move(keys))
{
    if (orders_.size() != keys_.size())
        throw std::invalid_argument("TMoveCheck: one order and one key per root");
    if (phase_ == TDiyPhase::PickMinimum && orders_.empty())
        throw std::invalid_argument("TMoveCheck: no root to pick");
    for (std::size_t j = 1; j < orders_.size(); ++j) {
        if (orders_[j] < orders_[j - 1])
            throw std::invalid_argument("TMoveCheck: the root list is not sorted by order");
        if (j >= 3 && orders_[j] == orders_[j - 3])
            throw std::invalid_argument("TMoveCheck: more than three trees of one order");
    }
    // THeap::LinkNext's scan over the orders alone: a pair of one order is
    // stepped over when a third of that order follows it.
    bool steppedOver = false;
    for (std::size_t i = 1; i < orders_.size(); ++i) {
        const bool thirdOfOrder = i + 1 < orders_.size() && orders_[i + 1] == orders_[i - 1];
        if (orders_[i - 1] != orders_[i] || thirdOfOrder) {
            steppedOver = orders_[i - 1] == orders_[i];
            continue;
        }
        next_.Earlier = std::int32_t(i - 1);
        next_.SteppedOver = steppedOver;
        break;
    }
}

TMoveCheck::TMoveCheck(TDiyPhase phase, const THeap &heap)
    : TMoveCheck(phase, heap.Degrees(), RootKeys(heap))
{
}

bool TMoveCheck::IsRoot(std::int32_t position) const
{
    return position >= 0 && position < Roots();
}

bool TMoveCheck::Fits(const TMove &move) const
{
    switch (move.Kind) {
    case TMoveKind::Link:
        return phase_ == TDiyPhase::Consolidate && IsRoot(move.Child) && IsRoot(move.Parent)
               && move.Child != move.Parent;
    case TMoveKind::Finished:
        return phase_ == TDiyPhase::Consolidate;
    case TMoveKind::Pick:
        return phase_ == TDiyPhase::PickMinimum && IsRoot(move.Position);
    }
    return false;
}

TMoveVerdict TMoveCheck::Judge(const TMove &move) const
{
    if (!Fits(move))
        throw std::invalid_argument("TMoveCheck: the move does not fit this step");
    switch (move.Kind) {
    case TMoveKind::Link:
        return JudgeLink(move.Child, move.Parent);
    case TMoveKind::Finished:
        return JudgeFinished();
    case TMoveKind::Pick:
        break;
    }
    return JudgePick(move.Position);
}

TMoveVerdict TMoveCheck::JudgeLink(std::int32_t child, std::int32_t parent) const
{
    const std::size_t c = std::size_t(child);
    const std::size_t p = std::size_t(parent);
    TMoveVerdict verdict;
    if (orders_[c] != orders_[p]) {
        verdict.Mistake = TMistake::OrdersDiffer;
        verdict.Reason = QStringLiteral("Only trees of the same order can be linked: these have orders %1 and %2")
                             .arg(orders_[std::min(c, p)])
                             .arg(orders_[std::max(c, p)]);
        return verdict;
    }
    // Two trees of one order exist in a sorted list, so a link is due.
    const std::int32_t earlier = next_.Earlier;
    const std::int32_t later = earlier + 1;
    const std::int32_t order = orders_[std::size_t(earlier)];
    const bool rightPair = std::min(child, parent) == earlier && std::max(child, parent) == later;
    if (!rightPair) {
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
    if (keys_[c] == keys_[p]) {
        verdict.Mistake = TMistake::EqualKeys;
        verdict.Reason = QStringLiteral("On equal keys the later tree's root becomes the parent");
        return verdict;
    }
    verdict.Mistake = TMistake::HeapOrder;
    verdict.Reason =
        QStringLiteral("%1 cannot go above %2: the smaller key must be the root").arg(keys_[p]).arg(keys_[c]);
    return verdict;
}

TMoveVerdict TMoveCheck::JudgeFinished() const
{
    TMoveVerdict verdict;
    if (next_.Earlier < 0)
        return verdict;
    verdict.Mistake = TMistake::NotFinished;
    verdict.Reason = QStringLiteral("Not finished: two trees of order %1 are still in the list")
                         .arg(orders_[std::size_t(next_.Earlier)]);
    return verdict;
}

std::int32_t TMoveCheck::MinPosition() const
{
    // The first smallest key, as THeap::MinPosition finds it.
    return std::int32_t(std::min_element(keys_.begin(), keys_.end()) - keys_.begin());
}

TMoveVerdict TMoveCheck::JudgePick(std::int32_t position) const
{
    const std::int32_t smallest = keys_[std::size_t(MinPosition())];
    const std::int32_t picked = keys_[std::size_t(position)];
    TMoveVerdict verdict;
    if (position == MinPosition())
        return verdict;
    if (picked == smallest) {
        verdict.Mistake = TMistake::NotFirstOfEqual;
        verdict.Reason = QStringLiteral("Both are %1: on equal keys the first tree's root goes").arg(smallest);
        return verdict;
    }
    verdict.Mistake = TMistake::NotSmallest;
    verdict.Reason = QStringLiteral("%1 is smaller than %2").arg(smallest).arg(picked);
    return verdict;
}

TMove TMoveCheck::Next() const
{
    if (phase_ == TDiyPhase::PickMinimum)
        return TMove::Pick(MinPosition());
    if (next_.Earlier < 0)
        return TMove::Finished();
    const std::int32_t earlier = next_.Earlier;
    const std::int32_t later = earlier + 1;
    const bool laterOnTop = keys_[std::size_t(later)] <= keys_[std::size_t(earlier)];
    return laterOnTop ? TMove::Link(earlier, later) : TMove::Link(later, earlier);
}

QString TMoveCheck::Words(const TMove &move) const
{
    if (!Fits(move))
        throw std::invalid_argument("TMoveCheck: the move does not fit this step");
    switch (move.Kind) {
    case TMoveKind::Link:
        return QStringLiteral("%1 under %2").arg(keys_[std::size_t(move.Child)]).arg(keys_[std::size_t(move.Parent)]);
    case TMoveKind::Finished:
        return QStringLiteral("Finished");
    case TMoveKind::Pick:
        break;
    }
    return QStringLiteral("remove %1").arg(keys_[std::size_t(move.Position)]);
}

QString TMoveCheck::ShowMe() const
{
    const TMove next = Next();
    switch (next.Kind) {
    case TMoveKind::Link:
        return QStringLiteral("Next move: %1 goes under %2.")
            .arg(keys_[std::size_t(next.Child)])
            .arg(keys_[std::size_t(next.Parent)]);
    case TMoveKind::Finished:
        return QStringLiteral("Next move: Finished, as no two trees share an order.");
    case TMoveKind::Pick:
        break;
    }
    return QStringLiteral("Next move: remove %1, the first root with the smallest key.")
        .arg(keys_[std::size_t(next.Position)]);
}
