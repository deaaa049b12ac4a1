// The lazy binomial heap of the cost view on its own: what each operation
// costs and which trees it leaves, worked by hand.

#include "THeapRecord.h"
#include "TLazyHeap.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <vector>

namespace {

// A record of trees in the given list order; each tree's keys are in the
// order of the linking recursion (THeapRecord), so "9 41 15 77" is 9 over 41
// with 15 over 77 hung under 9.
THeapRecord Record(const QList<QList<int>> &trees)
{
    THeapRecord record;
    for (const QList<int> &keys : trees) {
        Q_ASSERT(std::has_single_bit(std::size_t(keys.size())));
        record.Trees.push_back(TTreeRecord{std::countr_zero(std::size_t(keys.size())), {keys.begin(), keys.end()}});
    }
    return record;
}

std::vector<std::int32_t> Numbers(const QList<int> &list)
{
    return {list.begin(), list.end()};
}

} // namespace

class TestLazyHeap : public QObject {
    Q_OBJECT

private slots:
    void createKeepsTheRecordedTrees();
    void unionOnlyJoinsTheLists();
    void extraction_data();
    void extraction();
    void emptyHeapExtractsNothing();
};

void TestLazyHeap::createKeepsTheRecordedTrees()
{
    TLazyHeap heap;
    QCOMPARE(heap.Create(Record({{4}, {9, 41, 15, 77}, {2, 3}})), 7);
    QCOMPARE(heap.Trees(), 3);
    QCOMPARE(heap.Orders(), (std::vector<std::int32_t>{0, 2, 1}));
    QCOMPARE(heap.RootKeys(), (std::vector<std::int32_t>{4, 9, 2}));
    // A second create replaces every tree.
    QCOMPARE(heap.Create(Record({{6, 8}})), 2);
    QCOMPARE(heap.Keys(), (std::vector<std::int32_t>{6, 8}));
    QCOMPARE(heap.Count(), 2);
}

void TestLazyHeap::unionOnlyJoinsTheLists()
{
    TLazyHeap heap;
    heap.Create(Record({{42}, {17, 58}}));
    // Two roots joined, none linked, even where orders meet.
    QCOMPARE(heap.Unite(Record({{8}, {12, 30, 20, 40}})), 2);
    QCOMPARE(heap.Orders(), (std::vector<std::int32_t>{0, 1, 0, 2}));
    QCOMPARE(heap.RootKeys(), (std::vector<std::int32_t>{42, 17, 8, 12}));
    QCOMPARE(heap.Count(), 8);
    QCOMPARE(heap.Unite(Record({})), 0);
    QCOMPARE(heap.Trees(), 4);
}

void TestLazyHeap::extraction_data()
{
    QTest::addColumn<QList<QList<int>>>("trees");
    QTest::addColumn<int>("extractions");
    QTest::addColumn<int>("cost");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<QList<int>>("roots");

    // 4 roots searched, 1 has no children; then 5 goes in the array, 3
    // takes 5 under it (1 link) and moves to order 1, 8 goes in at order 0:
    // 4 + 0 + 1 = 5.
    QTest::newRow("leaves: one link, two trees left")
        << QList<QList<int>>{{5}, {3}, {8}, {1}} << 1 << 5 << QList<int>{0, 1} << QList<int>{8, 3};
    // 3 searched, 9's children 41 and 15 over 77 return (2); 41 meets 30 and
    // goes under it, that tree meets 25 and goes under it, 15 finds order 1
    // empty: 3 + 2 + 2 = 7.
    QTest::newRow("the worked extraction")
        << QList<QList<int>>{{30}, {25, 50}, {9, 41, 15, 77}} << 1 << 7 << QList<int>{1, 2} << QList<int>{15, 25};
    // 9 roots searched; the 8 leaves left link into one tree of order 3,
    // 7 links: 9 + 0 + 7 = 16.
    QTest::newRow("eight leaves into one tree")
        << QList<QList<int>>{{4}, {3}, {2}, {1}, {6}, {5}, {8}, {7}, {9}} << 1 << 16 << QList<int>{3} << QList<int>{2};
    // Two trees of root 7 link with the later on top, as in THeap: it holds
    // 8, so the next extraction returns 8 and the earlier tree, 7 over 9
    // (1 searched + 2 children, no link: 3).
    QTest::newRow("equal keys: the later tree gives the root")
        << QList<QList<int>>{{7, 9}, {7, 8}, {1}} << 2 << 3 << QList<int>{0, 1} << QList<int>{8, 7};
    // Two roots of the smallest key: the first goes, with no children, and
    // nothing is left to link (2 searched: 2). Had the later one gone, its
    // child 5 would have returned and linked with the other 2.
    QTest::newRow("equal smallest keys: the first goes")
        << QList<QList<int>>{{2}, {2, 5}} << 1 << 2 << QList<int>{1} << QList<int>{2};
    // The last element: 1 searched, nothing returned or linked.
    QTest::newRow("the only element") << QList<QList<int>>{{3}} << 1 << 1 << QList<int>{} << QList<int>{};
}

void TestLazyHeap::extraction()
{
    QFETCH(QList<QList<int>>, trees);
    QFETCH(int, extractions);
    QFETCH(int, cost);
    QFETCH(QList<int>, orders);
    QFETCH(QList<int>, roots);

    TLazyHeap heap;
    const THeapRecord record = Record(trees);
    heap.Create(record);
    std::vector<std::int32_t> keys;
    for (const TTreeRecord &tree : record.Trees)
        keys.insert(keys.end(), tree.Keys.begin(), tree.Keys.end());
    std::sort(keys.begin(), keys.end());
    std::int32_t last = 0;
    for (int i = 0; i < extractions; ++i) {
        last = heap.ExtractMin();
        keys.erase(keys.begin());
    }
    QCOMPARE(last, cost);
    QCOMPARE(heap.Orders(), Numbers(orders));
    QCOMPARE(heap.RootKeys(), Numbers(roots));
    QCOMPARE(heap.Keys(), keys);
    QCOMPARE(heap.Count(), std::int32_t(keys.size()));
}

void TestLazyHeap::emptyHeapExtractsNothing()
{
    TLazyHeap heap;
    QCOMPARE(heap.ExtractMin(), 0);
    QCOMPARE(heap.Count(), 0);
    QCOMPARE(heap.Trees(), 0);
}

QTEST_MAIN(TestLazyHeap)
#include "TestLazyHeap.moc"
