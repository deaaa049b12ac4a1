// The cost of each command, worked by hand: the session's steps are recorded
// in a lesson as the main window records them, and the ledger is given each
// step as it is recorded. The eager figures come from the steps' events, the
// lazy ones from the replay of the same commands on the lazy heap.

#include "HeapFixture.h"
#include "TCostCsv.h"
#include "TCostLedger.h"
#include "TCostTexts.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TLessonCommand.h"
#include "TLessonReplay.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <memory>
#include <optional>

using namespace HeapFixture;

namespace {

// Runs commands on one heap as the main window does (see TFMain's Unite and
// BDelminClick), records each step in a lesson when its picture would be
// shown, and gives the ledger every step as the lesson records it.
class Stepper {
public:
    void Create(std::unique_ptr<THeap> created, TCommandKind how = TCommandKind::Create)
    {
        lesson.BeginCommand(how, heap.get());
        heap = std::move(created);
        heap->OnEvent = [this](const TStepEvent &event) { pending_ = event; };
        heap->OnLink = [this] { ShowPending(); };
        Shown(TCreatedEvent{heap->Count, heap->Degrees()});
    }

    void Unite(std::unique_ptr<THeap> second, TCommandKind how = TCommandKind::Union)
    {
        lesson.BeginCommand(how, heap.get());
        Shown(TSecondHeapEvent{heap->Count, second->Count, THeapRecord::Of(*second)});
        second->MergeInto(*heap);
        ShowPending();
        heap->Consolidate();
        Shown(TFinishedEvent{heap->Count, heap->Degrees()});
    }

    void Add(std::int32_t key) { Unite(HeapOfKeys({{key}}), TCommandKind::AddKey); }

    // On an empty heap the window records nothing.
    void Extract()
    {
        if (heap->Count <= 0)
            return;
        lesson.BeginCommand(TCommandKind::Extract, heap.get());
        heap->ExtractMin();
        ShowPending();
        heap->Consolidate();
        Shown(TFinishedEvent{heap->Count, heap->Degrees()});
    }

    // Decrease key, or Delete node, of the node at a place of the heap on
    // display, step by step as the window shows it.
    void Decrease(std::size_t tree, std::int32_t node, std::int32_t newKey, bool deleting = false)
    {
        lesson.BeginCommand(deleting ? TCommandKind::Delete : TCommandKind::DecreaseKey, heap.get());
        QVERIFY(deleting ? heap->DeleteBegin(tree, node) : heap->DecreaseKeyBegin(tree, node, newKey));
        ShowPending();
        while (heap->SwapUp())
            ShowPending();
        ShowPending();
        if (deleting) {
            heap->ExtractMin();
            ShowPending();
            heap->Consolidate();
        }
        Shown(TFinishedEvent{heap->Count, heap->Degrees()});
    }

    std::unique_ptr<THeap> heap;
    TLesson lesson;
    TCostLedger ledger;

private:
    void ShowPending()
    {
        QVERIFY(pending_.has_value());
        Shown(*pending_);
        pending_.reset();
    }
    void Shown(const TStepEvent &event) { ledger.Record(lesson.Record(event, *heap)); }

    std::optional<TStepEvent> pending_;
};

// The worked union's two heaps, as in the narration's tests: [0/42, 1/17
// over 58] and [0/8, 2/12], which link three times into one tree of order 3.
std::unique_ptr<THeap> WorkedTarget()
{
    return HeapOfKeys({{42}, {17, 58}});
}

std::unique_ptr<THeap> WorkedSource()
{
    return HeapOfKeys({{8}, {12, 30, 20, 40}});
}

// The worked extraction's heap: removing 9 returns 15 over 77 and 41, and
// consolidation links twice.
std::unique_ptr<THeap> WorkedExtraction()
{
    return HeapOfKeys({{30}, {25, 50}, {9, 41, 15, 77}});
}

void Run(const QString &session, Stepper &stepper)
{
    if (session == u"worked union") {
        stepper.Create(WorkedTarget());
        stepper.Unite(WorkedSource());
    } else if (session == u"worked union, then extract") {
        stepper.Create(WorkedTarget());
        stepper.Unite(WorkedSource());
        stepper.Extract();
    } else if (session == u"worked extraction") {
        stepper.Create(WorkedExtraction());
        stepper.Extract();
    } else if (session == u"four adds, then extract") {
        stepper.Create(HeapOfKeys({}));
        for (const std::int32_t key : {5, 3, 8, 1})
            stepper.Add(key);
        stepper.Extract();
    } else if (session == u"create replaces the heap") {
        stepper.Create(WorkedTarget());
        stepper.Add(7);
        stepper.Create(HeapOfKeys({}), TCommandKind::CreateFromKeys);
    } else if (session == u"union with an empty heap") {
        stepper.Create(HeapOfKeys({{4}}));
        stepper.Unite(HeapOfKeys({}));
    } else if (session == u"extract the last element, then on the empty heap") {
        stepper.Create(HeapOfKeys({{4}}));
        stepper.Extract();
        stepper.Extract();
    }
}

std::vector<std::int32_t> SortedKeys(const THeap &heap)
{
    std::vector<std::int32_t> keys;
    for (const TTreeRecord &tree : THeapRecord::Of(heap).Trees)
        keys.insert(keys.end(), tree.Keys.begin(), tree.Keys.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

int Kind(TCommandKind kind)
{
    return int(kind);
}

} // namespace

class TestCostLedger : public QObject {
    Q_OBJECT

private slots:
    void workedCommands_data();
    void workedCommands();
    void historyAsFarAsAStep_data();
    void historyAsFarAsAStep();
    void historyOfCommandsNotCounted();
    void stepsNotGivenFromTheFirstAreLeftOut();
    void thirtyFiveAddsCountInBinary();
    void decreaseActsOnThePickedNode_data();
    void decreaseActsOnThePickedNode();
    void equalKeysInOtherPlaces_data();
    void equalKeysInOtherPlaces();
    void csvRowsOfASmallSession();
    void textsForTheViewAndTheHelp();
};

// Each row: the command kind, then the eager heap's actual cost, Φ before,
// Φ after and amortised cost, then the same four for the lazy heap.
void TestCostLedger::workedCommands_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QList<QList<int>>>("expected");

    const int create = Kind(TCommandKind::Create);
    const int fromKeys = Kind(TCommandKind::CreateFromKeys);
    const int unify = Kind(TCommandKind::Union);
    const int addKey = Kind(TCommandKind::AddKey);
    const int extract = Kind(TCommandKind::Extract);

    // Create [0/42, 1/17 over 58]: 2 roots placed + the 1 link inside 17
    // over 58 = 3 (one per element); Φ 0 -> 2; 3 + 2 = 5. The lazy heap
    // gets the same heap at the same cost, with Φ 2 for each of its trees:
    // 0 -> 4; 3 + 4 = 7.
    const QList<int> workedCreate{create, 3, 0, 2, 5, 3, 0, 4, 7};
    // Union with [0/8, 2/12]: its 2 roots placed + 3 links (11 + 101 has 3
    // carries) = 5; Φ 2 -> 1; 5 - 1 = 4. Lazy: 2 roots joined = 2; Φ
    // 4 -> 8; 2 + 4 = 6.
    const QList<int> workedUnion{unify, 5, 2, 1, 4, 2, 4, 8, 6};
    QTest::newRow("worked union") << "worked union" << QList<QList<int>>{workedCreate, workedUnion};

    // Extract from one tree of order 3: 1 root searched + its 3 children
    // (orders 2, 1, 0) returned + no link, as their orders differ = 4; Φ
    // 1 -> 3; 4 + 2 = 6. Lazy: the list 42, 17, 8, 12 is searched (4); 8
    // has no children (0); 42, 17 and 12 have orders 0, 1, 2, so no link:
    // 4; Φ 8 -> 6; 4 - 2 = 2.
    QTest::newRow("worked union, then extract")
        << "worked union, then extract"
        << QList<QList<int>>{workedCreate, workedUnion, {extract, 4, 1, 3, 6, 4, 8, 6, 2}};

    // Create [0/30, 1/25, 2/9]: 3 roots + 1 + 3 links inside = 7; Φ 0 -> 3;
    // 7 + 3 = 10. Extract: 3 roots searched + 2 children (15 over 77, 41)
    // returned + 2 links = 7; Φ 3 -> 2; 7 - 1 = 6. Lazy: 30, 25, then 41
    // links with 30 and that tree with 25, and 15 stays: also 3 + 2 + 2 =
    // 7, and Φ 6 -> 4 (create: 0 -> 6, 7 + 6 = 13); 7 - 2 = 5.
    QTest::newRow("worked extraction")
        << "worked extraction"
        << QList<QList<int>>{{create, 7, 0, 3, 10, 7, 0, 6, 13}, {extract, 7, 3, 2, 6, 7, 6, 4, 5}};

    // Create an empty heap: nothing placed; Φ stays 0. Each add places 1
    // root and links as the count carries in binary: 0 -> 1 no link (1, Φ
    // 0 -> 1), 1 -> 2 one link (2, Φ 1 -> 1), 2 -> 3 none (1, Φ 1 -> 2), 3 ->
    // 4 two links (3, Φ 2 -> 1): always 2 amortised. The lazy heap joins 1
    // root each time (1) and keeps every tree (Φ + 2): 3 amortised.
    // Extract from one tree of order 2 (root 1): 1 searched + 2 children +
    // no link = 3; Φ 1 -> 2; 3 + 1 = 4. Lazy: 5, 3, 8, 1 searched (4); 1 has
    // no children; 5 and 3 link, 8 stays alone: 1 link; 4 + 0 + 1 = 5; Φ
    // 8 -> 4; 5 - 4 = 1.
    QTest::newRow("four adds, then extract")
        << "four adds, then extract"
        << QList<QList<int>>{{create, 0, 0, 0, 0, 0, 0, 0, 0},
                             {addKey, 1, 0, 1, 2, 1, 0, 2, 3},
                             {addKey, 2, 1, 1, 2, 1, 2, 4, 3},
                             {addKey, 1, 1, 2, 2, 1, 4, 6, 3},
                             {addKey, 3, 2, 1, 2, 1, 6, 8, 3},
                             {extract, 3, 1, 2, 4, 5, 8, 4, 1}};

    // Adding 7 to [0/42, 1/17]: 1 placed + 2 links = 3; Φ 2 -> 1; 2. Lazy:
    // 1; Φ 4 -> 6; 3. An empty heap then replaces both heaps: nothing is
    // paid, and the dropped trees take their Φ with them: -1 amortised on
    // the eager heap (Φ 1 -> 0) and -6 on the lazy one (Φ 6 -> 0).
    QTest::newRow("create replaces the heap")
        << "create replaces the heap"
        << QList<QList<int>>{workedCreate, {addKey, 3, 2, 1, 2, 1, 4, 6, 3}, {fromKeys, 0, 1, 0, -1, 0, 6, 0, -6}};

    // Create [0/4]: 1; Φ 0 -> 1; 2 (lazy: Φ 0 -> 2; 3). A union with an
    // empty heap places and links nothing on either heap: 0, Φ stays, 0.
    QTest::newRow("union with an empty heap")
        << "union with an empty heap"
        << QList<QList<int>>{{create, 1, 0, 1, 2, 1, 0, 2, 3}, {unify, 0, 1, 1, 0, 0, 2, 2, 0}};

    // Extract the only element: 1 root searched, no child, no link = 1; Φ
    // 1 -> 0; 0 (lazy: Φ 2 -> 0; -1). Extract on the empty heap records no
    // step, so it has no row.
    QTest::newRow("extract the last element, then on the empty heap")
        << "extract the last element, then on the empty heap"
        << QList<QList<int>>{{create, 1, 0, 1, 2, 1, 0, 2, 3}, {extract, 1, 1, 0, 0, 1, 2, 0, -1}};
}

void TestCostLedger::workedCommands()
{
    QFETCH(QString, session);
    QFETCH(QList<QList<int>>, expected);

    Stepper stepper;
    Run(session, stepper);
    const std::vector<TCommandCost> &rows = stepper.ledger.Commands();
    QCOMPARE(qsizetype(rows.size()), expected.size());
    TCostTotals eager, lazy;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const TCommandCost &row = rows[std::size_t(i)];
        const QList<int> &want = expected[i];
        const QByteArray where = QByteArray("command ") + QByteArray::number(i + 1);
        QVERIFY2(row.CommandNumber == i + 1, where.constData());
        QVERIFY2(row.Finished, where.constData());
        QCOMPARE(Kind(row.Command), want[0]);
        QCOMPARE(row.Eager.Actual, want[1]);
        QCOMPARE(row.Eager.PhiBefore, want[2]);
        QCOMPARE(row.Eager.PhiAfter, want[3]);
        QCOMPARE(row.Eager.Amortised(), want[4]);
        QCOMPARE(row.Lazy.Actual, want[5]);
        QCOMPARE(row.Lazy.PhiBefore, want[6]);
        QCOMPARE(row.Lazy.PhiAfter, want[7]);
        QCOMPARE(row.Lazy.Amortised(), want[8]);
        eager.Actual += want[1];
        eager.Amortised += want[4];
        lazy.Actual += want[5];
        lazy.Amortised += want[8];
        QCOMPARE(row.EagerTotal, eager);
        QCOMPARE(row.LazyTotal, lazy);
    }
    QCOMPARE(stepper.ledger.EagerTrees(), std::int32_t(stepper.heap->Trees().size()));
    QCOMPARE(stepper.ledger.Lazy().Count(), stepper.heap->Count);
}

void TestCostLedger::historyAsFarAsAStep_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("phiAfter");
    QTest::addColumn<bool>("finished");

    // The worked union's steps: the second heap shown (nothing paid yet),
    // the merge placing its 2 roots (Φ 2 + 2), three links, and the end.
    QTest::newRow("second heap shown") << 1 << 0 << 2 << false;
    QTest::newRow("merged") << 2 << 2 << 4 << false;
    QTest::newRow("first link") << 3 << 3 << 3 << false;
    QTest::newRow("second link") << 4 << 4 << 2 << false;
    QTest::newRow("third link") << 5 << 5 << 1 << false;
    QTest::newRow("finished") << 6 << 5 << 1 << true;
    QTest::newRow("past the last step means the last") << 40 << 5 << 1 << true;
    QTest::newRow("before the first step means the first") << 0 << 0 << 2 << false;
}

void TestCostLedger::historyAsFarAsAStep()
{
    QFETCH(int, step);
    QFETCH(int, actual);
    QFETCH(int, phiAfter);
    QFETCH(bool, finished);

    Stepper stepper;
    stepper.Create(WorkedTarget());
    stepper.Unite(WorkedSource());
    stepper.Extract();
    const std::vector<TCommandCost> rows = stepper.ledger.AsFarAs(2, step);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0], stepper.ledger.Commands()[0]);
    const TCommandCost &union_ = rows[1];
    QCOMPARE(union_.CommandNumber, std::int64_t(2));
    QCOMPARE(union_.Eager.Actual, actual);
    QCOMPARE(union_.Eager.PhiBefore, 2);
    QCOMPARE(union_.Eager.PhiAfter, phiAfter);
    QCOMPARE(union_.Finished, finished);
    // The lazy heap has run the whole union at its first step.
    QCOMPARE(union_.Lazy, (TCostFigures{2, 4, 8}));
    // Create cost 3 (5 amortised, 7 on the lazy heap) before it.
    QCOMPARE(union_.EagerTotal, (TCostTotals{3 + actual, 5 + actual + phiAfter - 2}));
    QCOMPARE(union_.LazyTotal, (TCostTotals{5, 13}));

    // The same through a recorded step, as the history gives it.
    for (const TLessonStep &recorded : stepper.lesson.Steps()) {
        if (recorded.CommandNumber == 2 && recorded.Number == step)
            QCOMPARE(stepper.ledger.AsFarAs(recorded), rows);
    }
}

void TestCostLedger::historyOfCommandsNotCounted()
{
    Stepper stepper;
    stepper.Create(WorkedTarget());
    stepper.Unite(WorkedSource());
    QCOMPARE(stepper.ledger.AsFarAs(3, 1), stepper.ledger.Commands());
    QVERIFY(stepper.ledger.AsFarAs(0, 1).empty());
    QVERIFY(stepper.ledger.Find(3) == nullptr);
    QVERIFY(stepper.ledger.Find(2) == &stepper.ledger.Commands()[1]);
}

void TestCostLedger::stepsNotGivenFromTheFirstAreLeftOut()
{
    Stepper stepper;
    stepper.Create(WorkedTarget());
    stepper.Unite(WorkedSource());
    const auto &steps = stepper.lesson.Steps();
    // A ledger that starts in the middle of the union counts none of it,
    // and one given a step twice counts it once.
    TCostLedger late;
    late.Record(steps[0]);
    for (std::size_t i = 2; i < steps.size(); ++i)
        late.Record(steps[i]);
    QCOMPARE(late.Commands().size(), std::size_t(1));
    QCOMPARE(late.EagerTrees(), 2);
    TCostLedger twice;
    for (const TLessonStep &step : steps) {
        twice.Record(step);
        twice.Record(step);
    }
    QCOMPARE(twice.Commands(), stepper.ledger.Commands());
}

// Adding keys 1 to 35 one by one to an empty heap is counting from 0 to 35
// in binary: the add to a heap of c elements links once for every 1 at the
// end of c written in binary, so the actual cost spikes at every power of
// two while the amortised cost stays 2.
void TestCostLedger::thirtyFiveAddsCountInBinary()
{
    TLesson lesson;
    TLessonReplay replay(&lesson);
    TCostLedger ledger;
    std::size_t given = 0;
    const auto apply = [&](const TLessonCommand &command) {
        replay.Apply(command);
        for (; given < lesson.Steps().size(); ++given)
            ledger.Record(lesson.Steps()[given]);
    };
    TLessonCommand create;
    create.Kind = TLessonCommand::TKind::Create;
    apply(create);
    for (std::int32_t key = 1; key <= 35; ++key) {
        TLessonCommand add;
        add.Kind = TLessonCommand::TKind::Add;
        add.Key = key;
        apply(add);
    }
    const std::vector<TCommandCost> &rows = ledger.Commands();
    QCOMPARE(rows.size(), std::size_t(36));
    std::vector<std::int32_t> actual, expected;
    for (std::uint32_t count = 0; count < 35; ++count) {
        const TCommandCost &add = rows[count + 1];
        QCOMPARE(add.Command, TCommandKind::AddKey);
        actual.push_back(add.Eager.Actual);
        expected.push_back(1 + std::countr_one(count));
        QCOMPARE(add.Eager.Amortised(), 2);
        QCOMPARE(add.Lazy, (TCostFigures{1, 2 * std::int32_t(count), 2 * std::int32_t(count) + 2}));
    }
    QCOMPARE(actual, expected);
    // The spikes: the adds that make 16 and 32 elements link 4 and 5 times.
    QCOMPARE(actual[15], 5);
    QCOMPARE(actual[31], 6);
    // 35 = 100011 in binary: three trees. The 35 roots placed end as 3
    // trees, one fewer for each link: 35 + 32 actual, 35 times 2 amortised.
    // The lazy heap keeps its 35 trees, Φ 2 each: 35 times 3 amortised.
    QCOMPARE(rows.back().Eager.PhiAfter, 3);
    QCOMPARE(rows.back().EagerTotal, (TCostTotals{35 + 32, 70}));
    QCOMPARE(rows.back().LazyTotal, (TCostTotals{35, 105}));
}

void TestCostLedger::decreaseActsOnThePickedNode_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("decrease key") << false;
    QTest::newRow("delete node") << true;
}

// Where a key occurs three times, the lazy heap decreases or deletes the
// node picked on the heap on display, not the first of its key: the two
// heaps are built alike by the same Create, so the picked node rises as far
// on both.
void TestCostLedger::decreaseActsOnThePickedNode()
{
    QFETCH(bool, deleting);

    Stepper stepper;
    stepper.Create(THeap::FromKeys({40, 53, 12, 7, 40, 88, 61, 25, 33, 40, 19, 70, 5, 91, 64, 22, 47, 30, 58}),
                   TCommandKind::CreateFromKeys);
    // The place of the first node of a key, or of the key under a parent's.
    const auto place = [&stepper](std::int32_t key, std::optional<std::int32_t> parentKey) {
        const THeapRecord record = THeapRecord::Of(*stepper.heap);
        for (std::size_t t = 0; t < record.Trees.size(); ++t) {
            const std::vector<std::int32_t> &keys = record.Trees[t].Keys;
            for (std::int32_t i = 0; i < std::int32_t(keys.size()); ++i) {
                if (keys[std::size_t(i)] == key
                    && (!parentKey || (i > 0 && keys[std::size_t(TTreeRecord::Parent(i))] == *parentKey)))
                    return std::pair{t, i};
            }
        }
        return std::pair{std::size_t(0), std::int32_t(-1)};
    };
    const auto [tree88, node88] = place(88, std::nullopt);
    QVERIFY(node88 > 0);
    stepper.Decrease(tree88, node88, 0);
    const auto [tree40, node40] = place(40, 25);
    QVERIFY2(node40 > 0, "no 40 under 25");
    // Not the first 40 of the list, so that the first would be the wrong one.
    QVERIFY(place(40, std::nullopt) != std::pair(tree40, node40));
    stepper.Decrease(tree40, node40, 0, deleting);

    const std::vector<TCommandCost> &rows = stepper.ledger.Commands();
    QCOMPARE(rows.size(), std::size_t(3));
    QCOMPARE(rows[1].Command, TCommandKind::DecreaseKey);
    QCOMPARE(rows[1].Lazy.Actual, rows[1].Eager.Actual);
    QCOMPARE(rows[2].Command, deleting ? TCommandKind::Delete : TCommandKind::DecreaseKey);
    // 88 rises four places; the 40 under 25 then rises past 25, 12 and 0:
    // three swaps on both heaps, and a delete's extraction then works on
    // the same trees too.
    QCOMPARE(rows[1].Eager.Actual, 4);
    if (!deleting)
        QCOMPARE(rows[2].Eager.Actual, 3);
    QCOMPARE(rows[2].Lazy.Actual, rows[2].Eager.Actual);
    QVERIFY(stepper.ledger.ElementsKnown());
    QCOMPARE(stepper.ledger.Lazy().Keys(), SortedKeys(*stepper.heap));
    // A decrease leaves the trees alike; the extraction of a delete links
    // the lazy heap's trees its own way.
    if (!deleting)
        QCOMPARE(stepper.ledger.Lazy().RootKeys(), THeapRecord::Of(*stepper.heap).RootKeys());
}

void TestCostLedger::equalKeysInOtherPlaces_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<int>("node");
    QTest::addColumn<QList<int>>("lazyRoots");

    // Adding 40 to [0/40] links the new 40 over the old on the heap shown
    // (on equal keys the later tree is on top), while the lazy heap keeps
    // the old 40 first and the new one second. Then 9 is added, which the
    // lazy heap keeps as a third root. The new 40 is the shown tree's root
    // (node 0), the old its child (node 1).
    QTest::newRow("decrease the new 40") << false << 0 << QList<int>{40, 5, 9};
    QTest::newRow("decrease the old 40") << false << 1 << QList<int>{5, 40, 9};
    // Deleting the old 40 leaves the new one and 9, linked by the
    // extraction, where the new 40 was second: 9 on top.
    QTest::newRow("delete the old 40") << true << 1 << QList<int>{9};
}

void TestCostLedger::equalKeysInOtherPlaces()
{
    QFETCH(bool, deleting);
    QFETCH(int, node);
    QFETCH(QList<int>, lazyRoots);

    Stepper stepper;
    stepper.Create(HeapOfKeys({{40}}));
    stepper.Add(40);
    stepper.Add(9);
    // [0/9, 1/40 over 40]: the tree of the 40s is the second.
    QCOMPARE(stepper.heap->Degrees(), (std::vector<std::int32_t>{0, 1}));
    stepper.Decrease(1, node, 5, deleting);
    QCOMPARE(stepper.ledger.Lazy().RootKeys(), std::vector<std::int32_t>(lazyRoots.begin(), lazyRoots.end()));
    QVERIFY(stepper.ledger.ElementsKnown());
    QCOMPARE(stepper.ledger.Lazy().Keys(), SortedKeys(*stepper.heap));
}

void TestCostLedger::csvRowsOfASmallSession()
{
    Stepper stepper;
    stepper.Create(WorkedTarget());
    stepper.Unite(WorkedSource());
    stepper.Extract();
    // The figures of "worked union, then extract", with the totals added up
    // row by row: eager 3, 8, 12 actual and 5, 9, 15 amortised; lazy 3, 5, 9
    // and 7, 13, 15. The last column marks the row on display.
    const QString expected = QStringLiteral(
        "Command,Name,Actual,Phi before,Phi after,Amortised,Lazy actual,Lazy Phi after,Lazy amortised,"
        "Total actual,Total amortised,Lazy total actual,Lazy total amortised,On display\r\n"
        "1,Create heap,3,0,2,5,3,4,7,3,5,3,7,\r\n"
        "2,Unify,5,2,1,4,2,8,6,8,9,5,13,yes\r\n"
        "3,Extract minimum,4,1,3,6,4,6,2,12,15,9,15,\r\n");
    QCOMPARE(CostCsv(stepper.ledger.Commands(), 1), expected);
    // A running command's row has its figures so far: the union just merged.
    const QStringList lines = CostCsv(stepper.ledger.AsFarAs(2, 2)).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[2], QStringLiteral("2,Unify,2,2,4,4,2,8,6,5,9,5,13,"));
    QCOMPARE(lines[3], QString());
}

void TestCostLedger::textsForTheViewAndTheHelp()
{
    QVERIFY(TCostTexts::Potential().contains(QStringLiteral("Φ")));
    QCOMPARE(TCostTexts::PotentialReason(),
             QStringLiteral("Each tree left in the list is a link that a later command may have to pay for."));
    const QString help = TCostTexts::HelpSection();
    const QStringList lines = help.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("THE COST VIEW"));
    for (const QString &line : lines) {
        QVERIFY2(line.size() <= 50, qPrintable(line));
        for (const QChar c : line)
            QVERIFY2(c.unicode() < 0x100, qPrintable(line));
    }
    // Wrapping only breaks lines: every rule and reason is there word for word.
    QString joined = help;
    joined.replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const QString &text : {TCostTexts::Unit(), TCostTexts::UnitReason(), TCostTexts::PotentialReason(),
                                TCostTexts::MergeRule(), TCostTexts::LazyExtractReason(), TCostTexts::WhereEachPays()})
        QVERIFY2(joined.contains(text), qPrintable(text));
    QVERIFY(joined.contains(QStringLiteral("Potential Phi: the number of trees in the root list.")));
    QVERIFY(joined.contains(QStringLiteral("Amortised cost = actual cost + Phi after - Phi before.")));
    QVERIFY(joined.contains(QStringLiteral("On the lazy heap Phi is 2 for each tree.")));
    // The help file holds the section as it is made here.
    QFile readme(QStringLiteral("Readme.txt"));
    QVERIFY2(readme.open(QIODevice::ReadOnly), "run from the source folder");
    QVERIFY(QString::fromLatin1(readme.readAll()).contains(help));
}

QTEST_MAIN(TestCostLedger)
#include "TestCostLedger.moc"
