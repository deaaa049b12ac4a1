#pragma once

// Decrease key and Delete node run as the program's window will run them,
// with every step recorded in a lesson, and root lists as text with −∞.

#include "KeyText.h"
#include "TBinomTree.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace DecreaseFixture {

// "0:[9] 3:[3 12 40 −∞ 8 20 15 60]": each tree's order and its keys in
// record order.
inline QString Keys(const THeapRecord &record)
{
    QStringList trees;
    for (const TTreeRecord &tree : record.Trees) {
        QStringList keys;
        for (const std::int32_t key : tree.Keys)
            keys << KeyText(key);
        trees << QStringLiteral("%1:[%2]").arg(tree.Degree).arg(keys.join(QLatin1Char(' ')));
    }
    return trees.join(QLatin1Char(' '));
}

inline QString Keys(const THeap &heap)
{
    return Keys(THeapRecord::Of(heap));
}

// The tree of the keys in record order with every half where the record
// puts it, made here with LinkOrdered alone, apart from the code under test.
inline std::unique_ptr<TBinomTree> OrderedTree(const std::vector<std::int32_t> &keys, std::size_t first,
                                               std::size_t size)
{
    if (size == 1)
        return std::make_unique<TBinomTree>(keys[first]);
    auto tree = std::make_unique<TBinomTree>(-1);
    tree->LinkOrdered(OrderedTree(keys, first, size / 2), OrderedTree(keys, first + size / 2, size / 2));
    return tree;
}

// The same made with Link, which chooses the root side by the keys: the
// record's own tree once heap order holds.
inline std::unique_ptr<TBinomTree> LinkedTree(const std::vector<std::int32_t> &keys, std::size_t first,
                                              std::size_t size)
{
    if (size == 1)
        return std::make_unique<TBinomTree>(keys[first]);
    auto tree = std::make_unique<TBinomTree>(-1);
    tree->Link(LinkedTree(keys, first, size / 2), LinkedTree(keys, first + size / 2, size / 2));
    return tree;
}

// A rendered heap of the recorded trees, each made by OrderedTree or LinkedTree.
inline std::unique_ptr<THeap> HeapOf(const THeapRecord &record, bool linked)
{
    THeap::TTreeList trees;
    for (const TTreeRecord &tree : record.Trees)
        trees.push_back(linked ? LinkedTree(tree.Keys, 0, tree.Keys.size())
                               : OrderedTree(tree.Keys, 0, tree.Keys.size()));
    auto heap = std::make_unique<THeap>(std::move(trees));
    heap->Render();
    return heap;
}

// Follows a heap's reports as the window does: an event is recorded once
// its picture is shown, a link's by OnLink.
class Recorder {
public:
    Recorder(THeap &heap, TLesson &lesson)
        : heap_(heap)
        , lesson_(lesson)
    {
        heap_.OnEvent = [this](const TStepEvent &event) { pending_ = event; };
        heap_.OnLink = [this] { Show(); };
    }
    ~Recorder()
    {
        heap_.OnEvent = nullptr;
        heap_.OnLink = nullptr;
    }
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;

    void Show()
    {
        if (pending_)
            lesson_.Record(*pending_, heap_);
        pending_.reset();
    }
    void Finish() { lesson_.Record(TFinishedEvent{heap_.Count, heap_.Degrees()}, heap_); }

private:
    THeap &heap_;
    TLesson &lesson_;
    std::optional<TStepEvent> pending_;
};

// Decrease key: the key set, a step per swap, the step where it stays, and
// the end of the command. Returns whether the heap took it.
inline bool RunDecrease(THeap &heap, TLesson &lesson, std::size_t tree, std::int32_t node, std::int32_t newKey)
{
    lesson.BeginCommand(TCommandKind::DecreaseKey, &heap);
    Recorder recorder(heap, lesson);
    if (!heap.DecreaseKeyBegin(tree, node, newKey))
        return false;
    recorder.Show();
    while (heap.SwapUp())
        recorder.Show();
    recorder.Show();
    recorder.Finish();
    return true;
}

// Delete node: as Decrease key to −∞, then the steps of Extract minimum.
inline bool RunDelete(THeap &heap, TLesson &lesson, std::size_t tree, std::int32_t node)
{
    lesson.BeginCommand(TCommandKind::Delete, &heap);
    Recorder recorder(heap, lesson);
    if (!heap.DeleteBegin(tree, node))
        return false;
    recorder.Show();
    while (heap.SwapUp())
        recorder.Show();
    recorder.Show();
    heap.ExtractMin();
    recorder.Show();
    heap.Consolidate();
    recorder.Finish();
    return true;
}

} // namespace DecreaseFixture
