#include "TEagerIds.h"

#include "TLesson.h"

#include <cstddef>
#include <utility>
#include <variant>

std::vector<TEagerIds::TTree> TEagerIds::Numbered(const THeapRecord &record, std::int32_t &nextId)
{
    std::vector<TTree> trees;
    for (const TTreeRecord &tree : record.Trees) {
        TTree numbered{tree.Degree, tree.Keys, {}};
        for (std::size_t i = 0; i < tree.Keys.size(); ++i)
            numbered.Ids.push_back(nextId++);
        trees.push_back(std::move(numbered));
    }
    return trees;
}

void TEagerIds::PlaceByDegree(TTree tree, std::int32_t &position)
{
    while (position >= 0 && trees_[std::size_t(position)].Degree > tree.Degree)
        --position;
    trees_.insert(trees_.begin() + (position + 1), std::move(tree));
}

bool TEagerIds::Matches(const THeapRecord &record) const
{
    if (record.Trees.size() != trees_.size())
        return false;
    for (std::size_t i = 0; i < trees_.size(); ++i) {
        if (record.Trees[i].Degree != trees_[i].Degree || record.Trees[i].Keys != trees_[i].Keys)
            return false;
    }
    return true;
}

void TEagerIds::Follow(const TLessonStep &step, std::int32_t &nextId)
{
    const TStepEvent &event = step.Event;
    if (std::holds_alternative<TCreatedEvent>(event)) {
        trees_ = Numbered(step.Area.Heap, nextId);
        incoming_.clear();
        known_ = true;
    } else if (const auto *second = std::get_if<TSecondHeapEvent>(&event)) {
        incoming_ = Numbered(second->Second, nextId);
    } else if (std::holds_alternative<TMergedEvent>(event)) {
        std::int32_t position = std::int32_t(trees_.size()) - 1;
        for (std::size_t j = incoming_.size(); j-- > 0;)
            PlaceByDegree(std::move(incoming_[j]), position);
        incoming_.clear();
    } else if (const auto *linked = std::get_if<TLinkedEvent>(&event)) {
        const std::size_t later = std::size_t(linked->LaterPosition);
        if (known_ && later > 0 && later < trees_.size()) {
            TTree &earlier = trees_[later - 1];
            TTree &latter = trees_[later];
            // As TBinomTree::Link: on equal keys the later tree is on top.
            const bool laterOnTop = latter.Keys.front() <= earlier.Keys.front();
            TTree upper = std::move(laterOnTop ? latter : earlier);
            const TTree &lower = laterOnTop ? earlier : latter;
            upper.Keys.insert(upper.Keys.end(), lower.Keys.begin(), lower.Keys.end());
            upper.Ids.insert(upper.Ids.end(), lower.Ids.begin(), lower.Ids.end());
            upper.Degree += 1;
            trees_[later - 1] = std::move(upper);
            trees_.erase(trees_.begin() + std::ptrdiff_t(later));
        }
    } else if (const auto *extracted = std::get_if<TExtractedEvent>(&event)) {
        const std::size_t m = std::size_t(extracted->Position);
        if (known_ && m < trees_.size()) {
            TTree tree = std::move(trees_[m]);
            trees_.erase(trees_.begin() + std::ptrdiff_t(m));
            std::int32_t position = std::int32_t(m) - 1;
            // The record's second half is the root's child of the highest
            // order; the first half keeps the root and the other children.
            while (tree.Degree > 0) {
                const std::size_t half = tree.Keys.size() / 2;
                TTree child{tree.Degree - 1, {tree.Keys.begin() + std::ptrdiff_t(half), tree.Keys.end()},
                            {tree.Ids.begin() + std::ptrdiff_t(half), tree.Ids.end()}};
                tree.Keys.resize(half);
                tree.Ids.resize(half);
                tree.Degree -= 1;
                PlaceByDegree(std::move(child), position);
            }
        }
    } else if (const auto *set = std::get_if<TKeySetEvent>(&event)) {
        if (known_ && std::size_t(set->Tree) < trees_.size()
            && std::size_t(set->Node) < trees_[std::size_t(set->Tree)].Keys.size())
            trees_[std::size_t(set->Tree)].Keys[std::size_t(set->Node)] = set->NewKey;
    } else if (const auto *swapped = std::get_if<TSwappedEvent>(&event)) {
        if (known_ && std::size_t(swapped->Tree) < trees_.size()) {
            TTree &tree = trees_[std::size_t(swapped->Tree)];
            const std::size_t from = std::size_t(swapped->From);
            const std::size_t to = std::size_t(swapped->To);
            if (from < tree.Keys.size() && to < tree.Keys.size()) {
                std::swap(tree.Keys[from], tree.Keys[to]);
                std::swap(tree.Ids[from], tree.Ids[to]);
            }
        }
    }
    // The other events move no element.
    known_ = known_ && Matches(step.Area.Heap);
}

std::optional<std::int32_t> TEagerIds::IdAt(std::int32_t tree, std::int32_t node, std::int32_t key) const
{
    if (!known_ || tree < 0 || std::size_t(tree) >= trees_.size())
        return std::nullopt;
    const TTree &at = trees_[std::size_t(tree)];
    if (node < 0 || std::size_t(node) >= at.Keys.size() || at.Keys[std::size_t(node)] != key)
        return std::nullopt;
    return at.Ids[std::size_t(node)];
}
