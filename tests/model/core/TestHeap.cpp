// The heap with known keys: building from a count, the picture of the root
// list, placing by degree, merging, extracting the minimum and
// consolidating, followed link by link.

#include "HeapFixture.h"
#include "Settings.h"
#include "THeap.h"
#include "TRandomSource.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

using namespace HeapFixture;

namespace {

// Replaces the random source by first, first + 1, ... for as long as it
// lives, and counts the draws.
class KeyCounter {
public:
    explicit KeyCounter(std::int32_t first)
    {
        TRandomSource::Inject([this, next = first]() mutable {
            ++draws;
            return next++;
        });
    }
    ~KeyCounter() { TRandomSource::Inject({}); }
    KeyCounter(const KeyCounter &) = delete;
    KeyCounter &operator=(const KeyCounter &) = delete;

    std::int32_t draws = 0;
};

// What the heap looked like at each display step of a consolidation.
struct Steps {
    QStringList lists;
    QList<QSize> sizes;
};

// Records every display step; the heap must outlive the consolidation only.
void Follow(THeap &heap, Steps &steps)
{
    heap.OnLink = [&heap, &steps] {
        steps.lists.append(RootList(heap));
        steps.sizes.append(SizeOf(heap.Picture));
    };
}

void CollectKeys(const TBinomTree &tree, QList<int> &keys)
{
    if (tree.Degree() == 0) {
        keys.append(tree.Root()->Key);
        return;
    }
    CollectKeys(*tree.Upper(), keys);
    CollectKeys(*tree.Lower(), keys);
}

QList<int> SortedKeys(const THeap &heap)
{
    QList<int> keys;
    for (const auto &tree : heap.Trees())
        CollectKeys(*tree, keys);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::int32_t Elements(const THeap &heap)
{
    std::int32_t sum = 0;
    for (const auto &tree : heap.Trees())
        sum += Pow2(tree->Degree());
    return sum;
}

QList<int> Range(int first, int count)
{
    QList<int> keys;
    for (int i = 0; i < count; ++i)
        keys.append(first + i);
    return keys;
}

bool ColumnIsWhite(const TBitmap &picture, std::int32_t x)
{
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        if (picture.Pixel(x, y) != clWhite)
            return false;
    return true;
}

bool RowIsWhite(const TBitmap &picture, std::int32_t y)
{
    for (std::int32_t x = 0; x < picture.Width(); ++x)
        if (picture.Pixel(x, y) != clWhite)
            return false;
    return true;
}

} // namespace

class TestHeap : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void shapes_data();
    void shapes();
    void constructorDrawsKeysInOrder_data();
    void constructorDrawsKeysInOrder();

    void oneElementPicture();
    void rootListPixels();

    void placeByDegree_data();
    void placeByDegree();

    void merge_data();
    void merge();
    void workedUnion();
    void equalKeysLaterTreeGivesRoot_data();
    void equalKeysLaterTreeGivesRoot();

    void extraction_data();
    void extraction();
    void extractionKeepsPictureHeight();
};

void TestHeap::initTestCase()
{
    QCOMPARE(CellSize, 38);
    QCOMPARE(NodeRadius, 15);
}

void TestHeap::cleanup()
{
    TRandomSource::Inject({});
}

void TestHeap::shapes_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("orders");
    QTest::addColumn<QSize>("picture");

    QTest::newRow("0: empty, blank cell") << 0 << "" << QSize(38, 38);
    QTest::newRow("1: one node, blank column") << 1 << "0" << QSize(76, 38);
    QTest::newRow("2") << 2 << "1" << QSize(76, 76);
    QTest::newRow("3") << 3 << "0 1" << QSize(114, 76);
    QTest::newRow("10 = 1010b") << 10 << "1 3" << QSize(228, 152);
    QTest::newRow("31: every order to 4") << 31 << "0 1 2 3 4" << QSize(646, 190);
    QTest::newRow("32: one order-5 tree") << 32 << "5" << QSize(646, 228);
    QTest::newRow("35: fills the drawing area") << 35 << "0 1 5" << QSize(722, 228);
}

void TestHeap::shapes()
{
    QFETCH(int, n);
    QFETCH(QString, orders);
    QFETCH(QSize, picture);

    THeap heap(static_cast<std::uint16_t>(n));
    QCOMPARE(heap.Count, n);
    QCOMPARE(Orders(heap), orders);
    QCOMPARE(Elements(heap), n);
    // Nothing is drawn until Render.
    QCOMPARE(SizeOf(heap.Picture), QSize(38, 38));
    heap.Render();
    QCOMPARE(SizeOf(heap.Picture), picture);
    QCOMPARE(heap.Picture.Image().size(), picture);
    QVERIFY(ColumnIsWhite(heap.Picture, picture.width() - 1));

    // A freshly built heap has nothing to link, so no display step runs.
    std::int32_t steps = 0;
    heap.OnLink = [&steps] { ++steps; };
    heap.Consolidate();
    QCOMPARE(steps, 0);
    QCOMPARE(Orders(heap), orders);
    QCOMPARE(heap.Count, n);
}

void TestHeap::constructorDrawsKeysInOrder_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("rootList");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("draws");

    // Keys are drawn 1, 2, 3, ...; an order-k tree's record and, above order
    // 1, the records GrowRandom links take a draw each that no node keeps.
    QTest::newRow("1") << 1 << "0/1" << QList<int>{1} << 1;
    QTest::newRow("2: the record's draw is dropped") << 2 << "1/2" << QList<int>{2, 3} << 3;
    QTest::newRow("3: bit 0 first") << 3 << "0/1 1/3" << QList<int>{1, 3, 4} << 4;
    QTest::newRow("5: A grown before B") << 5 << "0/1 2/5" << QList<int>{1, 5, 6, 7, 8} << 8;
}

void TestHeap::constructorDrawsKeysInOrder()
{
    QFETCH(int, n);
    QFETCH(QString, rootList);
    QFETCH(QList<int>, keys);
    QFETCH(int, draws);

    KeyCounter counter(1);
    const THeap heap(static_cast<std::uint16_t>(n));
    QCOMPARE(RootList(heap), rootList);
    QCOMPARE(SortedKeys(heap), keys);
    QCOMPARE(counter.draws, draws);
}

void TestHeap::oneElementPicture()
{
    auto heap = HeapOfKeys({{42}});
    heap->Render();
    const TBitmap &picture = heap->Picture;
    QCOMPARE(SizeOf(picture), QSize(76, 38));
    QCOMPARE(heap->Trees().front()->RootX, 8);
    // The circle at (0, 0): the root-list line from the left edge to x = 8
    // is drawn first and the silver inside of the circle covers it.
    QCOMPARE(picture.Pixel(15, 0), clBlack);
    QCOMPARE(picture.Pixel(0, 15), clBlack);
    QCOMPARE(picture.Pixel(4, 15), clSilver);
    QCOMPARE(picture.Pixel(29, 15), clBlack);
    // The line stops inside the circle, so nothing shows right of it.
    QCOMPARE(picture.Pixel(33, 15), clWhite);
    for (std::int32_t x = 38; x < 76; ++x)
        QVERIFY2(ColumnIsWhite(picture, x), qPrintable(QString::number(x)));
}

void TestHeap::rootListPixels()
{
    // Cells: 42 in column 0, 17 over 58 in column 1, the order-2 tree in
    // columns 2 and 3 with its root 12 in column 3.
    auto heap = HeapOfKeys({{42}, {17, 58}, {12, 20, 30, 40}});
    heap->Render();
    const TBitmap &picture = heap->Picture;
    QCOMPARE(SizeOf(picture), QSize(190, 114));

    // Each line segment ends 8 pixels inside its tree's root circle.
    std::vector<std::int32_t> rootX;
    for (const auto &tree : heap->Trees())
        rootX.push_back(tree->RootX);
    QCOMPARE(rootX, (std::vector<std::int32_t>{8, 46, 122}));

    for (const std::int32_t column : {0, 1, 3}) {
        const std::int32_t x = column * 38;
        QVERIFY2(picture.Pixel(x + 15, 0) == clBlack, qPrintable(QString::number(column)));
        QVERIFY2(picture.Pixel(x + 4, 15) == clSilver, qPrintable(QString::number(column)));
    }
    // The line between neighbouring roots, and across the empty top-left
    // cell of the order-2 tree, where nothing else is drawn above it.
    QCOMPARE(picture.Pixel(33, 15), clBlack);
    QCOMPARE(picture.Pixel(71, 15), clBlack);
    QCOMPARE(picture.Pixel(76 + 15, 15), clBlack);
    QCOMPARE(picture.Pixel(76 + 15, 5), clWhite);
    // Nothing after the last root; a blank last column.
    QCOMPARE(picture.Pixel(3 * 38 + 33, 15), clWhite);
    for (std::int32_t x = 152; x < 190; ++x)
        QVERIFY2(ColumnIsWhite(picture, x), qPrintable(QString::number(x)));
    // The lower rows hold 58 under 17 and nothing under 42.
    QCOMPARE(picture.Pixel(38 + 4, 38 + 15), clSilver);
    QCOMPARE(picture.Pixel(4, 38 + 15), clWhite);

    // Rendering again changes nothing.
    const QImage first = picture.Image().copy();
    heap->Render();
    QCOMPARE(picture.Image(), first);
}

void TestHeap::placeByDegree_data()
{
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("pos");
    QTest::addColumn<QString>("placed");
    QTest::addColumn<int>("posAfter");

    // The existing trees' root keys are 10, 11, 13, ...; the new one is 99.
    QTest::newRow("between, walking past one") << QList<int>{0, 1, 3} << 2 << 2 << "0/10 1/11 2/99 3/13" << 1;
    QTest::newRow("equal degree stays in front") << QList<int>{0, 1, 3} << 0 << 2 << "0/10 0/99 1/11 3/13" << 0;
    QTest::newRow("at the end") << QList<int>{0, 1, 3} << 5 << 2 << "0/10 1/11 3/13 5/99" << 2;
    QTest::newRow("runs off the front") << QList<int>{1, 2} << 0 << 1 << "0/99 1/10 2/12" << -1;
    QTest::newRow("from -1 at the front") << QList<int>{1, 2} << 3 << -1 << "3/99 1/10 2/12" << -1;
    QTest::newRow("into an empty list") << QList<int>{} << 2 << -1 << "2/99" << -1;
    QTest::newRow("walk starts below the end") << QList<int>{0, 2, 4} << 3 << 1 << "0/10 2/11 3/99 4/15" << 1;
}

void TestHeap::placeByDegree()
{
    QFETCH(QList<int>, orders);
    QFETCH(int, degree);
    QFETCH(int, pos);
    QFETCH(QString, placed);
    QFETCH(int, posAfter);

    auto heap = HeapOfOrders(orders, 10);
    std::int32_t Pos = pos;
    heap->PlaceByDegree(Ascending(degree, 99), Pos);
    QCOMPARE(RootList(*heap), placed);
    QCOMPARE(Pos, posAfter);
}

void TestHeap::merge_data()
{
    QTest::addColumn<QList<int>>("target");
    QTest::addColumn<QList<int>>("source");
    QTest::addColumn<QString>("merged");
    QTest::addColumn<QStringList>("steps");

    // Target keys ascend from 10, source keys from 50, so a root key tells
    // which heap a tree came from.
    QTest::newRow("{1,3} into {0,1}: target's tree first") << QList<int>{0, 1} << QList<int>{1, 3}
        << "0/10 1/11 1/50 3/52" << QStringList{"0/10 2/11 3/52"};
    QTest::newRow("{0,1} into {0,1}: three order-1 trees") << QList<int>{0, 1} << QList<int>{0, 1}
        << "0/10 0/50 1/11 1/51" << QStringList{"1/10 1/11 1/51", "1/10 2/11"};
    QTest::newRow("{0,1} into {1}") << QList<int>{1} << QList<int>{0, 1}
        << "0/50 1/10 1/51" << QStringList{"0/50 2/10"};
    QTest::newRow("carry through every order") << QList<int>{0, 1, 2, 3, 4} << QList<int>{0}
        << "0/10 0/50 1/11 2/13 3/17 4/25"
        << QStringList{"1/10 1/11 2/13 3/17 4/25", "2/10 2/13 3/17 4/25", "3/10 3/17 4/25", "4/10 4/25", "5/10"};
    QTest::newRow("source below every target tree") << QList<int>{5} << QList<int>{0}
        << "0/50 5/10" << QStringList{};
    QTest::newRow("source above every target tree") << QList<int>{0} << QList<int>{5}
        << "0/10 5/50" << QStringList{};
    QTest::newRow("empty source") << QList<int>{0, 2} << QList<int>{}
        << "0/10 2/11" << QStringList{};
    QTest::newRow("empty target") << QList<int>{} << QList<int>{0, 2}
        << "0/50 2/51" << QStringList{};
    QTest::newRow("both empty") << QList<int>{} << QList<int>{} << "" << QStringList{};
}

void TestHeap::merge()
{
    QFETCH(QList<int>, target);
    QFETCH(QList<int>, source);
    QFETCH(QString, merged);
    QFETCH(QStringList, steps);

    auto into = HeapOfOrders(target, 10);
    auto from = HeapOfOrders(source, 50);
    const std::int32_t total = into->Count + from->Count;

    from->MergeInto(*into);
    QCOMPARE(into->Count, total);
    QVERIFY(from->Trees().empty());
    QCOMPARE(RootList(*into), merged);

    Steps seen;
    Follow(*into, seen);
    into->Consolidate();
    QCOMPARE(seen.lists, steps);
    QCOMPARE(into->Count, total);
    QCOMPARE(Elements(*into), total);
    QCOMPARE(SortedKeys(*into).size(), total);
}

void TestHeap::workedUnion()
{
    auto target = HeapOfKeys({{42}, {17, 58}});
    auto source = HeapOfKeys({{8}, {12, 20, 30, 40}});
    target->Render();
    source->Render();
    QCOMPARE(SizeOf(target->Picture), QSize(114, 76));
    QCOMPARE(SizeOf(source->Picture), QSize(152, 114));
    const TNode *eight = source->Trees().front()->Root();

    source->MergeInto(*target);
    QCOMPARE(target->Count, 8);
    QCOMPARE(RootList(*target), QStringLiteral("0/42 0/8 1/17 2/12"));
    target->Render();
    QCOMPARE(SizeOf(target->Picture), QSize(228, 114));

    Steps seen;
    Follow(*target, seen);
    target->Consolidate();
    // 8 with 42, then 17 with 8, then 12 with 8: each link is shown once,
    // already laid out, and the picture only grows in height.
    QCOMPARE(seen.lists, (QStringList{"1/8 1/17 2/12", "2/8 2/12", "3/8"}));
    QCOMPARE(seen.sizes, (QList<QSize>{QSize(190, 114), QSize(190, 114), QSize(190, 152)}));
    QCOMPARE(target->Trees().front()->Root(), eight);
    QCOMPARE(target->Count, 8);
    QCOMPARE(SortedKeys(*target), (QList<int>{8, 12, 17, 20, 30, 40, 42, 58}));
}

void TestHeap::equalKeysLaterTreeGivesRoot_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("order 0") << 0;
    QTest::newRow("order 1") << 1;
    QTest::newRow("order 3") << 3;
}

void TestHeap::equalKeysLaterTreeGivesRoot()
{
    QFETCH(int, order);

    // Both roots hold 7; the other keys tell the trees apart.
    std::vector<Tree> mine;
    mine.push_back(Ascending(order, 7));
    std::vector<Tree> theirs;
    QList<int> keys = Range(60, Pow2(order));
    keys.front() = 7;
    theirs.push_back(Built(keys));
    const TBinomTree *earlier = mine.front().get();
    const TBinomTree *later = theirs.front().get();
    const TNode *laterRoot = later->Root();
    auto target = HeapOf(std::move(mine));
    auto source = HeapOf(std::move(theirs));

    source->MergeInto(*target);
    QCOMPARE(target->Trees().size(), std::size_t(2));
    QCOMPARE(target->Trees()[0].get(), earlier);
    QCOMPARE(target->Trees()[1].get(), later);

    target->Consolidate();
    QCOMPARE(target->Trees().size(), std::size_t(1));
    const TBinomTree &joined = *target->Trees().front();
    QCOMPARE(joined.Degree(), order + 1);
    QCOMPARE(joined.Upper(), later);
    QCOMPARE(joined.Lower(), earlier);
    QCOMPARE(joined.Root(), laterRoot);
}

void TestHeap::extraction_data()
{
    QTest::addColumn<QList<QList<int>>>("trees");
    QTest::addColumn<QSize>("before");
    QTest::addColumn<QString>("extracted");
    QTest::addColumn<QSize>("after");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<QSize>>("sizes");

    QTest::newRow("worked: 9 out, then three order-1 trees")
        << QList<QList<int>>{{30}, {25, 50}, {9, 41, 15, 77}} << QSize(190, 114)
        << "0/30 0/41 1/25 1/15" << QSize(190, 114)
        << QStringList{"1/30 1/25 1/15", "1/30 2/15"} << QList<QSize>{QSize(152, 114), QSize(152, 114)};
    QTest::newRow("minimum in the first tree: children at the front")
        << QList<QList<int>>{{1, 20, 30, 40}, Range(5, 8)} << QSize(266, 152)
        << "0/20 1/30 3/5" << QSize(266, 152) << QStringList{} << QList<QSize>{};
    QTest::newRow("several roots hold the minimum: the first goes")
        << QList<QList<int>>{{4}, {4, 60}, {4, 70, 80, 90}} << QSize(190, 114)
        << "1/4 2/4" << QSize(152, 114) << QStringList{} << QList<QSize>{};
    QTest::newRow("minimum in the middle: equal degree stays in front")
        << QList<QList<int>>{{50}, {2, 70}, {30, 31, 32, 33}} << QSize(190, 114)
        << "0/50 0/70 2/30" << QSize(190, 114) << QStringList{"1/50 2/30"} << QList<QSize>{QSize(152, 114)};
    QTest::newRow("one element: empty afterwards")
        << QList<QList<int>>{{42}} << QSize(76, 38) << "" << QSize(38, 38) << QStringList{} << QList<QSize>{};
    QTest::newRow("32 elements: orders 0..4, height kept")
        << QList<QList<int>>{Range(0, 32)} << QSize(646, 228)
        << "0/1 1/2 2/4 3/8 4/16" << QSize(646, 228) << QStringList{} << QList<QSize>{};
}

void TestHeap::extraction()
{
    QFETCH(QList<QList<int>>, trees);
    QFETCH(QSize, before);
    QFETCH(QString, extracted);
    QFETCH(QSize, after);
    QFETCH(QStringList, steps);
    QFETCH(QList<QSize>, sizes);

    auto heap = HeapOfKeys(trees);
    const std::int32_t count = heap->Count;
    QList<int> keys = SortedKeys(*heap);
    heap->Render();
    QCOMPARE(SizeOf(heap->Picture), before);

    heap->ExtractMin();
    QCOMPARE(heap->Count, count - 1);
    QCOMPARE(RootList(*heap), extracted);
    keys.removeFirst();
    QCOMPARE(SortedKeys(*heap), keys);
    heap->Render();
    QCOMPARE(SizeOf(heap->Picture), after);

    Steps seen;
    Follow(*heap, seen);
    heap->Consolidate();
    QCOMPARE(seen.lists, steps);
    QCOMPARE(seen.sizes, sizes);
    QCOMPARE(SortedKeys(*heap), keys);
    QCOMPARE(Elements(*heap), count - 1);
}

void TestHeap::extractionKeepsPictureHeight()
{
    auto heap = HeapOfKeys({Range(0, 32)});
    heap->Render();
    // The order-5 tree's deepest node sits in the bottom-left cell.
    QCOMPARE(heap->Picture.Pixel(4, 5 * 38 + 15), clSilver);

    heap->ExtractMin();
    heap->Render();
    QCOMPARE(SizeOf(heap->Picture), QSize(646, 228));
    // Orders 0..4 need five rows; the sixth is blank, with nothing left of
    // the old picture.
    for (std::int32_t y = 190; y < 228; ++y)
        QVERIFY2(RowIsWhite(heap->Picture, y), qPrintable(QString::number(y)));
    // The new roots on the top row: 1 in column 0, 2 in column 1, 4 in
    // column 3, 8 in column 7, 16 in column 15.
    for (const std::int32_t column : {0, 1, 3, 7, 15})
        QVERIFY2(heap->Picture.Pixel(column * 38 + 4, 15) == clSilver, qPrintable(QString::number(column)));
    QVERIFY(ColumnIsWhite(heap->Picture, 646 - 1));
}

QTEST_MAIN(TestHeap)
#include "TestHeap.moc"
