// Nodes and binomial trees: Pow2, the node picture, Link and GrowRandom, and
// the pixel layout of tree pictures for the orders a heap of at most 35
// elements uses.

#include "Pow2.h"
#include "Settings.h"
#include "TBinomTree.h"
#include "TNode.h"
#include "TRandomSource.h"

#include <QFontMetrics>
#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Tree = std::unique_ptr<TBinomTree>;

Tree Leaf(std::int32_t key)
{
    return std::make_unique<TBinomTree>(key);
}

// A fresh record, with a key of its own that must never show, linked from A and B.
Tree Linked(Tree A, Tree B, std::int32_t recordKey = 55)
{
    Tree tree = Leaf(recordKey);
    tree->Link(std::move(A), std::move(B));
    return tree;
}

// Replaces the random source by first, first + 1, ... for as long as it
// lives, and counts the draws.
class KeySequence {
public:
    explicit KeySequence(std::int32_t first)
    {
        TRandomSource::Inject([this, next = first]() mutable {
            ++draws;
            return next++;
        });
    }
    ~KeySequence() { TRandomSource::Inject({}); }
    KeySequence(const KeySequence &) = delete;
    KeySequence &operator=(const KeySequence &) = delete;

    std::int32_t draws = 0;
};

// A random tree of the given order grown from keys 1, 2, 3, ...: every
// link then puts its first argument on top.
Tree GrownInOrder(std::int32_t order)
{
    KeySequence keys(1);
    Tree tree = Leaf(99);
    tree->GrowRandom(order);
    return tree;
}

bool Contains(const TBitmap &picture, std::int32_t x, std::int32_t y)
{
    return x >= 0 && y >= 0 && x < picture.Width() && y < picture.Height();
}

// Whether the picture, placed at (X, Y), shows its own pixel at (x, y) when
// drawn transparently on a white background.
bool Covers(const TBitmap &part, std::int32_t X, std::int32_t Y, std::int32_t x, std::int32_t y)
{
    return Contains(part, x - X, y - Y) && part.Pixel(x - X, y - Y) != clWhite;
}

// Every non-white pixel of part appears in whole at (X, Y); the first
// difference, or an empty text.
QString Placed(const TBitmap &whole, const TBitmap &part, std::int32_t X, std::int32_t Y)
{
    std::int32_t shown = 0;
    for (std::int32_t y = 0; y < part.Height(); ++y)
        for (std::int32_t x = 0; x < part.Width(); ++x) {
            const QRgb pixel = part.Pixel(x, y);
            if (pixel == clWhite)
                continue;
            ++shown;
            if (!Contains(whole, X + x, Y + y) || whole.Pixel(X + x, Y + y) != pixel)
                return QStringLiteral("part pixel (%1, %2) not found at (%3, %4)").arg(x).arg(y).arg(X + x).arg(Y + y);
        }
    return shown > 0 ? QString() : QStringLiteral("the part shows nothing");
}

#define VERIFY_PLACED(whole, part, X, Y)                                        \
    do {                                                                        \
        const QString mismatch_ = Placed((whole), (part), (X), (Y));            \
        QVERIFY2(mismatch_.isEmpty(), qPrintable(mismatch_));                   \
    } while (false)

QString Difference(const TBitmap &actual, const TBitmap &expected)
{
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(actual.Width()).arg(actual.Height()).arg(expected.Width()).arg(expected.Height());
    for (std::int32_t y = 0; y < actual.Height(); ++y)
        for (std::int32_t x = 0; x < actual.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y)
                    .arg(actual.Pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.Pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

bool AnyPixel(const TBitmap &picture, const QRect &area, QRgb color)
{
    for (std::int32_t y = area.top(); y <= area.bottom(); ++y)
        for (std::int32_t x = area.left(); x <= area.right(); ++x)
            if (picture.Pixel(x, y) == color)
                return true;
    return false;
}

QRect Cell(std::int32_t column, std::int32_t row)
{
    return QRect(column * CellSize, row * CellSize, CellSize, CellSize);
}

// The pixels a line from one point to another paints.
std::vector<QPoint> LinePixels(std::int32_t width, std::int32_t height, QPoint from, QPoint to)
{
    TBitmap scratch;
    scratch.SetWidth(width);
    scratch.SetHeight(height);
    scratch.Canvas().MoveTo(from.x(), from.y());
    scratch.Canvas().LineTo(to.x(), to.y());
    std::vector<QPoint> pixels;
    for (std::int32_t y = 0; y < height; ++y)
        for (std::int32_t x = 0; x < width; ++x)
            if (scratch.Pixel(x, y) == clBlack)
                pixels.emplace_back(x, y);
    return pixels;
}

// The key text of a node: the pixels where its picture differs from the
// bare silver circle.
struct Ink {
    std::int32_t left = 1000, right = -1, top = 1000, bottom = -1;
    bool Empty() const { return right < 0; }
    double Centre() const { return (left + right + 1) / 2.0; }
};

Ink KeyInk(const TNode &node)
{
    TBitmap circle;
    circle.SetWidth(CellSize);
    circle.SetHeight(CellSize);
    circle.Canvas().Brush.Color = clSilver;
    circle.Canvas().Ellipse(0, 0, 2 * NodeRadius, 2 * NodeRadius);
    Ink ink;
    for (std::int32_t y = 0; y < CellSize; ++y)
        for (std::int32_t x = 0; x < CellSize; ++x) {
            if (node.Picture.Pixel(x, y) == circle.Pixel(x, y))
                continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

// Walks a tree and checks every invariant of every subtree; collects the keys.
void CheckTree(const TBinomTree *tree, std::int32_t order, std::vector<std::int32_t> &keys)
{
    QVERIFY(tree != nullptr);
    QCOMPARE(tree->Degree(), order);
    QVERIFY(tree->Root() != nullptr);
    if (order == 0) {
        QVERIFY(tree->Upper() == nullptr);
        QVERIFY(tree->Lower() == nullptr);
        keys.push_back(tree->Root()->Key);
        return;
    }
    QVERIFY(tree->Upper() != nullptr);
    QVERIFY(tree->Lower() != nullptr);
    QCOMPARE(tree->Upper()->Degree(), order - 1);
    QCOMPARE(tree->Lower()->Degree(), order - 1);
    QCOMPARE(tree->Root(), tree->Upper()->Root());
    QVERIFY(tree->Root()->Key <= tree->Lower()->Root()->Key);
    const std::size_t first = keys.size();
    CheckTree(tree->Upper(), order - 1, keys);
    if (QTest::currentTestFailed())
        return;
    CheckTree(tree->Lower(), order - 1, keys);
    if (QTest::currentTestFailed())
        return;
    // Heap order: the root's key is the smallest of its whole tree.
    QCOMPARE(*std::min_element(keys.begin() + first, keys.end()), tree->Root()->Key);
}

} // namespace

class TestBinomTree : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pow2_data();
    void pow2();

    void bareStructureIsAWhiteTransparentCell();
    void nodePicture();
    void oneDigitKeyStartsAtNine_data();
    void oneDigitKeyStartsAtNine();
    void twoDigitKeyIsRoughlyCentred();

    void orderZeroTree();
    void geometry_data();
    void geometry();
    void orderTwoCells();

    void linkPutsSmallerKeyOnTop();
    void linkTieKeepsFirstArgumentsNode();
    void linkedRootIsUppersRootNode();

    void growRandomDrawsInOrder();
    void growRandom_data();
    void growRandom();
    void growRandomUsesTheWholeKeyRange();
};

void TestBinomTree::initTestCase()
{
    QCOMPARE(CellSize, 38);
    QCOMPARE(NodeRadius, 15);
}

void TestBinomTree::cleanup()
{
    TRandomSource::Inject({});
}

void TestBinomTree::pow2_data()
{
    QTest::addColumn<std::int32_t>("k");
    QTest::addColumn<std::int32_t>("power");
    QTest::newRow("-2") << -2 << 0;
    QTest::newRow("-1") << -1 << 0;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("1") << 1 << 2;
    QTest::newRow("4") << 4 << 16;
    QTest::newRow("5") << 5 << 32;
}

void TestBinomTree::pow2()
{
    QFETCH(std::int32_t, k);
    QFETCH(std::int32_t, power);
    QCOMPARE(Pow2(k), power);
}

void TestBinomTree::bareStructureIsAWhiteTransparentCell()
{
    struct Bare : TVisDinStruct {};
    const Bare bare;
    QCOMPARE(bare.Picture.Width(), CellSize);
    QCOMPARE(bare.Picture.Height(), CellSize);
    QVERIFY(bare.Picture.Transparent);
    QVERIFY(!AnyPixel(bare.Picture, Cell(0, 0), clBlack));
    QVERIFY(!AnyPixel(bare.Picture, Cell(0, 0), clSilver));
    for (std::int32_t y = 0; y < CellSize; ++y)
        for (std::int32_t x = 0; x < CellSize; ++x)
            QCOMPARE(bare.Picture.Pixel(x, y), clWhite);
}

void TestBinomTree::nodePicture()
{
    const TNode node(42);
    QCOMPARE(node.Key, 42);
    QCOMPARE(node.Picture.Width(), 38);
    QCOMPARE(node.Picture.Height(), 38);
    QVERIFY(node.Picture.Transparent);
    // The circle Ellipse(0, 0, 30, 30): rim, silver inside, nothing beyond.
    QCOMPARE(node.Picture.Pixel(15, 0), clBlack);
    QCOMPARE(node.Picture.Pixel(0, 15), clBlack);
    QCOMPARE(node.Picture.Pixel(29, 15), clBlack);
    QCOMPARE(node.Picture.Pixel(15, 29), clBlack);
    QCOMPARE(node.Picture.Pixel(15, 5), clSilver);
    QCOMPARE(node.Picture.Pixel(4, 15), clSilver);
    QCOMPARE(node.Picture.Pixel(0, 0), clWhite);
    QCOMPARE(node.Picture.Pixel(0, 37), clWhite);
    for (std::int32_t i = 0; i < 38; ++i)
        for (std::int32_t j = 30; j < 38; ++j) {
            QCOMPARE(node.Picture.Pixel(j, i), clWhite);
            QCOMPARE(node.Picture.Pixel(i, j), clWhite);
        }
    QVERIFY(!KeyInk(node).Empty());
}

void TestBinomTree::oneDigitKeyStartsAtNine_data()
{
    QTest::addColumn<std::int32_t>("key");
    for (std::int32_t key = 0; key <= 9; ++key)
        QTest::addRow("%d", key) << key;
}

void TestBinomTree::oneDigitKeyStartsAtNine()
{
    QFETCH(std::int32_t, key);
    const TNode node(key);
    const Ink ink = KeyInk(node);
    QVERIFY(!ink.Empty());
    // The text's box starts at (9, 12); a digit's ink starts in its first
    // column or the next, and none lies left of it or above it.
    QVERIFY2(ink.left >= 9 && ink.left <= 10, qPrintable(QString::number(ink.left)));
    QVERIFY2(ink.top >= 12, qPrintable(QString::number(ink.top)));
    // One digit, so it sits left of the circle's centre at x = 15.
    QVERIFY2(ink.Centre() < 15.0, qPrintable(QString::number(ink.Centre())));
    QVERIFY2(ink.right < 16, qPrintable(QString::number(ink.right)));
    // The same as the text drawn alone at (9, 12) on the silver brush.
    TBitmap alone;
    alone.SetWidth(38);
    alone.SetHeight(38);
    alone.Canvas().Brush.Color = clSilver;
    alone.Canvas().TextOut(9, 12, QString::number(key));
    const QFontMetrics metrics(alone.Canvas().Font);
    for (std::int32_t y = 12; y < 12 + metrics.height(); ++y)
        for (std::int32_t x = 9; x < 9 + metrics.horizontalAdvance(QString::number(key)); ++x)
            QCOMPARE(node.Picture.Pixel(x, y), alone.Pixel(x, y));
}

void TestBinomTree::twoDigitKeyIsRoughlyCentred()
{
    for (const std::int32_t key : {10, 42, 88, 99}) {
        const TNode node(key);
        const Ink ink = KeyInk(node);
        QVERIFY(ink.left >= 9 && ink.left <= 10);
        QVERIFY2(ink.Centre() >= 13.0 && ink.Centre() <= 17.0, qPrintable(QString::number(ink.Centre())));
        // Two digits are wider than one: no leading zero or blank on one
        // digit, and no truncation of two.
        QVERIFY(ink.right - ink.left > KeyInk(TNode(key % 10)).right - KeyInk(TNode(key % 10)).left);
    }
}

void TestBinomTree::orderZeroTree()
{
    const TBinomTree tree(17);
    QCOMPARE(tree.Degree(), 0);
    QVERIFY(tree.Upper() == nullptr);
    QVERIFY(tree.Lower() == nullptr);
    QVERIFY(tree.Root() != nullptr);
    QCOMPARE(tree.Root()->Key, 17);
    QVERIFY(tree.Picture.Transparent);
    const QString difference = Difference(tree.Picture, tree.Root()->Picture);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestBinomTree::geometry_data()
{
    QTest::addColumn<std::int32_t>("k");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("edgeFrom");
    QTest::addColumn<QPoint>("edgeTo");
    QTest::addColumn<QPoint>("upperAt");
    QTest::addColumn<QPoint>("lowerAt");
    // The edge starts outside the lower root's circle for order 1 and so
    // shows there; for higher orders it starts on that circle's top rim.
    QTest::addColumn<bool>("startShows");

    QTest::newRow("1") << 1 << QSize(38, 76) << QPoint(8, 38) << QPoint(23, 15) << QPoint(0, 0) << QPoint(0, 38) << true;
    QTest::newRow("2") << 2 << QSize(76, 114) << QPoint(15, 38) << QPoint(61, 15) << QPoint(38, 0) << QPoint(0, 38) << false;
    QTest::newRow("3") << 3 << QSize(152, 152) << QPoint(53, 38) << QPoint(137, 15) << QPoint(76, 0) << QPoint(0, 38) << false;
    QTest::newRow("4") << 4 << QSize(304, 190) << QPoint(129, 38) << QPoint(289, 15) << QPoint(152, 0) << QPoint(0, 38) << false;
    QTest::newRow("5") << 5 << QSize(608, 228) << QPoint(281, 38) << QPoint(593, 15) << QPoint(304, 0) << QPoint(0, 38) << false;
}

void TestBinomTree::geometry()
{
    QFETCH(std::int32_t, k);
    QFETCH(QSize, size);
    QFETCH(QPoint, edgeFrom);
    QFETCH(QPoint, edgeTo);
    QFETCH(QPoint, upperAt);
    QFETCH(QPoint, lowerAt);
    QFETCH(bool, startShows);

    const Tree tree = GrownInOrder(k);
    const TBitmap &picture = tree->Picture;
    QCOMPARE(tree->Degree(), k);
    QCOMPARE(QSize(picture.Width(), picture.Height()), size);
    QCOMPARE(picture.Image().size(), size);
    QVERIFY(picture.Transparent);
    const TBitmap &upper = tree->Upper()->Picture;
    const TBitmap &lower = tree->Lower()->Picture;

    // Both halves are there, in whole, where the table puts them, and the
    // root in the top-right cell.
    VERIFY_PLACED(picture, upper, upperAt.x(), upperAt.y());
    VERIFY_PLACED(picture, lower, lowerAt.x(), lowerAt.y());
    VERIFY_PLACED(picture, tree->Root()->Picture, (Pow2(k - 1) - 1) * CellSize, 0);

    // Nothing else than the edge and the two halves: the same picture built
    // from the table's numbers.
    TBitmap expected;
    expected.SetWidth(size.width());
    expected.SetHeight(size.height());
    expected.Canvas().MoveTo(edgeFrom.x(), edgeFrom.y());
    expected.Canvas().LineTo(edgeTo.x(), edgeTo.y());
    expected.Canvas().Draw(upperAt.x(), upperAt.y(), upper);
    expected.Canvas().Draw(lowerAt.x(), lowerAt.y(), lower);
    const QString difference = Difference(picture, expected);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    // The edge shows wherever both halves are white.
    const std::vector<QPoint> edge = LinePixels(size.width(), size.height(), edgeFrom, edgeTo);
    QVERIFY(!edge.empty());
    std::int32_t shown = 0;
    for (const QPoint &p : edge) {
        if (Covers(upper, upperAt.x(), upperAt.y(), p.x(), p.y()) || Covers(lower, lowerAt.x(), lowerAt.y(), p.x(), p.y()))
            continue;
        QCOMPARE(picture.Pixel(p.x(), p.y()), clBlack);
        ++shown;
    }
    QVERIFY2(shown >= 5, qPrintable(QString::number(shown)));

    // Its last pixel, next to the end point, lies inside the root circle,
    // silver over black.
    const auto last = std::find_if(edge.begin(), edge.end(), [&](const QPoint &p) {
        return std::max(std::abs(p.x() - edgeTo.x()), std::abs(p.y() - edgeTo.y())) == 1;
    });
    QVERIFY(last != edge.end());
    QVERIFY(Covers(upper, upperAt.x(), upperAt.y(), last->x(), last->y()));
    QCOMPARE(picture.Pixel(last->x(), last->y()), clSilver);
    QCOMPARE(picture.Pixel(edgeTo.x(), edgeTo.y()), clSilver);

    // Its start pixel.
    QVERIFY(std::find(edge.begin(), edge.end(), edgeFrom) != edge.end());
    if (startShows) {
        QVERIFY(!Covers(lower, lowerAt.x(), lowerAt.y(), edgeFrom.x(), edgeFrom.y()));
        QCOMPARE(picture.Pixel(edgeFrom.x(), edgeFrom.y()), clBlack);
    } else {
        // The top centre of the lower root's circle: its rim covers the start.
        const QPoint lowerRoot = lowerAt + QPoint((Pow2(k - 2) - 1) * CellSize, 0);
        QCOMPARE(edgeFrom, lowerRoot + QPoint(NodeRadius, 0));
        QVERIFY(Covers(lower, lowerAt.x(), lowerAt.y(), edgeFrom.x(), edgeFrom.y()));
        QCOMPARE(picture.Pixel(edgeFrom.x(), edgeFrom.y()), tree->Lower()->Root()->Picture.Pixel(NodeRadius, 0));
    }
}

void TestBinomTree::orderTwoCells()
{
    // 3 over 8 and 5 over 9, then 3 over 5: 3 at the root, 8 under it in the
    // right column, 5 and 9 in the left column one row down.
    Tree tree = Linked(Linked(Leaf(3), Leaf(8)), Linked(Leaf(5), Leaf(9)), 0);
    QCOMPARE(tree->Degree(), 2);
    QCOMPARE(tree->Root()->Key, 3);
    const TBitmap &picture = tree->Picture;
    QCOMPARE(picture.Width(), 76);
    QCOMPARE(picture.Height(), 114);

    // No circle in the top-left cell: the record's own node (key 0) is gone.
    // Only the edge passes through it.
    QVERIFY(!AnyPixel(picture, Cell(0, 0), clSilver));
    QCOMPARE(picture.Pixel(NodeRadius, 0), clWhite);
    QCOMPARE(picture.Pixel(0, NodeRadius), clWhite);
    QCOMPARE(picture.Pixel(NodeRadius, NodeRadius), clWhite);
    QVERIFY(AnyPixel(picture, Cell(0, 0), clBlack));

    const struct {
        std::int32_t column, row, key;
    } nodes[] = {{1, 0, 3}, {1, 1, 8}, {0, 1, 5}, {0, 2, 9}};
    for (const auto &node : nodes) {
        const TNode drawn(node.key);
        VERIFY_PLACED(picture, drawn.Picture, node.column * CellSize, node.row * CellSize);
        QVERIFY(AnyPixel(picture, Cell(node.column, node.row), clSilver));
    }
    // The bottom-right cell is empty.
    QVERIFY(!AnyPixel(picture, Cell(1, 2), clSilver));
    QVERIFY(!AnyPixel(picture, Cell(1, 2), clBlack));
}

void TestBinomTree::linkPutsSmallerKeyOnTop()
{
    Tree A = Leaf(42), B = Leaf(7);
    const TBinomTree *a = A.get(), *b = B.get();
    Tree tree = Linked(std::move(A), std::move(B));
    QCOMPARE(tree->Degree(), 1);
    QCOMPARE(tree->Root()->Key, 7);
    QCOMPARE(tree->Upper(), b);
    QCOMPARE(tree->Lower(), a);
    QCOMPARE(tree->Lower()->Root()->Key, 42);
    // 7 in the top cell, 42 drawn below it.
    VERIFY_PLACED(tree->Picture, TNode(7).Picture, 0, 0);
    VERIFY_PLACED(tree->Picture, TNode(42).Picture, 0, CellSize);
}

void TestBinomTree::linkTieKeepsFirstArgumentsNode()
{
    Tree A = Leaf(7), B = Leaf(7);
    const TBinomTree *a = A.get(), *b = B.get();
    const TNode *aRoot = A->Root(), *bRoot = B->Root();
    QVERIFY(aRoot != bRoot);
    Tree tree = Linked(std::move(A), std::move(B));
    QCOMPARE(tree->Root(), aRoot);
    QCOMPARE(tree->Upper(), a);
    QCOMPARE(tree->Lower(), b);
    QCOMPARE(tree->Lower()->Root(), bRoot);

    // The same one order up.
    Tree C = Linked(Leaf(4), Leaf(6)), D = Linked(Leaf(4), Leaf(5));
    const TNode *cRoot = C->Root();
    const TBinomTree *c = C.get();
    Tree higher = Linked(std::move(C), std::move(D));
    QCOMPARE(higher->Root(), cRoot);
    QCOMPARE(higher->Upper(), c);
}

void TestBinomTree::linkedRootIsUppersRootNode()
{
    // The root node is shared all the way down, not copied.
    Tree A = Leaf(1), B = Leaf(2), C = Leaf(3), D = Leaf(4);
    const TNode *node = A->Root();
    Tree AB = Linked(std::move(A), std::move(B));
    QCOMPARE(AB->Root(), node);
    QCOMPARE(AB->Root(), AB->Upper()->Root());
    Tree CD = Linked(std::move(D), std::move(C));
    Tree all = Linked(std::move(CD), std::move(AB));
    QCOMPARE(all->Root(), node);
    QCOMPARE(all->Root(), all->Upper()->Root());
    QCOMPARE(all->Root(), all->Upper()->Upper()->Root());
    QVERIFY(all->Upper()->Upper()->Upper() == nullptr);
    QCOMPARE(all->Lower()->Root()->Key, 3);
}

void TestBinomTree::growRandomDrawsInOrder()
{
    // A's key, then B's; then A grows, then B. With keys 1, 2, 3, ...:
    // A = 1 and B = 2 are replaced by their links (3 over 4) and (5 over 6).
    KeySequence keys(1);
    Tree tree = Leaf(99);
    tree->GrowRandom(2);
    QCOMPARE(keys.draws, 6);
    QCOMPARE(tree->Root()->Key, 3);
    QCOMPARE(tree->Upper()->Lower()->Root()->Key, 4);
    QCOMPARE(tree->Lower()->Root()->Key, 5);
    QCOMPARE(tree->Lower()->Lower()->Root()->Key, 6);

    // Order k draws 2 + 2 * (draws of order k - 1) keys.
    std::int32_t expected = 6;
    for (std::int32_t order = 3; order <= 5; ++order) {
        keys.draws = 0;
        Tree grown = Leaf(99);
        grown->GrowRandom(order);
        expected = 2 + 2 * expected;
        QCOMPARE(keys.draws, expected);
    }
}

void TestBinomTree::growRandom_data()
{
    QTest::addColumn<std::int32_t>("k");
    for (std::int32_t k = 1; k <= 5; ++k)
        QTest::addRow("order %d", k) << k;
}

void TestBinomTree::growRandom()
{
    QFETCH(std::int32_t, k);
    TRandomSource::Seed(20261222u + std::uint32_t(k));
    for (std::int32_t repeat = 0; repeat < 20; ++repeat) {
        Tree tree = Leaf(TRandomSource::Key());
        tree->GrowRandom(k);
        std::vector<std::int32_t> keys;
        CheckTree(tree.get(), k, keys);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(keys.size(), std::size_t(Pow2(k)));
        for (const std::int32_t key : keys)
            QVERIFY2(key >= 0 && key <= 99, qPrintable(QString::number(key)));
        QCOMPARE(tree->Picture.Width(), Pow2(k - 1) * CellSize);
        QCOMPARE(tree->Picture.Height(), (k + 1) * CellSize);
    }
}

void TestBinomTree::growRandomUsesTheWholeKeyRange()
{
    TRandomSource::Seed(7u);
    std::vector<std::int32_t> keys;
    for (std::int32_t repeat = 0; repeat < 50; ++repeat) {
        Tree tree = Leaf(0);
        tree->GrowRandom(5);
        CheckTree(tree.get(), 5, keys);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(keys.size(), std::size_t(50 * 32));
    QCOMPARE(*std::min_element(keys.begin(), keys.end()), 0);
    QCOMPARE(*std::max_element(keys.begin(), keys.end()), 99);
}

QTEST_MAIN(TestBinomTree)
#include "TestBinomTree.moc"
