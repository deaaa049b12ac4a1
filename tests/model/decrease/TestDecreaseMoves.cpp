// Do it yourself for a rising key: the learner clicks the parent to swap
// with, or Finished once the key has reached its place; every kind of wrong
// move with its reason, Show me, the words of the moves, what a rise check
// refuses, every move on every step of random rises judged against the
// heap's own SwapUp, and the swaps in the score.

#include "DecreaseFixture.h"
#include "KeyText.h"
#include "Settings.h"
#include "TDiyScore.h"
#include "TMoveCheck.h"
#include "TRandomSource.h"

#include <QtTest>

#include <random>
#include <stdexcept>

using namespace DecreaseFixture;

namespace {

// In record order the parent of node i is i with its lowest set bit cleared. So node 3 (53) rises
// through node 2 (40) to node 0 (3), and node 6 (15) through node 4 (8) to node 0. The lone 9 is
// tree 0 and the order-3 tree is tree 1; the indexes in the tests below rest on this.
THeapRecord Example()
{
    return THeapRecord{{TTreeRecord{0, {9}}, TTreeRecord{3, {3, 12, 40, 53, 8, 20, 15, 60}}}};
}

// The example with node `node` of the order-3 tree decreased to newKey
// (MinusInfinity: deleted) and risen by `swaps` swaps.
std::unique_ptr<THeap> Rising(std::int32_t node, std::int32_t newKey, int swaps)
{
    auto heap = Example().Rebuild();
    // Both calls only set the key and mark the node as rising; nothing moves until SwapUp. The new
    // key must not be larger than the old one, but it may be equal to its parent's, or lie between
    // the parent's and the old key.
    const bool begun = newKey == MinusInfinity ? heap->DeleteBegin(1, node) : heap->DecreaseKeyBegin(1, node, newKey);
    Q_ASSERT(begun);
    // What SwapUp returns is not looked at, so a caller must ask for no more swaps than the key
    // can make: 1 at node 3 can make two, 5 only one.
    for (int i = 0; i < swaps; ++i)
        heap->SwapUp();
    return heap;
}

} // namespace

// QTest runs each private slot as a test of its own and feeds judge from judge_data by name. Every
// test builds its own heap, so none depends on the order in which they run.
class TestDecreaseMoves : public QObject {
    Q_OBJECT

private slots:
    void judge_data();
    void judge();
    void wordsAndShowMe();
    void refused();
    void everyMoveOfRandomRises();
    void score();
    void pickOfADelete();
};

void TestDecreaseMoves::judge_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("newKey");
    QTest::addColumn<int>("swaps");
    // The node clicked (tree/node), or -1 for Finished.
    QTest::addColumn<int>("tree");
    // A node index within the clicked tree, read before the move but after the swaps of the row.
    QTest::addColumn<int>("clicked");
    QTest::addColumn<TMistake>("mistake");
    QTest::addColumn<QString>("reason");

    // 53 (node 3) becomes 5 under 40 (node 2), under 3 (node 0).
    QTest::newRow("the parent") << 3 << 5 << 0 << 1 << 2 << TMistake::None << "";
    QTest::newRow("the grandparent") << 3 << 5 << 0 << 1 << 0 << TMistake::NotParent
        << "3 is not the parent of 5: it changes places only with its parent, 40";
    QTest::newRow("a node of another tree") << 3 << 5 << 0 << 0 << 0 << TMistake::NotParent
        << "9 is not the parent of 5: it changes places only with its parent, 40";
    // The rising key is already at the root, so the reason is the same whichever node is clicked
    // and names no parent.
    QTest::newRow("a child") << 0 << 1 << 0 << 1 << 4 << TMistake::NotParent << "1 is a root: it has no parent to change places with";
    QTest::newRow("itself") << 3 << 5 << 0 << 1 << 3 << TMistake::NotParent
        << "That is 5 itself: it changes places only with its parent, 40";
    QTest::newRow("finished too soon") << 3 << 5 << 0 << -1 << -1 << TMistake::NotInPlace
        << "Not finished: 5 is smaller than its parent 40";
    // After one swap 5 stands at node 2 with 40 below it at node 3. Node 0 is now the true parent,
    // so the mistake is the order of the keys and no longer the choice of node.
    QTest::newRow("a smaller parent") << 3 << 5 << 1 << 1 << 0 << TMistake::NoSwap << "3 is smaller than 5: no swap";
    QTest::newRow("finished under a smaller parent") << 3 << 5 << 1 << -1 << -1 << TMistake::None << "";
    // The heap order allows equal keys, so only a strictly larger parent changes places.
    QTest::newRow("an equal parent") << 3 << 40 << 0 << 1 << 2 << TMistake::NoSwap
        << "Both are 40: on equal keys there is no swap";
    // 53 may become 45 and still be over its parent 40: a decrease need not cause a single swap.
    QTest::newRow("a larger parent than 53 was") << 3 << 45 << 0 << 1 << 2 << TMistake::NoSwap
        << "40 is smaller than 45: no swap";
    QTest::newRow("finished at the root") << 3 << 1 << 2 << -1 << -1 << TMistake::None << "";
    // Two swaps have taken 1 from node 3 through node 2 to node 0, which leaves 3 at node 2. The
    // clicked node is therefore a child of the rising key.
    QTest::newRow("a swap at the root") << 3 << 1 << 2 << 1 << 2 << TMistake::NotParent
        << "1 is a root: it has no parent to change places with";
    QTest::newRow("minus infinity and its parent") << 6 << int(MinusInfinity) << 0 << 1 << 4 << TMistake::None << "";
    // One swap has brought −∞ from node 6 to node 4, where 8 was, so the parent is now the root 3.
    QTest::newRow("minus infinity finished too soon") << 6 << int(MinusInfinity) << 1 << -1 << -1
        << TMistake::NotInPlace << "Not finished: −∞ is smaller than its parent 3";
}

void TestDecreaseMoves::judge()
{
    QFETCH(int, node);
    QFETCH(int, newKey);
    QFETCH(int, swaps);
    QFETCH(int, tree);
    QFETCH(int, clicked);
    QFETCH(TMistake, mistake);
    QFETCH(QString, reason);
    const auto heap = Rising(node, newKey, swaps);
    const TMoveCheck check(TDiyPhase::Rise, *heap);
    QCOMPARE(check.Phase(), TDiyPhase::Rise);
    const TMove move = tree < 0 ? TMove::Finished() : TMove::Swap(tree, clicked);
    // A wrong move must still fit: Fits asks whether the move can be put to this step at all,
    // Judge whether it is right. Judge throws for a move that does not fit.
    QVERIFY(check.Fits(move));
    const TMoveVerdict verdict = check.Judge(move);
    QCOMPARE(verdict.Mistake, mistake);
    QCOMPARE(verdict.Reason, reason);
    // The same step from the heap's record names the same mistake.
    const TMoveCheck fromRecord(THeapRecord::Of(*heap), heap->Rising()->Tree, heap->Rising()->Node);
    QCOMPARE(fromRecord.Judge(move).Reason, reason);
    // A right move is the one Show me makes.
    QCOMPARE(verdict.Right(), check.Next() == move);
}

void TestDecreaseMoves::wordsAndShowMe()
{
    const auto heap = Rising(3, 5, 0);
    const TMoveCheck check(TDiyPhase::Rise, *heap);
    QCOMPARE(check.Next(), TMove::Swap(1, 2));
    QCOMPARE(check.Words(TMove::Swap(1, 2)), QStringLiteral("swap 5 with 40"));
    // Words only describes a move and does not judge it, so a wrong swap gets its words too; the
    // transcript of wrong tries needs them.
    QCOMPARE(check.Words(TMove::Swap(0, 0)), QStringLiteral("swap 5 with 9"));
    QCOMPARE(check.Words(TMove::Finished()), QStringLiteral("Finished"));
    QCOMPARE(check.ShowMe(), QStringLiteral("Next move: 5 changes places with its parent 40."));
    heap->SwapUp();
    // A check keeps the step it was made from, so each swap needs a new one.
    const TMoveCheck stays(TDiyPhase::Rise, *heap);
    QCOMPARE(stays.Next(), TMove::Finished());
    QCOMPARE(stays.ShowMe(), QStringLiteral("Next move: Finished, as its parent 3 is smaller."));
    // Finished has three reasons: a smaller parent, an equal one, which is called "not larger",
    // and no parent at all.
    QCOMPARE(TMoveCheck(TDiyPhase::Rise, *Rising(3, 40, 0)).ShowMe(),
             QStringLiteral("Next move: Finished, as its parent 40 is not larger."));
    QCOMPARE(TMoveCheck(TDiyPhase::Rise, *Rising(3, 1, 2)).ShowMe(),
             QStringLiteral("Next move: Finished, as 1 is at the root."));
    const auto deleting = Rising(6, MinusInfinity, 0);
    QCOMPARE(TMoveCheck(TDiyPhase::Rise, *deleting).ShowMe(),
             QStringLiteral("Next move: −∞ changes places with its parent 8."));
    QCOMPARE(TMoveCheck(TDiyPhase::Rise, *deleting).Words(TMove::Swap(1, 4)), QStringLiteral("swap −∞ with 8"));
}

void TestDecreaseMoves::refused()
{
    const auto heap = Rising(3, 5, 0);
    const TMoveCheck check(TDiyPhase::Rise, *heap);
    // The heap has trees 0 and 1, with nodes 0 and 0 to 7. Each of these swaps is just outside one
    // of those ranges, and the last two moves are of a kind that belongs to other phases.
    QVERIFY(!check.Fits(TMove::Swap(2, 0)));
    QVERIFY(!check.Fits(TMove::Swap(0, 1)));
    QVERIFY(!check.Fits(TMove::Swap(1, 8)));
    QVERIFY(!check.Fits(TMove::Swap(-1, 0)));
    QVERIFY(!check.Fits(TMove::Link(0, 1)));
    QVERIFY(!check.Fits(TMove::Pick(0)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, check.Judge(TMove::Pick(0)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, check.Words(TMove::Swap(1, 8)));
    // The other phases take no swap.
    const auto still = Example().Rebuild();
    QVERIFY(!TMoveCheck(TDiyPhase::Consolidate, *still).Fits(TMove::Swap(1, 0)));
    QVERIFY(!TMoveCheck(TDiyPhase::PickMinimum, *still).Fits(TMove::Swap(1, 0)));
    // A rise needs its rising node.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TMoveCheck(TDiyPhase::Rise, *still));
    // The orders and root keys of the example, which say nothing of a rising node.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TMoveCheck(TDiyPhase::Rise, {0, 3}, {9, 3}));
    // Node 8 is one past the last node of tree 1, and below, tree 2 is one past the last tree.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TMoveCheck(Example(), 1, 8));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TMoveCheck(Example(), 2, 0));
}

// Every node of random heaps decreased (and deleted), and at every step of
// its rise every node of the heap and Finished tried: exactly one move is
// right, the one Show me names, and it is what SwapUp then does.
void TestDecreaseMoves::everyMoveOfRandomRises()
{
    std::mt19937 choices(31);
    std::int64_t judged = 0;
    for (std::int32_t n = 1; n <= MaxElements; n += 3) {
        // A seed for each size keeps its heap the same whatever was drawn for the sizes before it.
        TRandomSource::Seed(std::uint32_t(900 + n));
        const THeapRecord record = THeapRecord::Of(THeap(static_cast<std::uint16_t>(n)));
        for (std::size_t t = 0; t < record.Trees.size(); ++t)
            for (std::int32_t i = 0; i < std::int32_t(record.Trees[t].Keys.size()); ++i)
                for (const bool deleting : {false, true}) {
                    const std::int32_t key = record.Trees[t].Keys[std::size_t(i)];
                    // The new key is drawn from 0 to key - 1, a range that is empty for 0. Such a
                    // node is only deleted.
                    if (!deleting && key == 0)
                        continue;
                    // A rise changes the heap, so each one starts from a fresh copy of the record.
                    const auto heap = record.Rebuild();
                    const std::int32_t newKey =
                        deleting ? 0 : std::uniform_int_distribution<std::int32_t>(0, key - 1)(choices);
                    QVERIFY(deleting ? heap->DeleteBegin(t, i) : heap->DecreaseKeyBegin(t, i, newKey));
                    for (int step = 0;; ++step) {
                        // The step number is the count of swaps made so far. The bound makes a
                        // rise that does not end fail instead of looping.
                        QVERIFY(step <= 5);
                        const TMoveCheck check(TDiyPhase::Rise, *heap);
                        const THeapRecord now = THeapRecord::Of(*heap);
                        std::int32_t right = 0;
                        for (std::size_t u = 0; u < now.Trees.size(); ++u)
                            for (std::int32_t j = 0; j < std::int32_t(now.Trees[u].Keys.size()); ++j) {
                                const TMove move = TMove::Swap(std::int32_t(u), j);
                                const TMoveVerdict verdict = check.Judge(move);
                                QCOMPARE(verdict.Right(), move == check.Next());
                                QCOMPARE(verdict.Reason.isEmpty(), verdict.Right());
                                right += verdict.Right() ? 1 : 0;
                                ++judged;
                            }
                        const TMoveVerdict finished = check.Judge(TMove::Finished());
                        QCOMPARE(finished.Right(), check.Next() == TMove::Finished());
                        // Finished is counted with the swaps, so two right moves fail here as
                        // surely as none.
                        QCOMPARE(right + (finished.Right() ? 1 : 0), 1);
                        // The check was made before this swap and still names the move for the old
                        // position, so its answer can be compared with what SwapUp did and where
                        // the key landed.
                        const bool swapped = heap->SwapUp();
                        QCOMPARE(swapped, check.Next().Kind == TMoveKind::Swap);
                        if (!swapped)
                            break;
                        QCOMPARE(heap->Rising()->Node, check.Next().Node);
                    }
                }
    }
    // Guards against loops that pass because they hardly ran.
    QVERIFY(judged > 10000);
}

void TestDecreaseMoves::score()
{
    TDiyScore score;
    score.BeginCommand();
    const auto heap = Rising(3, 1, 0);
    const TMoveCheck first(TDiyPhase::Rise, *heap);
    QVERIFY(!score.Try(first, TMove::Swap(1, 0)).Right());
    QVERIFY(score.Try(first, TMove::Swap(1, 2)).Right());
    // The score only judges and counts; the test moves the key itself.
    heap->SwapUp();
    const TMoveCheck second(TDiyPhase::Rise, *heap);
    QCOMPARE(score.Show(second), TMove::Swap(1, 0));
    heap->SwapUp();
    const TMoveCheck last(TDiyPhase::Rise, *heap);
    QVERIFY(score.Try(last, TMove::Finished()).Right());
    const TDiyTally &tally = score.Command();
    // Three steps were played. The swap with 40 came after a wrong try, the swap with 3 was shown,
    // and Finished was right at once. The shown step is counted apart, which leaves two, and
    // Finished is the one right first time.
    QCOMPARE(tally.Swaps, 2);
    QCOMPARE(tally.SwapsRight, 1);
    QCOMPARE(tally.SwapsShown, 1);
    QCOMPARE(tally.Moves, 0);
    QCOMPARE(tally.Picks, 0);
    QCOMPARE(tally.Strip(), QStringLiteral("right first time: swaps 1/2 (1 shown)"));
    QCOMPARE(score.Transcript(),
             (QStringList{QStringLiteral("Swaps right first time: 1 of 2, 1 shown."),
                          QStringLiteral("Wrong try (swap 1 with 3): 3 is not the parent of 1: it changes places only "
                                         "with its parent, 40.")}));
    // With a single command played, the session's tally equals the command's.
    QCOMPARE(score.Session(), tally);
}

// After a delete's rise the learner picks the root of −∞, which the words
// of the check name as such.
void TestDecreaseMoves::pickOfADelete()
{
    const auto heap = Rising(6, MinusInfinity, 2);
    // −∞ has risen from node 6 over 8 and 3 to the root, so a third swap is refused and the rise
    // is over.
    QVERIFY(!heap->SwapUp());
    const TMoveCheck pick(TDiyPhase::PickMinimum, *heap);
    QCOMPARE(pick.Next(), TMove::Pick(1));
    QCOMPARE(pick.Judge(TMove::Pick(0)).Reason, QStringLiteral("−∞ is smaller than 9"));
    QCOMPARE(pick.Words(TMove::Pick(1)), QStringLiteral("remove −∞"));
    QCOMPARE(pick.ShowMe(), QStringLiteral("Next move: remove −∞, the first root with the smallest key."));
    QVERIFY(pick.Judge(TMove::Pick(1)).Right());
}

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestDecreaseMoves)
#include "TestDecreaseMoves.moc"
