#pragma once

// The heaps the Do it yourself tests work on, reached by the core's own
// operations, and the verdicts' kinds as readable names.

#include "HeapFixture.h"
#include "THeap.h"
#include "TMove.h"
#include "TMoveVerdict.h"

#include <QString>

#include <memory>

namespace DiyFixture {

// The worked union of the other model tests, [0/42, 1/17 over 58] with
// [0/8, 2/12], merged: the list is 0/42 0/8 1/17 2/12, and consolidation
// links 42 under 8, 17 under 8 and 12 under 8.
inline std::unique_ptr<THeap> WorkedUnionMerged()
{
    auto heap = HeapFixture::HeapOfKeys({{42}, {17, 58}});
    auto second = HeapFixture::HeapOfKeys({{8}, {12, 30, 20, 40}});
    second->MergeInto(*heap);
    return heap;
}

// The worked extraction's heap, [0/30, 1/25 over 50, 2/9 of 9 over 41 and
// 15 over 77]: 9 goes, and its children leave 0/30 0/41 1/25 1/15, which
// link 41 under 30, then (three of order 1) 25 under 15.
inline std::unique_ptr<THeap> WorkedExtraction()
{
    return HeapFixture::HeapOfKeys({{30}, {25, 50}, {9, 41, 15, 77}});
}

// The union of two heaps given by their trees' keys, merged and then
// linked `links` times as consolidation links.
inline std::unique_ptr<THeap> Merged(const QList<QList<int>> &first, const QList<QList<int>> &second, int links = 0)
{
    auto heap = HeapFixture::HeapOfKeys(first);
    auto other = HeapFixture::HeapOfKeys(second);
    other->MergeInto(*heap);
    for (int i = 0; i < links; ++i)
        heap->LinkNext();
    return heap;
}

inline QString MistakeName(TMistake mistake)
{
    switch (mistake) {
    case TMistake::None:
        return QStringLiteral("none");
    case TMistake::OrdersDiffer:
        return QStringLiteral("orders differ");
    case TMistake::NotNextPair:
        return QStringLiteral("not the next pair");
    case TMistake::FirstOfThree:
        return QStringLiteral("first of three");
    case TMistake::HeapOrder:
        return QStringLiteral("heap order");
    case TMistake::EqualKeys:
        return QStringLiteral("equal keys");
    case TMistake::NotFinished:
        return QStringLiteral("not finished");
    case TMistake::NotSmallest:
        return QStringLiteral("not the smallest");
    case TMistake::NotFirstOfEqual:
        return QStringLiteral("not the first of equal keys");
    case TMistake::NotParent:
        return QStringLiteral("not the parent");
    case TMistake::NoSwap:
        return QStringLiteral("no swap");
    case TMistake::NotInPlace:
        return QStringLiteral("not in place");
    }
    return QStringLiteral("unknown");
}

// "link 0 under 1", "finished", "pick 2", "swap with 1/4": a move by
// positions, for messages.
inline QString MoveName(const TMove &move)
{
    switch (move.Kind) {
    case TMoveKind::Link:
        return QStringLiteral("link %1 under %2").arg(move.Child).arg(move.Parent);
    case TMoveKind::Finished:
        return QStringLiteral("finished");
    case TMoveKind::Swap:
        return QStringLiteral("swap with %1/%2").arg(move.Tree).arg(move.Node);
    case TMoveKind::Pick:
        break;
    }
    return QStringLiteral("pick %1").arg(move.Position);
}

} // namespace DiyFixture
