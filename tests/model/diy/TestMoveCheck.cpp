// The check of Do it yourself mode with known keys: every kind of mistake
// with its exact sentence on the worked union and the worked extraction
// and on small heaps made for one situation each, which kind is named when
// several apply, the right move Show me gives, the words of moves, and the
// moves and lists the check refuses to judge.

#include "DiyFixture.h"
#include "HeapFixture.h"
#include "THeap.h"
#include "TMove.h"
#include "TMoveCheck.h"
#include "TMoveVerdict.h"

#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>

using namespace DiyFixture;
using HeapFixture::RootList;

// Needed for the TMove column of movesThatDoNotFit_data(), which QTest stores as a QVariant.
Q_DECLARE_METATYPE(TMove)

namespace {

// Each situation is a root list the core's own operations reach; the
// comment gives the list as "order/root key" from the left.
std::unique_ptr<THeap> Situation(const QString &name)
{
    // The map is built once, but it holds functions rather than heaps, so each call gets a heap of
    // its own that a test may change without touching the next row.
    static const std::map<QString, std::function<std::unique_ptr<THeap>()>> situations{
        // 0/42 0/8 1/17 2/12
        {"worked union", [] { return WorkedUnionMerged(); }},
        // 1/8 1/17 2/12
        {"worked union, 1 link made",
         [] {
             // 42 goes under 8, which turns the two trees of order 0 into 1/8 beside the 1/17
             // already there.
             auto heap = WorkedUnionMerged();
             heap->LinkNext();
             return heap;
         }},
        // 2/8 2/12
        {"worked union, 2 links made",
         [] {
             // The second link uses the tree the first one made: 17 goes under 8, giving 2/8 next
             // to 2/12.
             auto heap = WorkedUnionMerged();
             heap->LinkNext();
             heap->LinkNext();
             return heap;
         }},
        // 3/8
        {"worked union, consolidated",
         [] {
             // Runs the remaining links in one go. The trees hold 1 + 1 + 2 + 4 = 8 nodes, so a
             // single tree of order 3 is left.
             auto heap = WorkedUnionMerged();
             heap->Consolidate();
             return heap;
         }},
        // 0/30 1/25 2/9
        {"worked extraction", [] { return WorkedExtraction(); }},
        // 0/30 0/41 1/25 1/15
        {"worked extraction, 9 removed",
         [] {
             // Removing 9, the root of an order 2 tree, returns its subtrees 0/41 and 1/15 to the
             // list, each after the tree of the same order that was there. ExtractMin() does not
             // link them, which leaves the consolidation to be played step by step.
             auto heap = WorkedExtraction();
             heap->ExtractMin();
             return heap;
         }},
        // 1/30 1/25 1/15: three of order 1
        {"worked extraction, 1 link made",
         [] {
             // Linking 41 under 30 makes a tree of order 1 in front of two others of order 1,
             // which is how a list comes to hold three of one order.
             auto heap = WorkedExtraction();
             heap->ExtractMin();
             heap->LinkNext();
             return heap;
         }},
        // 1/30 2/15
        {"worked extraction, consolidated",
         [] {
             // The three trees of order 1 end as 1/30 2/15: the first stays and 25 goes under 15.
             auto heap = WorkedExtraction();
             heap->ExtractMin();
             heap->Consolidate();
             return heap;
         }},
        // 0/10 0/20 1/30 1/40
        {"two pairs", [] { return Merged({{10}, {30, 31}}, {{20}, {40, 41}}); }},
        // 0/5 0/5
        {"equal roots", [] { return Merged({{5}}, {{5}}); }},
        // 0/10 0/20 1/7 1/7
        {"equal roots in the later pair", [] { return Merged({{10}, {7, 8}}, {{20}, {7, 9}}); }},
        // 1/1 1/7 1/7: three of order 1, the last two roots equal
        {"three with equal last roots", [] { return Merged({{1}, {7, 8}}, {{2}, {7, 9}}, 1); }},
        // 1/1 1/10 1/12 2/20 2/24: three of order 1, then a pair of order 2
        {"three, then a pair",
         [] { return Merged({{1}, {10, 11}, {20, 21, 22, 23}}, {{2}, {12, 13}, {24, 25, 26, 27}}, 1); }},
        // 0/9 1/9
        {"two roots hold 9", [] { return HeapFixture::HeapOfKeys({{9}, {9, 20}}); }},
        // 0/30 1/9 2/9
        {"a later root holds 9 too", [] { return HeapFixture::HeapOfKeys({{30}, {9, 40}, {9, 50, 60, 70}}); }},
        // no trees
        {"empty", [] { return std::make_unique<THeap>(0); }},
    };
    // at() throws on a name that is not in the map, so a misspelt situation in a data row fails
    // instead of testing some other heap.
    return situations.at(name)();
}

} // namespace

// Each test with a _data partner runs once per row, and most rows name a heap for Situation() and
// give positions in its root list, counted from 0 at the left. The first test therefore pins those
// lists. The following ones make a TMoveCheck from such a heap and compare its verdict, next move
// or words. The last two cover the limits of the check: moves it will not judge, and lists it
// cannot be made from.
class TestMoveCheck : public QObject {
    Q_OBJECT

private slots:
    void situationsAreAsDescribed_data();
    void situationsAreAsDescribed();
    void linkVerdicts_data();
    void linkVerdicts();
    void finishedVerdicts_data();
    void finishedVerdicts();
    void pickVerdicts_data();
    void pickVerdicts();
    void nextMove_data();
    void nextMove();
    void wordsOfMoves();
    void checkOfAHeapCopiesItsRootList();
    void movesThatDoNotFit_data();
    void movesThatDoNotFit();
    void listsThatAreRefused_data();
    void listsThatAreRefused();
};

// Has one row for each name in Situation(). A new situation should get its row here too, as the
// positions in the other tables mean nothing unless its list is known.
void TestMoveCheck::situationsAreAsDescribed_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("roots");
    QTest::newRow("worked union") << "worked union" << "0/42 0/8 1/17 2/12";
    QTest::newRow("worked union, 1 link made") << "worked union, 1 link made" << "1/8 1/17 2/12";
    QTest::newRow("worked union, 2 links made") << "worked union, 2 links made" << "2/8 2/12";
    QTest::newRow("worked union, consolidated") << "worked union, consolidated" << "3/8";
    QTest::newRow("worked extraction") << "worked extraction" << "0/30 1/25 2/9";
    QTest::newRow("worked extraction, 9 removed") << "worked extraction, 9 removed" << "0/30 0/41 1/25 1/15";
    QTest::newRow("worked extraction, 1 link made") << "worked extraction, 1 link made" << "1/30 1/25 1/15";
    QTest::newRow("worked extraction, consolidated") << "worked extraction, consolidated" << "1/30 2/15";
    QTest::newRow("two pairs") << "two pairs" << "0/10 0/20 1/30 1/40";
    QTest::newRow("equal roots") << "equal roots" << "0/5 0/5";
    QTest::newRow("equal roots in the later pair") << "equal roots in the later pair" << "0/10 0/20 1/7 1/7";
    // The first tree comes from linking 2 under 1, so that three trees of order 1 stand in the
    // list with equal keys at positions 1 and 2.
    QTest::newRow("three with equal last roots") << "three with equal last roots" << "1/1 1/7 1/7";
    QTest::newRow("three, then a pair") << "three, then a pair" << "1/1 1/10 1/12 2/20 2/24";
    QTest::newRow("two roots hold 9") << "two roots hold 9" << "0/9 1/9";
    QTest::newRow("a later root holds 9 too") << "a later root holds 9 too" << "0/30 1/9 2/9";
    // A heap without trees gives an empty text, not a text for a missing tree.
    QTest::newRow("empty") << "empty" << "";
}

// The other cases rely on these lists; a change in how the core merges or
// links would show here first.
void TestMoveCheck::situationsAreAsDescribed()
{
    QFETCH(QString, situation);
    QFETCH(QString, roots);
    // Compares order and root key from left to right; the keys below the roots do not show in this
    // text.
    QCOMPARE(RootList(*Situation(situation)), roots);
}

// The rows fix the order in which faults are looked for: first differing orders, then whether it
// is this pair's turn (first of three, or not the next pair), and last which root goes on top
// (heap order or equal keys). The sentence belongs to the first fault found, even where later ones
// apply as well.
void TestMoveCheck::linkVerdicts_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("parent");
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("reason");

    // Reasons carry no full stop at the end; it is added where the score's transcript quotes them.
    const QString orders01 = "Only trees of the same order can be linked: these have orders 0 and 1";
    const QString fromTheLeft0 = "Consolidation works from the left: first the two trees of order 0";
    // Used for every pairing that involves the first of the three, in either direction.
    const QString threeOf1 = "Of three trees of order 1 the first stays; link the last two";
    const QString equalKeys = "On equal keys the later tree's root becomes the parent";

    // The worked union, link by link.
    QTest::newRow("worked union: 42 under 8 is right") << "worked union" << 0 << 1 << "none" << "";
    // Position 0 is 42 and position 1 is 8, so child 0 under parent 1 puts the smaller key on top
    // of the pair.
    QTest::newRow("worked union: 8 under 42") << "worked union" << 1 << 0 << "heap order"
                                              << "42 cannot go above 8: the smaller key must be the root";
    // 42 under 17 would keep heap order, so the differing orders are the sole objection.
    QTest::newRow("worked union: 42 under 17") << "worked union" << 0 << 2 << "orders differ" << orders01;
    // Child and parent are swapped against the row before, yet the sentence still says 0 and 1:
    // orders are named as they stand in the list, not as child and parent.
    QTest::newRow("worked union: 17 under 42, orders named from the left")
        << "worked union" << 2 << 0 << "orders differ" << orders01;
    // 17 above 12 would break heap order too, but the orders 1 and 2 are reported.
    QTest::newRow("worked union: 12 under 17")
        << "worked union" << 3 << 2 << "orders differ"
        << "Only trees of the same order can be linked: these have orders 1 and 2";
    QTest::newRow("worked union: 8 under 12, orders 0 and 2")
        << "worked union" << 1 << 3 << "orders differ"
        << "Only trees of the same order can be linked: these have orders 0 and 2";
    // After the first link the list is 1/8 1/17 2/12, so the right parent is now at the left; the
    // position of the smaller key decides, not the direction.
    QTest::newRow("worked union, 1 link: 17 under 8 is right") << "worked union, 1 link made" << 1 << 0 << "none" << "";
    QTest::newRow("worked union, 1 link: 8 under 17")
        << "worked union, 1 link made" << 0 << 1 << "heap order"
        << "17 cannot go above 8: the smaller key must be the root";
    QTest::newRow("worked union, 2 links: 12 under 8 is right") << "worked union, 2 links made" << 1 << 0 << "none"
                                                                << "";
    QTest::newRow("worked union, 2 links: 8 under 12")
        << "worked union, 2 links made" << 0 << 1 << "heap order"
        << "12 cannot go above 8: the smaller key must be the root";

    // The worked extraction's consolidation.
    QTest::newRow("worked extraction: 41 under 30 is right") << "worked extraction, 9 removed" << 1 << 0 << "none"
                                                             << "";
    QTest::newRow("worked extraction: 30 under 41")
        << "worked extraction, 9 removed" << 0 << 1 << "heap order"
        << "41 cannot go above 30: the smaller key must be the root";
    // 25 under 15 would be a proper link in itself, with equal orders and the smaller key on top.
    // It is refused because 30 and 41, both of order 0, stand further left.
    QTest::newRow("worked extraction: 25 under 15, the later pair first")
        << "worked extraction, 9 removed" << 2 << 3 << "not the next pair" << fromTheLeft0;
    QTest::newRow("worked extraction: 25 under 30, orders 0 and 1")
        << "worked extraction, 9 removed" << 2 << 0 << "orders differ" << orders01;
    // With 1/30 1/25 1/15 the next pair is at positions 1 and 2, not 0 and 1.
    QTest::newRow("three of order 1: 25 under 15 is right") << "worked extraction, 1 link made" << 1 << 2 << "none"
                                                            << "";
    QTest::newRow("three of order 1: 15 under 25")
        << "worked extraction, 1 link made" << 2 << 1 << "heap order"
        << "25 cannot go above 15: the smaller key must be the root";
    // 30 under 25 keeps heap order, so nothing but the rule for three trees speaks against it.
    QTest::newRow("three of order 1: the first and the second, 30 under 25")
        << "worked extraction, 1 link made" << 0 << 1 << "first of three" << threeOf1;
    // The same two trees the other way round also break heap order, as 30 would go above 25; the
    // verdict does not change.
    QTest::newRow("three of order 1: the first and the second, 25 under 30")
        << "worked extraction, 1 link made" << 1 << 0 << "first of three" << threeOf1;
    // The first tree may not be paired with the third either, though 15 is the smallest of the
    // three keys.
    QTest::newRow("three of order 1: the first and the third, 30 under 15")
        << "worked extraction, 1 link made" << 0 << 2 << "first of three" << threeOf1;
    QTest::newRow("three of order 1: the first and the third, 15 under 30")
        << "worked extraction, 1 link made" << 2 << 0 << "first of three" << threeOf1;
    // No two trees share an order any more, so any link here is one between differing orders and
    // needs no kind of mistake of its own.
    QTest::newRow("consolidated: 30 under 15")
        << "worked extraction, consolidated" << 0 << 1 << "orders differ"
        << "Only trees of the same order can be linked: these have orders 1 and 2";

    // Equal keys.
    QTest::newRow("equal roots: the earlier under the later is right") << "equal roots" << 0 << 1 << "none" << "";
    // Neither key is smaller, so heap order cannot object; the tie rule does, as it wants position
    // 1 on top.
    QTest::newRow("equal roots: the later under the earlier") << "equal roots" << 1 << 0 << "equal keys"
                                                              << equalKeys;
    // The tie rule works on the last two of three trees as well: of the roots with key 7 the one
    // at position 2 becomes the parent.
    QTest::newRow("three with equal last roots: the later on top is right")
        << "three with equal last roots" << 1 << 2 << "none" << "";
    QTest::newRow("three with equal last roots: the earlier on top")
        << "three with equal last roots" << 2 << 1 << "equal keys" << equalKeys;

    // Which kind is named when several apply.
    QTest::newRow("precedence: orders differ before not the next pair")
        << "two pairs" << 1 << 3 << "orders differ" << orders01;
    // 10 under 30 has orders 0 and 1 and would also put the larger key on top.
    QTest::newRow("precedence: orders differ before heap order")
        << "two pairs" << 0 << 2 << "orders differ" << orders01;
    // 30 under 40 is wrong by heap order as well, but the pair of order 0 must be linked before
    // that question arises.
    QTest::newRow("precedence: not the next pair before heap order")
        << "two pairs" << 2 << 3 << "not the next pair" << fromTheLeft0;
    // 40 under 30 differs from the row before just in who is on top, and the verdict is the same.
    QTest::newRow("not the next pair, the right root on top") << "two pairs" << 3 << 2 << "not the next pair"
                                                              << fromTheLeft0;
    // Roots 2 and 3 both hold 7 and the earlier one would be on top, so the tie rule is broken as
    // well; the turn of the pair is checked before it.
    QTest::newRow("precedence: not the next pair before equal keys")
        << "equal roots in the later pair" << 3 << 2 << "not the next pair" << fromTheLeft0;
    // Here the tie rule is kept, which leaves the waiting pair 10 and 20 as the one reason.
    QTest::newRow("not the next pair of equal keys, the later on top")
        << "equal roots in the later pair" << 2 << 3 << "not the next pair" << fromTheLeft0;
    // 1 under 7 is upside down too, yet the learner is told about the three trees.
    QTest::newRow("precedence: first of three before heap order")
        << "three with equal last roots" << 0 << 1 << "first of three" << threeOf1;
    // 1 under 20 breaks three rules at once: the orders are 1 and 2, the child is the first of
    // three, and the larger key would be on top.
    QTest::newRow("precedence: orders differ before first of three")
        << "three, then a pair" << 0 << 3 << "orders differ"
        << "Only trees of the same order can be linked: these have orders 1 and 2";
    // 24 under 20 is a fitting pair of order 2, but order 1 comes first. The sentence speaks of
    // two trees although three are there, as two of them are to be linked.
    QTest::newRow("three, then a pair: the pair of order 2 first")
        << "three, then a pair" << 4 << 3 << "not the next pair"
        << "Consolidation works from the left: first the two trees of order 1";
    // 10 under 1 keeps heap order and is in the lowest shared order, so only the rule for three
    // trees stops it.
    QTest::newRow("three, then a pair: the first and the second of three")
        << "three, then a pair" << 1 << 0 << "first of three" << threeOf1;
    // The next pair is at positions 1 and 2, keys 10 and 12; the trees of order 2 to the right
    // have no influence on it.
    QTest::newRow("three, then a pair: 12 under 10 is right") << "three, then a pair" << 2 << 1 << "none" << "";
}

void TestMoveCheck::linkVerdicts()
{
    QFETCH(QString, situation);
    QFETCH(int, child);
    QFETCH(int, parent);
    QFETCH(QString, mistake);
    QFETCH(QString, reason);

    // The heap is a temporary that is gone after this statement, which works because the check
    // holds its own copy of the root list.
    const TMoveCheck check(TDiyPhase::Consolidate, *Situation(situation));
    const TMoveVerdict verdict = check.Judge(TMove::Link(child, parent));
    QCOMPARE(MistakeName(verdict.Mistake), mistake);
    // Right() must agree with the kind of mistake, so that a caller may test either.
    QCOMPARE(verdict.Right(), mistake == "none");
    QCOMPARE(verdict.Reason, reason);
}

// An empty reason marks the rows in which Finished is right. That depends on the orders alone,
// never on the keys.
void TestMoveCheck::finishedVerdicts_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("reason");

    QTest::newRow("worked union") << "worked union" << "Not finished: two trees of order 0 are still in the list";
    QTest::newRow("worked union, 1 link made")
        << "worked union, 1 link made" << "Not finished: two trees of order 1 are still in the list";
    QTest::newRow("worked union, 2 links made")
        << "worked union, 2 links made" << "Not finished: two trees of order 2 are still in the list";
    QTest::newRow("worked union, consolidated") << "worked union, consolidated" << "";
    // Three trees of one order are still reported as two, the number that the next link takes.
    QTest::newRow("three of order 1")
        << "worked extraction, 1 link made" << "Not finished: two trees of order 1 are still in the list";
    QTest::newRow("worked extraction, consolidated") << "worked extraction, consolidated" << "";
    // Orders 1 and 2 both occur more than once; the lower one is named, the same one the next link
    // would work on.
    QTest::newRow("the lowest shared order is named")
        << "three, then a pair" << "Not finished: two trees of order 1 are still in the list";
    // 0/30 1/25 2/9 is the heap before its extraction, where each order occurs once, so there is
    // nothing to link.
    QTest::newRow("a consolidated heap of orders 0, 1 and 2") << "worked extraction" << "";
    // An empty list has no two trees of one order, so Finished is right at once.
    QTest::newRow("no trees") << "empty" << "";
}

void TestMoveCheck::finishedVerdicts()
{
    QFETCH(QString, situation);
    QFETCH(QString, reason);

    const TMoveCheck check(TDiyPhase::Consolidate, *Situation(situation));
    const TMoveVerdict verdict = check.Judge(TMove::Finished());
    // The kind follows from the reason: no text means no mistake, and any text must come with "not
    // finished".
    QCOMPARE(MistakeName(verdict.Mistake), reason.isEmpty() ? QStringLiteral("none") : QStringLiteral("not finished"));
    QCOMPARE(verdict.Reason, reason);
}

// The right pick is the first root from the left that holds the smallest key. A larger key and a
// later root with the same smallest key are different mistakes with sentences of their own.
void TestMoveCheck::pickVerdicts_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("mistake");
    QTest::addColumn<QString>("reason");

    QTest::newRow("worked extraction: 9 is right") << "worked extraction" << 2 << "none" << "";
    QTest::newRow("worked extraction: 30") << "worked extraction" << 0 << "not the smallest" << "9 is smaller than 30";
    // The sentence compares with the smallest key of the whole list, 9, and not with the neighbour
    // on the left.
    QTest::newRow("worked extraction: 25") << "worked extraction" << 1 << "not the smallest" << "9 is smaller than 25";
    QTest::newRow("two roots hold 9: the first is right") << "two roots hold 9" << 0 << "none" << "";
    QTest::newRow("two roots hold 9: the second")
        << "two roots hold 9" << 1 << "not the first of equal keys"
        << "Both are 9: on equal keys the first tree's root goes";
    QTest::newRow("a later root holds 9 too: the first 9 is right") << "a later root holds 9 too" << 1 << "none" << "";
    // The smallest key first appears at position 1, so the rule concerns the first of the equal
    // keys and not the first tree of the list.
    QTest::newRow("a later root holds 9 too: the later 9")
        << "a later root holds 9 too" << 2 << "not the first of equal keys"
        << "Both are 9: on equal keys the first tree's root goes";
    // With 9 at two later positions, a pick of 30 is still a plain miss of the smallest key; the
    // tie plays no part.
    QTest::newRow("a later root holds 9 too: 30")
        << "a later root holds 9 too" << 0 << "not the smallest" << "9 is smaller than 30";
    QTest::newRow("one root") << "worked union, consolidated" << 0 << "none" << "";
}

void TestMoveCheck::pickVerdicts()
{
    QFETCH(QString, situation);
    QFETCH(int, position);
    QFETCH(QString, mistake);
    QFETCH(QString, reason);

    // The heap is kept in a variable here because its own MinPosition() is asked after the
    // verdict.
    auto heap = Situation(situation);
    const TMoveCheck check(TDiyPhase::PickMinimum, *heap);
    const TMoveVerdict verdict = check.Judge(TMove::Pick(position));
    QCOMPARE(MistakeName(verdict.Mistake), mistake);
    QCOMPARE(verdict.Reason, reason);
    // The right pick is the root the core's extraction removes.
    QCOMPARE(verdict.Right(), std::size_t(position) == heap->MinPosition());
}

// The "next" column gives the move by positions and "showMe" gives it by keys; "picking" chooses
// the phase, as the same list has a different next move in each.
void TestMoveCheck::nextMove_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("picking");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("showMe");

    QTest::newRow("worked union") << "worked union" << false << "link 0 under 1" << "Next move: 42 goes under 8.";
    QTest::newRow("worked union, 1 link made")
        << "worked union, 1 link made" << false << "link 1 under 0" << "Next move: 17 goes under 8.";
    QTest::newRow("worked union, consolidated")
        << "worked union, consolidated" << false << "finished"
        << "Next move: Finished, as no two trees share an order.";
    QTest::newRow("worked extraction: the pick")
        << "worked extraction" << true << "pick 2" << "Next move: remove 9, the first root with the smallest key.";
    QTest::newRow("three of order 1: the last two")
        << "worked extraction, 1 link made" << false << "link 1 under 2" << "Next move: 25 goes under 15.";
    // The sentence cannot tell the two roots apart, since both are 5; the column with positions
    // proves that the later one is on top.
    QTest::newRow("equal roots: the later on top") << "equal roots" << false << "link 0 under 1"
                                                   << "Next move: 5 goes under 5.";
    QTest::newRow("two roots hold 9: the first goes")
        << "two roots hold 9" << true << "pick 0" << "Next move: remove 9, the first root with the smallest key.";
    // An empty list is accepted for consolidation, and the move given is Finished. For picking
    // such a list is refused, see listsThatAreRefused().
    QTest::newRow("no trees") << "empty" << false << "finished"
                              << "Next move: Finished, as no two trees share an order.";
}

void TestMoveCheck::nextMove()
{
    QFETCH(QString, situation);
    QFETCH(bool, picking);
    QFETCH(QString, next);
    QFETCH(QString, showMe);

    const TMoveCheck check(picking ? TDiyPhase::PickMinimum : TDiyPhase::Consolidate, *Situation(situation));
    QCOMPARE(MoveName(check.Next()), next);
    QCOMPARE(check.ShowMe(), showMe);
    // The move handed out by Show me must pass the same check's judgement, or a learner who copies
    // it would be told it is wrong.
    QVERIFY(check.Judge(check.Next()).Right());
}

// Words() puts a move into keys for the transcript and does not judge it.
void TestMoveCheck::wordsOfMoves()
{
    auto heap = WorkedUnionMerged();
    const TMoveCheck linking(TDiyPhase::Consolidate, *heap);
    // Orders 1 and 2 differ and 17 under 12 is no legal link, yet it has words, because wrong
    // tries have to be written down too.
    QCOMPARE(linking.Words(TMove::Link(2, 3)), QStringLiteral("17 under 12"));
    QCOMPARE(linking.Words(TMove::Finished()), QStringLiteral("Finished"));
    const TMoveCheck picking(TDiyPhase::PickMinimum, *heap);
    QCOMPARE(picking.Words(TMove::Pick(1)), QStringLiteral("remove 8"));
    // Position 1 exists, so the refusal comes from the phase: a pick has no meaning while linking.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, linking.Words(TMove::Pick(1)));
}

// The check describes the moment it was made: the heap may change after.
void TestMoveCheck::checkOfAHeapCopiesItsRootList()
{
    auto heap = WorkedExtraction();
    heap->ExtractMin();
    const TMoveCheck check(TDiyPhase::Consolidate, *heap);
    // Changes the heap to 1/30 2/15 after the check was made; the expectations below are still the
    // four roots from before.
    heap->Consolidate();
    QCOMPARE(check.Phase(), TDiyPhase::Consolidate);
    QCOMPARE(check.Roots(), 4);
    QCOMPARE(check.Orders(), (std::vector<std::int32_t>{0, 0, 1, 1}));
    QCOMPARE(check.Keys(), (std::vector<std::int32_t>{30, 41, 25, 15}));
    // The move is 41 under 30, which the changed heap could no longer offer.
    QCOMPARE(MoveName(check.Next()), QStringLiteral("link 1 under 0"));
}

// Moves that cannot be put to the list at all, by position or by phase, as against moves that are
// merely wrong. The list has four roots, so valid positions are 0 to 3, and the rows try -1 and 4
// just outside.
void TestMoveCheck::movesThatDoNotFit_data()
{
    QTest::addColumn<bool>("picking");
    QTest::addColumn<TMove>("move");

    QTest::newRow("a root linked under itself") << false << TMove::Link(1, 1);
    QTest::newRow("a child left of the list") << false << TMove::Link(-1, 0);
    QTest::newRow("a parent right of the list") << false << TMove::Link(0, 4);
    // Position 0 is in range, so the phase alone rules this move out.
    QTest::newRow("a pick while consolidating") << false << TMove::Pick(0);
    // The same link is right on this list while consolidating, which shows that the phase matters
    // and not the pair.
    QTest::newRow("a link while picking") << true << TMove::Link(0, 1);
    QTest::newRow("finished while picking") << true << TMove::Finished();
    QTest::newRow("a pick right of the list") << true << TMove::Pick(4);
    QTest::newRow("a pick left of the list") << true << TMove::Pick(-1);
}

void TestMoveCheck::movesThatDoNotFit()
{
    QFETCH(bool, picking);
    QFETCH(TMove, move);

    // Four roots: 0/42 0/8 1/17 2/12.
    const TMoveCheck check(picking ? TDiyPhase::PickMinimum : TDiyPhase::Consolidate, *WorkedUnionMerged());
    // Fits() answers without throwing, so a caller can ask it first; Judge() throws for the same
    // moves.
    QVERIFY(!check.Fits(move));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, check.Judge(move));
    // Guards against a Fits() that turns everything down: in both phases the check's own next move
    // has to fit.
    QVERIFY(check.Fits(check.Next()));
}

// Each row breaks one condition on the lists: as many keys as orders, orders rising from left to
// right, at most three trees of one order, and at least one root when a minimum is to be picked.
void TestMoveCheck::listsThatAreRefused_data()
{
    QTest::addColumn<bool>("picking");
    QTest::addColumn<QList<int>>("orders");
    QTest::addColumn<QList<int>>("keys");

    QTest::newRow("more keys than orders") << false << QList<int>{0, 1} << QList<int>{4, 5, 6};
    QTest::newRow("orders not sorted") << false << QList<int>{0, 1, 0} << QList<int>{4, 5, 6};
    // Merging brings at most two trees of an order together and a link can add one more, so three
    // is the most that consolidation meets.
    QTest::newRow("four trees of one order") << false << QList<int>{1, 1, 1, 1} << QList<int>{4, 5, 6, 7};
    // The refusal depends on the phase: without a root there is no minimum to remove.
    QTest::newRow("no root to pick") << true << QList<int>{} << QList<int>{};
}

void TestMoveCheck::listsThatAreRefused()
{
    QFETCH(bool, picking);
    QFETCH(QList<int>, orders);
    QFETCH(QList<int>, keys);

    const TDiyPhase phase = picking ? TDiyPhase::PickMinimum : TDiyPhase::Consolidate;
    // The table holds QList<int>, while the constructor is given vectors of std::int32_t, so both
    // lists are copied over.
    const std::vector<std::int32_t> orderList(orders.begin(), orders.end());
    const std::vector<std::int32_t> keyList(keys.begin(), keys.end());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TMoveCheck(phase, orderList, keyList));
    // The same lists with the last root's entries fixed up are taken.
    if (!orderList.empty() && orderList.size() == keyList.size()) {
        // Raising the last order by one mends both rows that get here: 0 1 0 becomes 0 1 1, and 1
        // 1 1 1 becomes 1 1 1 2. The guard skips the row with unequal lengths, which this cannot
        // mend, and the empty one, where back() would be undefined.
        std::vector<std::int32_t> fixed = orderList;
        fixed.back() = fixed.back() + 1;
        // Asks whether Finished fits, not whether it is right: 0 1 1 still holds a pair. The point
        // is that the constructor takes the list, so the throw above came from the broken
        // condition. Both rows that reach this are in the consolidation phase, where Finished is
        // allowed.
        QVERIFY(TMoveCheck(phase, fixed, keyList).Fits(TMove::Finished()));
    }
}

QTEST_MAIN(TestMoveCheck)
#include "TestMoveCheck.moc"
