// Decrease key and Delete node on the heap: every node of random heaps
// decreased and deleted, with the heap order, the shapes, the keys, the
// swaps and the picture after every pause checked; worked examples step by
// step; what the heap refuses; the tree built with its halves given; the
// record of a moment of broken heap order drawn again as it was shown; and
// the node of minus infinity.

#include "DecreaseFixture.h"
#include "HeapInvariants.h"
#include "KeyText.h"
#include "Settings.h"
#include "TNode.h"
#include "TRandomSource.h"

#include <QFontMetrics>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

using namespace DecreaseFixture;

namespace {

std::multiset<std::int32_t> KeySet(const THeapRecord &record)
{
    std::multiset<std::int32_t> keys;
    for (const TTreeRecord &tree : record.Trees)
        keys.insert(tree.Keys.begin(), tree.Keys.end());
    return keys;
}

// How far a key newKey at the node rises, worked out from the record alone:
// the keys above it, from its parent up, that are larger, until the first
// that is not.
std::int32_t ExpectedSwaps(const std::vector<std::int32_t> &keys, std::int32_t node, std::int32_t newKey)
{
    std::int32_t swaps = 0;
    while (node > 0) {
        const std::int32_t parent = node & (node - 1);
        if (!(newKey < keys[std::size_t(parent)]))
            break;
        ++swaps;
        node = parent;
    }
    return swaps;
}

bool HeapOrdered(const std::vector<std::int32_t> &keys)
{
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i] < keys[i & (i - 1)])
            return false;
    }
    return true;
}

// The heap's picture and the rising tree's against pictures drawn afresh
// from the expected record: with the halves given, and, where heap order
// holds, also as Link and THeapRecord::Rebuild would make them.
QString PictureFault(THeap &heap, const THeapRecord &expected, std::size_t tree)
{
    if (!(THeapRecord::Of(heap) == expected))
        return QStringLiteral("keys %1, expected %2").arg(Keys(heap), Keys(expected));
    const auto ordered = HeapOf(expected, false);
    if (!(heap.Picture.Image() == ordered->Picture.Image()))
        return QStringLiteral("the heap picture differs from the one drawn with the halves given");
    if (!(heap.Trees()[tree]->Picture.Image() == ordered->Trees()[tree]->Picture.Image()))
        return QStringLiteral("the tree picture differs from the one drawn with the halves given");
    if (HeapOrdered(expected.Trees[tree].Keys)) {
        const auto linked = HeapOf(expected, true);
        if (!(heap.Picture.Image() == linked->Picture.Image()))
            return QStringLiteral("the heap picture differs from the one Link draws");
        const auto rebuilt = expected.Rebuild();
        rebuilt->Render();
        if (!(heap.Picture.Image() == rebuilt->Picture.Image()))
            return QStringLiteral("the heap picture differs from the rebuilt record's");
    }
    return {};
}

// Runs the rise that a Begin has started, comparing the heap with the
// record it must hold after every step; returns a fault or an empty text.
// expected holds the key set; node is where it starts.
QString FollowRise(THeap &heap, THeapRecord expected, std::size_t tree, std::int32_t node, std::int32_t &swaps)
{
    if (QString fault = PictureFault(heap, expected, tree); !fault.isEmpty())
        return QStringLiteral("after the key is set: ") + fault;
    std::vector<std::int32_t> &keys = expected.Trees[tree].Keys;
    swaps = 0;
    while (heap.SwapUp()) {
        ++swaps;
        if (node == 0 || swaps > 5)
            return QStringLiteral("a swap past the root");
        const std::int32_t parent = node & (node - 1);
        std::swap(keys[std::size_t(node)], keys[std::size_t(parent)]);
        node = parent;
        if (!heap.Rising() || heap.Rising()->Node != node)
            return QStringLiteral("the rising node is not at %1 after swap %2").arg(node).arg(swaps);
        if (QString fault = PictureFault(heap, expected, tree); !fault.isEmpty())
            return QStringLiteral("after swap %1: ").arg(swaps) + fault;
    }
    if (heap.Rising())
        return QStringLiteral("a rise still under way after the last swap");
    return PictureFault(heap, expected, tree);
}

struct Reports {
    std::vector<TStepEvent> events;
    explicit Reports(THeap &heap)
    {
        heap.OnEvent = [this](const TStepEvent &event) { events.push_back(event); };
    }
};

QString CheckDecrease(const THeapRecord &record, std::size_t tree, std::int32_t node, std::int32_t newKey)
{
    const std::int32_t oldKey = record.Trees[tree].Keys[std::size_t(node)];
    const std::int32_t expectedSwaps = ExpectedSwaps(record.Trees[tree].Keys, node, newKey);
    auto heap = record.Rebuild();
    heap->Render();
    Reports reports(*heap);
    if (!heap->DecreaseKeyBegin(tree, node, newKey))
        return QStringLiteral("refused");
    THeapRecord expected = record;
    expected.Trees[tree].Keys[std::size_t(node)] = newKey;
    std::int32_t swaps = 0;
    if (QString fault = FollowRise(*heap, expected, tree, node, swaps); !fault.isEmpty())
        return fault;
    if (swaps != expectedSwaps)
        return QStringLiteral("%1 swaps, expected %2").arg(swaps).arg(expectedSwaps);
    std::multiset<std::int32_t> keys = KeySet(record);
    keys.erase(keys.find(oldKey));
    keys.insert(newKey);
    if (const std::string fault = CheckHeap(*heap, keys, THeapState::Consolidated); !fault.empty())
        return QString::fromStdString(fault);
    if (heap->Degrees() != record.Orders())
        return QStringLiteral("the orders changed");
    // Reports: the key set with the swaps to come, one per swap, the stop.
    if (reports.events.size() != std::size_t(swaps) + 2)
        return QStringLiteral("%1 reports for %2 swaps").arg(reports.events.size()).arg(swaps);
    const auto *set = std::get_if<TKeySetEvent>(&reports.events.front());
    const auto *settled = std::get_if<TSettledEvent>(&reports.events.back());
    if (!set || set->OldKey != oldKey || set->NewKey != newKey || set->Swaps != swaps || set->Node != node
        || set->Tree != std::int32_t(tree) || std::int32_t(set->Ancestors.size()) != TTreeRecord::Depth(node))
        return QStringLiteral("the key set's report");
    if (!settled || settled->Swaps != swaps || settled->AtRoot != (TTreeRecord::Depth(node) == swaps))
        return QStringLiteral("the report where it stays");
    return {};
}

QString CheckDelete(const THeapRecord &record, std::size_t tree, std::int32_t node)
{
    const std::int32_t key = record.Trees[tree].Keys[std::size_t(node)];
    auto heap = record.Rebuild();
    heap->Render();
    Reports reports(*heap);
    if (!heap->DeleteBegin(tree, node) || !heap->Rising() || !heap->Rising()->Deleting)
        return QStringLiteral("refused");
    THeapRecord expected = record;
    expected.Trees[tree].Keys[std::size_t(node)] = MinusInfinity;
    std::int32_t swaps = 0;
    if (QString fault = FollowRise(*heap, expected, tree, node, swaps); !fault.isEmpty())
        return fault;
    if (swaps != TTreeRecord::Depth(node))
        return QStringLiteral("%1 swaps to the root from depth %2").arg(swaps).arg(TTreeRecord::Depth(node));
    if (heap->MinPosition() != tree)
        return QStringLiteral("the smallest root is not the one of minus infinity");
    heap->ExtractMin();
    const auto *extracted = std::get_if<TExtractedEvent>(&reports.events.back());
    if (!extracted || extracted->Key != MinusInfinity)
        return QStringLiteral("the extraction took another root");
    heap->Consolidate();
    std::multiset<std::int32_t> keys = KeySet(record);
    keys.erase(keys.find(key));
    if (const std::string fault = CheckHeap(*heap, keys, THeapState::Consolidated); !fault.empty())
        return QString::fromStdString(fault);
    if (heap->Count != record.Count() - 1)
        return QStringLiteral("count %1 after deleting one of %2").arg(heap->Count).arg(record.Count());
    return {};
}

// A tree of order 3 under a single 9: "0:[9] 3:[3 12 40 53 8 20 15 60]".
// 53 (node 3) hangs under 40 (node 2), which hangs under the root 3; 15
// (node 6) hangs under 8 (node 4), which hangs under 3.
THeapRecord Example()
{
    return THeapRecord{{TTreeRecord{0, {9}}, TTreeRecord{3, {3, 12, 40, 53, 8, 20, 15, 60}}}};
}

} // namespace

class TestDecreaseKey : public QObject {
    Q_OBJECT

private slots:
    void everyNodeOfRandomHeaps();

    void workedExamples_data();
    void workedExamples();
    void refused_data();
    void refused();
    void otherOperationsEndARise();
    void equalKeyStays();

    void linkOrderedKeepsTheHalvesGiven();
    void recordOfABrokenOrderIsDrawnAsShown();

    void minusInfinityIsBelowEveryKey();
    void minusInfinityIsDrawnCentred();
};

// Every node of heaps of 1 to 35 elements, over several seeds: decreased to
// a random smaller key and to 0, and deleted.
void TestDecreaseKey::everyNodeOfRandomHeaps()
{
    std::int64_t decreases = 0, deletes = 0;
    // Under the sanitizers, which run everything several times slower, one
    // seed, and in each tree every sixth node besides its first and last:
    // every size and every depth are still met.
    const bool sanitized = qEnvironmentVariableIsSet("QUORVEL_SANITIZED");
    const std::vector<std::uint32_t> seeds =
        sanitized ? std::vector<std::uint32_t>{1u} : std::vector<std::uint32_t>{1u, 42u, 2024u};
    for (const std::uint32_t seed : seeds) {
        std::mt19937 choices(seed);
        for (std::int32_t n = 1; n <= MaxElements; ++n) {
            TRandomSource::Seed(seed * 100 + std::uint32_t(n));
            const THeap random(static_cast<std::uint16_t>(n));
            const THeapRecord record = THeapRecord::Of(random);
            for (std::size_t t = 0; t < record.Trees.size(); ++t) {
                const std::size_t size = record.Trees[t].Keys.size();
                for (std::size_t i = 0; i < size; ++i) {
                    if (sanitized && i % 6 != 0 && i + 1 != size)
                        continue;
                    const std::int32_t node = std::int32_t(i);
                    const std::int32_t key = record.Trees[t].Keys[i];
                    const QString where =
                        QStringLiteral("seed %1, %2 elements, %3, node %4/%5").arg(seed).arg(n).arg(Keys(record)).arg(t).arg(i);
                    if (key > 0) {
                        const std::int32_t smaller = std::uniform_int_distribution<std::int32_t>(0, key - 1)(choices);
                        for (const std::int32_t newKey : {smaller, 0}) {
                            const QString fault = CheckDecrease(record, t, node, newKey);
                            QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(" to %1: ").arg(newKey) + fault));
                            ++decreases;
                        }
                    }
                    const QString fault = CheckDelete(record, t, node);
                    QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(", deleted: ") + fault));
                    ++deletes;
                }
            }
        }
    }
    qInfo("%lld decreases, %lld deletes", qlonglong(decreases), qlonglong(deletes));
}

void TestDecreaseKey::workedExamples_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("newKey");
    // After each pause: the keys, and the rising node or, once it stays,
    // where and how.
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("53 to 5 stops under 3") << "decrease" << 3 << 5
        << QStringList{"set: 0:[9] 3:[3 12 40 5 8 20 15 60] at 3",
                       "swap: 0:[9] 3:[3 12 5 40 8 20 15 60] at 2",
                       "stays: 0:[9] 3:[3 12 5 40 8 20 15 60] at 2 under 3",
                       "done: 0:[9] 3:[3 12 5 40 8 20 15 60]"};
    QTest::newRow("53 to 1 reaches the root") << "decrease" << 3 << 1
        << QStringList{"set: 0:[9] 3:[3 12 40 1 8 20 15 60] at 3",
                       "swap: 0:[9] 3:[3 12 1 40 8 20 15 60] at 2",
                       "swap: 0:[9] 3:[1 12 3 40 8 20 15 60] at 0",
                       "stays: 0:[9] 3:[1 12 3 40 8 20 15 60] at 0, the root",
                       "done: 0:[9] 3:[1 12 3 40 8 20 15 60]"};
    QTest::newRow("the root 3 to 0 moves nothing") << "decrease" << 0 << 0
        << QStringList{"set: 0:[9] 3:[0 12 40 53 8 20 15 60] at 0",
                       "stays: 0:[9] 3:[0 12 40 53 8 20 15 60] at 0, the root",
                       "done: 0:[9] 3:[0 12 40 53 8 20 15 60]"};
    // −∞ rises from node 6 past 8 and 3; Extract minimum hands back its
    // children of orders 2, 1 and 0 ([3 20 8 60], [40 53], [12]); 9 and 12
    // link, then with 40 over 53, then 3 takes the order-2 tree under it.
    QTest::newRow("delete 15") << "delete" << 6 << 0
        << QStringList{"set: 0:[9] 3:[3 12 40 53 8 20 −∞ 60] at 6",
                       "swap: 0:[9] 3:[3 12 40 53 −∞ 20 8 60] at 4",
                       "swap: 0:[9] 3:[−∞ 12 40 53 3 20 8 60] at 0",
                       "stays: 0:[9] 3:[−∞ 12 40 53 3 20 8 60] at 0, the root",
                       "extracted −∞: 0:[9] 0:[12] 1:[40 53] 2:[3 20 8 60]",
                       "linked: 1:[9 12] 1:[40 53] 2:[3 20 8 60]",
                       "linked: 2:[9 12 40 53] 2:[3 20 8 60]",
                       "linked: 3:[3 20 8 60 9 12 40 53]",
                       "done: 3:[3 20 8 60 9 12 40 53]"};
    QTest::newRow("delete the root 9 of order 0") << "delete" << -1 << 0
        << QStringList{"set: 0:[−∞] 3:[3 12 40 53 8 20 15 60] at 0",
                       "stays: 0:[−∞] 3:[3 12 40 53 8 20 15 60] at 0, the root",
                       "extracted −∞: 3:[3 12 40 53 8 20 15 60]",
                       "done: 3:[3 12 40 53 8 20 15 60]"};
}

void TestDecreaseKey::workedExamples()
{
    QFETCH(QString, command);
    QFETCH(int, node);
    QFETCH(int, newKey);
    QFETCH(QStringList, steps);

    // Node -1 stands for the single 9 of the first tree.
    const std::size_t tree = node < 0 ? 0 : 1;
    const auto heap = Example().Rebuild();
    heap->Render();
    TLesson lesson;
    const bool taken = command == QLatin1String("delete")
                           ? RunDelete(*heap, lesson, tree, std::max(node, 0))
                           : RunDecrease(*heap, lesson, tree, node, newKey);
    QVERIFY(taken);
    QStringList shown;
    for (const TLessonStep &step : lesson.Steps()) {
        const QString keys = Keys(step.Area.Heap);
        if (const auto *set = std::get_if<TKeySetEvent>(&step.Event))
            shown << QStringLiteral("set: %1 at %2").arg(keys).arg(set->Node);
        else if (const auto *swapped = std::get_if<TSwappedEvent>(&step.Event))
            shown << QStringLiteral("swap: %1 at %2").arg(keys).arg(swapped->To);
        else if (const auto *settled = std::get_if<TSettledEvent>(&step.Event))
            shown << (settled->AtRoot ? QStringLiteral("stays: %1 at %2, the root").arg(keys).arg(settled->Node)
                                      : QStringLiteral("stays: %1 at %2 under %3")
                                            .arg(keys).arg(settled->Node).arg(KeyText(settled->ParentKey)));
        else if (const auto *extracted = std::get_if<TExtractedEvent>(&step.Event))
            shown << QStringLiteral("extracted %1: %2").arg(KeyText(extracted->Key), keys);
        else if (std::holds_alternative<TLinkedEvent>(step.Event))
            shown << QStringLiteral("linked: %1").arg(keys);
        else if (std::holds_alternative<TFinishedEvent>(step.Event))
            shown << QStringLiteral("done: %1").arg(keys);
        else
            shown << QStringLiteral("another step: %1").arg(keys);
    }
    QCOMPARE(shown, steps);
}

void TestDecreaseKey::refused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("tree");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("newKey");

    QTest::newRow("the same key") << "decrease" << 1 << 3 << 53;
    QTest::newRow("a larger key") << "decrease" << 1 << 3 << 60;
    QTest::newRow("a negative key") << "decrease" << 1 << 3 << -1;
    QTest::newRow("minus infinity by decrease") << "decrease" << 1 << 3 << int(MinusInfinity);
    QTest::newRow("a tree past the list") << "decrease" << 2 << 0 << 1;
    QTest::newRow("a node past the tree") << "decrease" << 0 << 1 << 1;
    QTest::newRow("a negative node") << "decrease" << 1 << -1 << 1;
    QTest::newRow("delete a node past the tree") << "delete" << 1 << 8 << 0;
    QTest::newRow("delete a tree past the list") << "delete" << 5 << 0 << 0;
}

void TestDecreaseKey::refused()
{
    QFETCH(QString, command);
    QFETCH(int, tree);
    QFETCH(int, node);
    QFETCH(int, newKey);
    const auto heap = Example().Rebuild();
    heap->Render();
    const QImage before = heap->Picture.Image();
    Reports reports(*heap);
    const bool taken = command == QLatin1String("delete") ? heap->DeleteBegin(std::size_t(tree), node)
                                                          : heap->DecreaseKeyBegin(std::size_t(tree), node, newKey);
    QVERIFY(!taken);
    QVERIFY(!heap->Rising());
    QVERIFY(!heap->SwapUp());
    QVERIFY(reports.events.empty());
    QCOMPARE(Keys(*heap), Keys(Example()));
    QCOMPARE(heap->Picture.Image(), before);
}

// A rise ends when the root list changes under it, so that a later SwapUp
// cannot move keys of a tree that is no longer where it was.
void TestDecreaseKey::otherOperationsEndARise()
{
    for (int operation = 0; operation < 3; ++operation) {
        auto heap = Example().Rebuild();
        QVERIFY(heap->DeleteBegin(1, 6));
        QVERIFY(heap->Rising());
        if (operation == 0) {
            heap->ExtractMin();
        } else if (operation == 1) {
            THeap one(THeap::TTreeList{});
            one.MergeInto(*heap);
        } else {
            heap->LinkNext();
        }
        QVERIFY2(!heap->Rising(), qPrintable(QString::number(operation)));
        const QString keys = Keys(*heap);
        QVERIFY(!heap->SwapUp());
        QCOMPARE(Keys(*heap), keys);
    }
}

// Only a smaller key rises: under an equal parent it stays, as heap order
// already holds.
void TestDecreaseKey::equalKeyStays()
{
    auto heap = Example().Rebuild();
    Reports reports(*heap);
    QVERIFY(heap->DecreaseKeyBegin(1, 3, 40));
    QVERIFY(!heap->SwapUp());
    QCOMPARE(Keys(*heap), QStringLiteral("0:[9] 3:[3 12 40 40 8 20 15 60]"));
    const auto *settled = std::get_if<TSettledEvent>(&reports.events.back());
    QVERIFY(settled);
    QVERIFY(!settled->AtRoot);
    QCOMPARE(settled->ParentKey, 40);
    QCOMPARE(std::get<TKeySetEvent>(reports.events.front()).Swaps, 0);
}

// LinkOrdered puts the given trees where it is told, also the larger root
// on top, and draws them as Link draws the same two trees.
void TestDecreaseKey::linkOrderedKeepsTheHalvesGiven()
{
    auto upper = LinkedTree({40, 53}, 0, 2);
    auto lower = LinkedTree({5, 60}, 0, 2);
    const TBinomTree *u = upper.get();
    const TBinomTree *l = lower.get();
    TBinomTree tree(-1);
    tree.LinkOrdered(std::move(upper), std::move(lower));
    QCOMPARE(tree.Degree(), 2);
    QCOMPARE(tree.Upper(), u);
    QCOMPARE(tree.Lower(), l);
    QCOMPARE(tree.Root(), u->Root());
    QCOMPARE(tree.Root()->Key, 40);
    QCOMPARE(TTreeRecord::Of(tree).Keys, (std::vector<std::int32_t>{40, 53, 5, 60}));

    // With the smaller root given as upper, the very picture Link makes.
    TBinomTree ordered(-1);
    ordered.LinkOrdered(LinkedTree({5, 60}, 0, 2), LinkedTree({40, 53}, 0, 2));
    TBinomTree linked(-1);
    linked.Link(LinkedTree({40, 53}, 0, 2), LinkedTree({5, 60}, 0, 2));
    QCOMPARE(ordered.Picture.Image(), linked.Picture.Image());
    // Swapped halves draw another picture: 40 in the root's cell.
    QVERIFY(!(tree.Picture.Image() == linked.Picture.Image()));
    QCOMPARE(tree.Picture.Width(), linked.Picture.Width());
}

// The history draws each step again from its record. Right after a key is
// set heap order is broken, and a rebuild that chose the root side by the
// keys would draw another tree than the one shown.
void TestDecreaseKey::recordOfABrokenOrderIsDrawnAsShown()
{
    auto heap = Example().Rebuild();
    heap->Render();
    QVERIFY(heap->DecreaseKeyBegin(1, 4, 1));
    const THeapRecord record = THeapRecord::Of(*heap);
    QCOMPARE(Keys(record), QStringLiteral("0:[9] 3:[3 12 40 53 1 20 15 60]"));
    const auto again = record.Rebuild();
    again->Render();
    QCOMPARE(Keys(*again), Keys(record));
    QCOMPARE(again->Picture.Image(), heap->Picture.Image());
    // The drawing area of that step, as the history draws it, holds the
    // heap's picture at (NodeRadius, NodeRadius).
    const auto area = TAreaRecord{record, std::nullopt}.Draw();
    for (const QPoint p : {QPoint(0, 0), QPoint(4 * CellSize + NodeRadius, CellSize + NodeRadius),
                           QPoint(NodeRadius, 2 * CellSize)})
        QCOMPARE(area->Pixel(p.x() + NodeRadius, p.y() + NodeRadius), heap->Picture.Pixel(p.x(), p.y()));
}

void TestDecreaseKey::minusInfinityIsBelowEveryKey()
{
    QVERIFY(MinusInfinity < 0);
    QCOMPARE(KeyText(MinusInfinity), QStringLiteral("\u2212\u221E"));
    QCOMPARE(SpokenKey(MinusInfinity), QStringLiteral("minus infinity"));
    QCOMPARE(KeyText(0), QStringLiteral("0"));
    QCOMPARE(SpokenKey(42), QStringLiteral("42"));
    // The first of the smallest roots: −∞ wins over a 0 before it.
    const THeapRecord record{{TTreeRecord{0, {0}}, TTreeRecord{1, {MinusInfinity, 0}}}};
    QCOMPARE(record.Rebuild()->MinPosition(), std::size_t(1));
    // Linked by keys, −∞ goes on top even as the later argument.
    TBinomTree tree(-1);
    tree.Link(std::make_unique<TBinomTree>(0), std::make_unique<TBinomTree>(MinusInfinity));
    QCOMPARE(tree.Root()->Key, MinusInfinity);
}

// "−∞" in the default font, its ink centred on the circle's centre within a
// pixel, inside the circle, and in no other look than its own.
void TestDecreaseKey::minusInfinityIsDrawnCentred()
{
    const TNode node(MinusInfinity);
    QCOMPARE(node.Key, MinusInfinity);
    TBitmap circle;
    circle.SetWidth(CellSize);
    circle.SetHeight(CellSize);
    circle.Canvas().Brush.Color = clSilver;
    circle.Canvas().Ellipse(0, 0, 2 * NodeRadius, 2 * NodeRadius);
    std::int32_t left = CellSize, right = -1, top = CellSize, bottom = -1;
    for (std::int32_t y = 0; y < CellSize; ++y)
        for (std::int32_t x = 0; x < CellSize; ++x) {
            if (node.Picture.Pixel(x, y) == circle.Pixel(x, y))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    QVERIFY(right >= 0);
    const double centreX = (left + right + 1) / 2.0;
    const double centreY = (top + bottom + 1) / 2.0;
    QVERIFY2(std::abs(centreX - NodeRadius) <= 1.0, qPrintable(QString::number(centreX)));
    QVERIFY2(std::abs(centreY - NodeRadius) <= 1.0, qPrintable(QString::number(centreY)));
    // Two glyphs wide, a minus and an infinity, well inside the rim.
    QVERIFY2(right - left >= 8 && left >= 4 && right <= 2 * NodeRadius - 5,
             qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    // The very text in the default font: drawn alone at the same place on
    // silver, it gives the same pixels.
    const QFontMetrics metrics(DefaultFont());
    const QRect ink = metrics.tightBoundingRect(KeyText(MinusInfinity));
    const std::int32_t x = NodeRadius - (2 * ink.left() + ink.width()) / 2;
    const std::int32_t y = NodeRadius - metrics.ascent() - (2 * ink.top() + ink.height()) / 2;
    TBitmap alone;
    alone.SetWidth(CellSize);
    alone.SetHeight(CellSize);
    alone.Canvas().Brush.Color = clSilver;
    alone.Canvas().TextOut(x, y, KeyText(MinusInfinity));
    for (std::int32_t py = top; py <= bottom; ++py)
        for (std::int32_t px = left; px <= right; ++px)
            QCOMPARE(node.Picture.Pixel(px, py), alone.Pixel(px, py));
    // The circle itself stays as every node's: rim and silver.
    QCOMPARE(node.Picture.Pixel(NodeRadius, 0), clBlack);
    QCOMPARE(node.Picture.Pixel(NodeRadius, 4), clSilver);
    QCOMPARE(node.Picture.Pixel(0, 0), clWhite);
}

QTEST_MAIN(TestDecreaseKey)
#include "TestDecreaseKey.moc"
