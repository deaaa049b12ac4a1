// Choosing a node: where every node's circle stands in the heap's picture,
// checked against the pictures; the parent of a record index against the
// tree and its picture; the node a pixel hits; the places of a key with
// their descriptions; and the readers of the typed key and new key.

#include "HeapInvariants.h"
#include "Pow2.h"
#include "Settings.h"
#include "TKeyChoice.h"
#include "TNewKeyText.h"
#include "TNodeCircles.h"
#include "TNodePlace.h"
#include "TRootCircles.h"
#include "THeap.h"
#include "TNode.h"
#include "TRandomSource.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>

Q_DECLARE_METATYPE(THeapRecord)

namespace {

// Every non-white pixel of the node's own picture is in the heap picture
// at the circle's corner: the node of that key is drawn there.
QString DrawnAt(const TBitmap &heap, const TNodeCircle &circle)
{
    const TNode node(circle.Key);
    for (std::int32_t y = 0; y < 2 * NodeRadius; ++y)
        for (std::int32_t x = 0; x < 2 * NodeRadius; ++x) {
            const QRgb pixel = node.Picture.Pixel(x, y);
            if (pixel != clWhite && heap.Pixel(circle.Circle.left() + x, circle.Circle.top() + y) != pixel)
                return QStringLiteral("key %1 not drawn at (%2, %3)").arg(circle.Key).arg(circle.Circle.left()).arg(circle.Circle.top());
        }
    return {};
}

// The parent of each node as the tree itself links it: Lower's root hangs
// under Upper's root, all the way down. Keys are record indices.
void ParentsOf(const TBinomTree &tree, std::map<std::int32_t, std::int32_t> &parents)
{
    if (tree.Degree() == 0)
        return;
    parents[tree.Lower()->Root()->Key] = tree.Root()->Key;
    ParentsOf(*tree.Upper(), parents);
    ParentsOf(*tree.Lower(), parents);
}

// Whether the edge that TBinomTree::LinkOrdered draws from a child's circle
// up to its parent's shows in the white gap between the two rows: it starts
// on the child's top edge (8 pixels from its left for a link of order 1,
// at its top centre above) and ends inside the parent's circle at
// (Cell - NodeRadius, NodeRadius) of its cell.
bool EdgeShows(const TBitmap &picture, const QRect &child, const QRect &parent, std::int32_t linkOrder)
{
    const QPointF start(child.left() + (linkOrder == 1 ? CellSize - 2 * NodeRadius : NodeRadius), child.top());
    const QPointF end(parent.left() + CellSize - NodeRadius, parent.top() + NodeRadius);
    const std::int32_t y = parent.top() + 2 * NodeRadius + 4;
    const double x = start.x() + (end.x() - start.x()) * (start.y() - y) / (start.y() - end.y());
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        if (picture.Pixel(std::int32_t(x) + dx, y) == clBlack)
            return true;
    }
    return false;
}


} // namespace

class TestNodeChoice : public QObject {
    Q_OBJECT

private slots:
    void circlesOfRandomHeaps();
    void cellsOfATreeOfOrderThree();
    void parentOfARecordIndex_data();
    void parentOfARecordIndex();
    void nodeAtAPixel();

    void placesOfAKey();
    void placesInPictureOrder_data();
    void placesInPictureOrder();
    void keyChoice_data();
    void keyChoice();
    void newKeyText_data();
    void newKeyText();
    void faultIsTheDialogsReason();
};

// Every node of heaps of 1 to 35 elements: its key drawn at its circle, the
// circle's centre silver, its cell's top-right corner white, and the roots
// where TRootCircles puts them.
void TestNodeChoice::circlesOfRandomHeaps()
{
    for (std::int32_t n = 1; n <= MaxElements; ++n) {
        TRandomSource::Seed(std::uint32_t(500 + n));
        THeap heap(static_cast<std::uint16_t>(n));
        heap.Render();
        const THeapRecord record = THeapRecord::Of(heap);
        const std::vector<TNodeCircle> circles = NodeCircles(record);
        QCOMPARE(std::int32_t(circles.size()), n);
        std::vector<QRect> roots;
        for (const TNodeCircle &circle : circles) {
            const QString where = QStringLiteral("%1 elements, node %2/%3").arg(n).arg(circle.Tree).arg(circle.Node);
            QCOMPARE(circle.Key, record.Trees[std::size_t(circle.Tree)].Keys[std::size_t(circle.Node)]);
            QCOMPARE(circle.Circle.size(), QSize(2 * NodeRadius, 2 * NodeRadius));
            const QString fault = DrawnAt(heap.Picture, circle);
            QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault));
            // Just above the key's text, the inside of the circle.
            QVERIFY2(heap.Picture.Pixel(circle.Circle.left() + NodeRadius, circle.Circle.top() + NodeRadius - 6)
                         == clSilver, qPrintable(where));
            QVERIFY2(heap.Picture.Pixel(circle.Circle.left() + CellSize - 1, circle.Circle.top()) == clWhite,
                     qPrintable(where));
            if (circle.Node == 0)
                roots.push_back(circle.Circle.translated(NodeRadius, NodeRadius));
        }
        QCOMPARE(roots, RootCircles(heap.Degrees()));
    }
}

// The layout of an order-3 tree, cell by cell in record order: the root
// top right, Upper in the right half from row 0, Lower at the left edge
// one row down.
void TestNodeChoice::cellsOfATreeOfOrderThree()
{
    const std::vector<QPoint> cells{{3, 0}, {3, 1}, {2, 1}, {2, 2}, {1, 1}, {1, 2}, {0, 2}, {0, 3}};
    for (std::int32_t i = 0; i < 8; ++i)
        QCOMPARE(NodeCell(3, i), cells[std::size_t(i)]);
    QCOMPARE(NodeCell(0, 0), QPoint(0, 0));
    // A root is always in the top-right cell of its tree.
    for (std::int32_t k = 1; k <= 5; ++k)
        QCOMPARE(NodeCell(k, 0), QPoint(Pow2(k - 1) - 1, 0));
}

void TestNodeChoice::parentOfARecordIndex_data()
{
    QTest::addColumn<int>("order");
    for (int k = 1; k <= 5; ++k)
        QTest::addRow("order %d", k) << k;
}

// The parent of record index i is i & (i - 1): the parent the tree links
// it to, and the node its edge leads to in the picture.
void TestNodeChoice::parentOfARecordIndex()
{
    QFETCH(int, order);
    // Keys that are their record indices, linked with the smaller root on
    // top, so that the record is the tree's own.
    std::vector<std::unique_ptr<TBinomTree>> level;
    for (std::int32_t i = 0; i < Pow2(order); ++i)
        level.push_back(std::make_unique<TBinomTree>(i));
    while (level.size() > 1) {
        std::vector<std::unique_ptr<TBinomTree>> next;
        for (std::size_t j = 0; j < level.size(); j += 2) {
            auto tree = std::make_unique<TBinomTree>(-1);
            tree->Link(std::move(level[j]), std::move(level[j + 1]));
            next.push_back(std::move(tree));
        }
        level = std::move(next);
    }
    const TBinomTree &tree = *level.front();
    const TTreeRecord record = TTreeRecord::Of(tree);
    for (std::int32_t i = 0; i < Pow2(order); ++i)
        QCOMPARE(record.Keys[std::size_t(i)], i);

    std::map<std::int32_t, std::int32_t> parents;
    ParentsOf(tree, parents);
    QCOMPARE(std::int32_t(parents.size()), Pow2(order) - 1);
    THeap::TTreeList trees;
    trees.push_back(record.Build());
    THeap heap(std::move(trees));
    heap.Render();
    const std::vector<TNodeCircle> circles = NodeCircles(THeapRecord::Of(heap));
    for (std::int32_t i = 1; i < Pow2(order); ++i) {
        QCOMPARE(TTreeRecord::Parent(i), i & (i - 1));
        QCOMPARE(parents[i], TTreeRecord::Parent(i));
        QCOMPARE(TTreeRecord::Depth(i), std::popcount(std::uint32_t(i)));
        const QRect child = circles[std::size_t(i)].Circle;
        const QRect parent = circles[std::size_t(TTreeRecord::Parent(i))].Circle;
        // One row up, not to the left, and joined by its edge.
        QCOMPARE(parent.top(), child.top() - CellSize);
        QVERIFY(parent.left() >= child.left());
        const std::int32_t linkOrder = std::countr_zero(std::uint32_t(i)) + 1;
        QVERIFY2(EdgeShows(heap.Picture, child, parent, linkOrder), qPrintable(QString::number(i)));
    }
}

void TestNodeChoice::nodeAtAPixel()
{
    const THeapRecord record{{TTreeRecord{0, {7}}, TTreeRecord{2, {3, 7, 7, 8}}}};
    const QPoint origin(NodeRadius, NodeRadius);
    const std::vector<TNodeCircle> circles = NodeCircles(record, origin);
    // The second tree starts one cell in; its node 2 is at cell (0, 1).
    const TNodeCircle node2 = circles[3];
    QCOMPARE(node2.Tree, 1);
    QCOMPARE(node2.Node, 2);
    QCOMPARE(node2.Circle, QRect(origin + QPoint(CellSize, CellSize), QSize(2 * NodeRadius, 2 * NodeRadius)));
    const QPoint centre = node2.Circle.topLeft() + QPoint(NodeRadius, NodeRadius);
    QCOMPARE(NodeAt(circles, centre), std::optional<TNodeCircle>(node2));
    QCOMPARE(NodeAt(circles, node2.Circle.topLeft() + QPoint(NodeRadius, 0)), std::optional<TNodeCircle>(node2));
    QCOMPARE(NodeAt(circles, node2.Circle.topLeft() + QPoint(2 * NodeRadius - 1, NodeRadius)),
             std::optional<TNodeCircle>(node2));
    // The square's corner lies outside the disc, and so do the gaps.
    QCOMPARE(NodeAt(circles, node2.Circle.topLeft()), std::nullopt);
    QCOMPARE(NodeAt(circles, node2.Circle.topLeft() + QPoint(NodeRadius, -4)), std::nullopt);
    QCOMPARE(NodeAt(circles, QPoint(0, 0)), std::nullopt);
    // Without the origin, the same point misses.
    QCOMPARE(NodeAt(NodeCircles(record), centre + QPoint(NodeRadius, NodeRadius)), std::nullopt);
}

void TestNodeChoice::placesOfAKey()
{
    // 7 alone, then 3 over 7 (its child at cell (1, 1)) and 7 over 8 (at
    // cell (0, 1)): two 7s under 3, told apart from the left.
    const THeapRecord record{{TTreeRecord{0, {7}}, TTreeRecord{2, {3, 7, 7, 8}}}};
    const std::vector<TNodePlace> sevens = PlacesOf(record, 7);
    QCOMPARE(sevens.size(), std::size_t(3));
    QCOMPARE(sevens[0], (TNodePlace{0, 0, 0, 7, QStringLiteral("alone in the tree of order 0")}));
    QCOMPARE(sevens[1], (TNodePlace{1, 2, 1, 7, QStringLiteral("in the tree of order 2, under 3, the second from the left")}));
    QCOMPARE(sevens[2], (TNodePlace{1, 2, 2, 7, QStringLiteral("in the tree of order 2, under 3, the first from the left")}));
    QCOMPARE(FirstPlaceOf(record, 7), std::optional<TNodePlace>(sevens[0]));
    QCOMPARE(PlacesOf(record, 3).front().Description, QStringLiteral("the root of the tree of order 2"));
    QCOMPARE(PlacesOf(record, 8).front().Description, QStringLiteral("in the tree of order 2, under 7"));
    QVERIFY(PlacesOf(record, 9).empty());
    QCOMPARE(FirstPlaceOf(record, 9), std::nullopt);
    // Every description of a key's places differs from the others.
    const THeapRecord twins{{TTreeRecord{3, {1, 5, 5, 6, 5, 6, 6, 7}}}};
    QStringList descriptions;
    for (const TNodePlace &place : PlacesOf(twins, 5))
        descriptions << place.Description;
    QCOMPARE(descriptions, (QStringList{QStringLiteral("in the tree of order 3, under 1, the third from the left"),
                                        QStringLiteral("in the tree of order 3, under 1, the second from the left"),
                                        QStringLiteral("in the tree of order 3, under 1, the first from the left")}));
}

void TestNodeChoice::placesInPictureOrder_data()
{
    QTest::addColumn<THeapRecord>("heap");
    QTest::addColumn<int>("key");
    // The places as "tree/node", first to last in picture order.
    QTest::addColumn<QStringList>("places");

    // 3 over 7 (node 1, right) and 7 over 8 (node 2, left): the row under
    // the root is read from the left, against record order.
    const THeapRecord small{{TTreeRecord{0, {7}}, TTreeRecord{2, {3, 7, 7, 8}}}};
    QTest::newRow("tree by tree, then a row from the left") << small << 7 << QStringList{"0/0", "1/2", "1/1"};
    QTest::newRow("a key in one place") << small << 8 << QStringList{"1/3"};
    QTest::newRow("a key the heap lacks") << small << 9 << QStringList{};
    // Order 3: row 1 holds nodes 4, 2, 1 from the left; row 2 nodes 6, 5, 3.
    const THeapRecord three{{TTreeRecord{3, {1, 5, 5, 6, 5, 6, 6, 7}}}};
    QTest::newRow("a row of three under one root") << three << 5 << QStringList{"0/4", "0/2", "0/1"};
    QTest::newRow("the row below, from the left") << three << 6 << QStringList{"0/6", "0/5", "0/3"};
    // A higher row comes first even where its node is to the right.
    const THeapRecord rows{{TTreeRecord{3, {1, 9, 2, 3, 4, 5, 9, 6}}}};
    QTest::newRow("the top row first, wherever it stands") << rows << 9 << QStringList{"0/1", "0/6"};
    // The later tree's root after the earlier tree's deepest node.
    const THeapRecord trees{{TTreeRecord{1, {2, 4}}, TTreeRecord{1, {4, 5}}}};
    QTest::newRow("the earlier tree whole before the later") << trees << 4 << QStringList{"0/1", "1/0"};
}

// Places are counted as the picture shows them: PlaceOf takes the n-th,
// FirstPlaceOf the first, and PictureNumberOf gives a node's number back.
void TestNodeChoice::placesInPictureOrder()
{
    QFETCH(THeapRecord, heap);
    QFETCH(int, key);
    QFETCH(QStringList, places);
    QStringList found;
    const std::vector<TNodePlace> inOrder = PicturePlacesOf(heap, key);
    for (const TNodePlace &place : inOrder)
        found << QStringLiteral("%1/%2").arg(place.Tree).arg(place.Node);
    QCOMPARE(found, places);
    // The same places as the list order holds, descriptions and all.
    std::vector<TNodePlace> listed = PlacesOf(heap, key);
    QCOMPARE(listed.size(), inOrder.size());
    for (const TNodePlace &place : inOrder)
        QVERIFY(std::find(listed.begin(), listed.end(), place) != listed.end());
    for (std::size_t i = 0; i < inOrder.size(); ++i) {
        QCOMPARE(PlaceOf(heap, key, std::int32_t(i + 1)), std::optional<TNodePlace>(inOrder[i]));
        QCOMPARE(PictureNumberOf(heap, inOrder[i].Tree, inOrder[i].Node), std::int32_t(i + 1));
    }
    QCOMPARE(FirstPlaceOf(heap, key), inOrder.empty() ? std::nullopt : std::optional<TNodePlace>(inOrder.front()));
    QCOMPARE(PlaceOf(heap, key, 0), std::nullopt);
    QCOMPARE(PlaceOf(heap, key, std::int32_t(inOrder.size() + 1)), std::nullopt);
    QCOMPARE(PictureNumberOf(heap, std::int32_t(heap.Trees.size()), 0), 0);
    QCOMPARE(PictureNumberOf(heap, 0, -1), 0);
    QCOMPARE(PictureNumberOf(heap, 0, std::int32_t(heap.Trees.front().Keys.size())), 0);
}

void TestNodeChoice::keyChoice_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("message");

    QTest::newRow("a key in one place") << "3" << false << 1 << "3 is the root of the tree of order 2.";
    QTest::newRow("a key under another") << "8" << false << 1 << "8 is in the tree of order 2, under 7.";
    QTest::newRow("a key in three places") << "7" << false << 3 << "7 occurs 3 times: choose one.";
    QTest::newRow("blanks and leading zeros") << "  007 " << false << 3 << "7 occurs 3 times: choose one.";
    QTest::newRow("a key not in the heap") << "9" << false << 0 << "There is no 9 in the heap.";
    QTest::newRow("nothing typed") << "" << false << 0 << "Type the key of a node, from 0 to 99.";
    QTest::newRow("only blanks") << "   " << false << 0 << "Type the key of a node, from 0 to 99.";
    QTest::newRow("no number") << "x" << false << 0 << "“x” is not a key from 0 to 99.";
    QTest::newRow("out of range") << "100" << false << 0 << "“100” is not a key from 0 to 99.";
    QTest::newRow("a negative key") << "-3" << false << 0 << "“-3” is not a key from 0 to 99.";
    QTest::newRow("two keys") << "3 7" << false << 0 << "2 keys: type only one.";
    QTest::newRow("an empty heap") << "5" << true << 0 << "The heap is empty: there is no 5 in it.";
}

void TestNodeChoice::keyChoice()
{
    QFETCH(QString, text);
    QFETCH(bool, empty);
    QFETCH(int, places);
    QFETCH(QString, message);
    const THeapRecord record =
        empty ? THeapRecord{} : THeapRecord{{TTreeRecord{0, {7}}, TTreeRecord{2, {3, 7, 7, 8}}}};
    const TKeyChoice choice = TKeyChoice::Read(text, record);
    QCOMPARE(choice.Message, message);
    QCOMPARE(std::int32_t(choice.Places.size()), places);
    QCOMPARE(choice.Valid(), places > 0);
}

void TestNodeChoice::newKeyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    const int none = -1;

    QTest::newRow("a smaller key") << "7" << 42 << 7 << "42 becomes 7.";
    QTest::newRow("one less") << "41" << 42 << 41 << "42 becomes 41.";
    QTest::newRow("zero") << "0" << 42 << 0 << "42 becomes 0.";
    QTest::newRow("blanks and leading zeros") << " 007 " << 42 << 7 << "42 becomes 7.";
    QTest::newRow("from 1 to 0") << "0" << 1 << 0 << "1 becomes 0.";
    QTest::newRow("the same key") << "42" << 42 << none
        << "42 is the key already: the new key must be smaller, from 0 to 41.";
    QTest::newRow("the same key with a leading zero") << "042" << 42 << none
        << "42 is the key already: the new key must be smaller, from 0 to 41.";
    QTest::newRow("a larger key") << "50" << 42 << none
        << "50 is larger than 42: a decrease makes the key smaller, from 0 to 41.";
    QTest::newRow("larger than any key") << "100" << 42 << none
        << "100 is larger than 42: a decrease makes the key smaller, from 0 to 41.";
    QTest::newRow("a long run of digits") << "000123456789012345678" << 42 << none
        << "123456789012… is larger than 42: a decrease makes the key smaller, from 0 to 41.";
    QTest::newRow("the same key 1") << "1" << 1 << none
        << "1 is the key already: the new key must be smaller, from 0 to 0.";
    QTest::newRow("a negative key") << "-5" << 42 << none
        << "“-5” is negative: keys are 0 or more, so type the new key from 0 to 41.";
    QTest::newRow("a negative key with a minus sign") << "\u22125" << 42 << none
        << "“\u22125” is negative: keys are 0 or more, so type the new key from 0 to 41.";
    QTest::newRow("a plus sign") << "+5" << 42 << none << "“+5” has a sign: type the new key without one, from 0 to 41.";
    QTest::newRow("minus zero") << "-0" << 42 << none << "“-0” has a sign: type the new key without one, from 0 to 41.";
    QTest::newRow("nothing typed") << "" << 42 << none << "Type the new key, a whole number from 0 to 41.";
    QTest::newRow("only blanks") << "  \t" << 42 << none << "Type the new key, a whole number from 0 to 41.";
    QTest::newRow("not a number") << "abc" << 42 << none << "“abc” is not a whole number: type the new key, from 0 to 41.";
    QTest::newRow("a fraction") << "4.5" << 42 << none << "“4.5” is not a whole number: type the new key, from 0 to 41.";
    QTest::newRow("a lone sign") << "-" << 42 << none << "“-” is not a whole number: type the new key, from 0 to 41.";
    QTest::newRow("two numbers") << "5 6" << 42 << none << "“5 6” is not a whole number: type the new key, from 0 to 41.";
    QTest::newRow("another script's digit") << "\u0663" << 42 << none
        << "“\u0663” is not a whole number: type the new key, from 0 to 41.";
    QTest::newRow("a long word is cut") << "abcdefghijklmnop" << 42 << none
        << "“abcdefghijkl…” is not a whole number: type the new key, from 0 to 41.";
    QTest::newRow("key 0 cannot be decreased") << "0" << 0 << none
        << "Key 0 is the smallest key there is: it cannot be decreased.";
    QTest::newRow("key 0, nothing typed") << "" << 0 << none
        << "Key 0 is the smallest key there is: it cannot be decreased.";
}

void TestNodeChoice::newKeyText()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, key);
    QFETCH(QString, message);
    const TNewKeyText read = TNewKeyText::Read(text, current);
    QCOMPARE(read.Message, message);
    QCOMPARE(read.Valid(), key >= 0);
    if (key >= 0)
        QCOMPARE(*read.Key, key);
}

// The lesson reader's clause is the dialog's sentence without its capital
// and full stop, for every pair of keys.
void TestNodeChoice::faultIsTheDialogsReason()
{
    for (std::int32_t current = 0; current < TRandomSource::KeyBound; ++current)
        for (std::int32_t next = 0; next < TRandomSource::KeyBound; ++next) {
            const QString fault = TNewKeyText::Fault(current, next);
            const TNewKeyText read = TNewKeyText::Read(QString::number(next), current);
            QCOMPARE(fault.isEmpty(), read.Valid());
            QCOMPARE(read.Valid(), next < current);
            if (!fault.isEmpty())
                QCOMPARE(read.Message, fault.left(1).toUpper() + fault.mid(1) + QLatin1Char('.'));
        }
}

QTEST_MAIN(TestNodeChoice)
#include "TestNodeChoice.moc"
