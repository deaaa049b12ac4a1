// The score of Do it yourself mode: a worked extraction and a worked union
// played with wrong tries, Show me and right moves, counted per command and
// for the session, the wrong tries kept for the transcript, and the texts
// of the bottom strip and the transcript for tallies of every shape.

#include "DiyFixture.h"
#include "TDiyScore.h"
#include "TDiyTally.h"
#include "THeap.h"
#include "TMove.h"
#include "TMoveCheck.h"

#include <QtTest>

#include <stdexcept>

using namespace DiyFixture;

// Lets texts_data() keep a tally in a column of the test table, which QTest holds as a QVariant,
// and lets QFETCH take it out again in texts().
Q_DECLARE_METATYPE(TDiyTally)

namespace {

// Arguments run right, counted, shown, first for picks and then for moves, so Tally(0, 1, 0, 2, 2,
// 1) reads as minimum 0 of 1, consolidation 2 of 2 with 1 shown.
TDiyTally Tally(int picksRight, int picks, int picksShown, int movesRight, int moves, int movesShown)
{
    TDiyTally tally;
    tally.PicksRight = picksRight;
    tally.Picks = picks;
    tally.PicksShown = picksShown;
    tally.MovesRight = movesRight;
    tally.Moves = moves;
    tally.MovesShown = movesShown;
    return tally;
}

// Comparing these strings instead of the tallies makes a failed QCOMPARE print all six numbers, so
// the one that is off can be seen in the output.
QString TallyText(const TDiyTally &tally)
{
    return QStringLiteral("minimum %1 of %2, %3 shown; consolidation %4 of %5, %6 shown")
        .arg(tally.PicksRight).arg(tally.Picks).arg(tally.PicksShown)
        .arg(tally.MovesRight).arg(tally.Moves).arg(tally.MovesShown);
}

// Plays the learner's move on the heap as the user interface would: the
// score judges it, and a right move is made with the core's own operations.
bool Play(TDiyScore &score, THeap &heap, TDiyPhase phase, const TMove &move)
{
    // A check keeps the root list as it was when made, so each try needs a new one from the heap's
    // present state.
    const TMoveCheck check(phase, heap);
    const bool right = score.Try(check, move).Right();
    // LinkNext() takes no positions: the heap picks the pair by its own rule, which must agree
    // with the move judged right. A wrong move and Finished leave the heap as it is, so the same
    // step can be tried again.
    if (right && move.Kind == TMoveKind::Link)
        heap.LinkNext();
    if (right && move.Kind == TMoveKind::Pick)
        heap.ExtractMin();
    return right;
}

// Counterpart of Play() for a step the learner gives up: the score supplies the move itself and
// books the step as shown, and the heap then advances just as after a right try.
void ShowMe(TDiyScore &score, THeap &heap, TDiyPhase phase)
{
    const TMove shown = score.Show(TMoveCheck(phase, heap));
    if (shown.Kind == TMoveKind::Link)
        heap.LinkNext();
    if (shown.Kind == TMoveKind::Pick)
        heap.ExtractMin();
}

} // namespace

// The first test plays two commands through one score, so that the command's tally starts anew
// while the session's adds up. The next two cover tries that must leave no trace, and texts()
// checks the wording on tallies made by hand, without a heap.
class TestDiyScore : public QObject {
    Q_OBJECT

private slots:
    void commandsAndSession();
    void refusedMoveCountsNothing();
    void openStepIsDroppedWithItsCommand();
    void texts_data();
    void texts();
};

void TestDiyScore::commandsAndSession()
{
    TDiyScore score;
    QCOMPARE(score.Session().Strip(), QStringLiteral("right first time: no moves yet"));

    // The worked extraction: 30 picked, then 9; 41 under 30 at once; of the
    // three trees of order 1 the first two tried, then shown; Finished.
    score.BeginCommand();
    auto heap = WorkedExtraction();
    // The roots are 0/30 1/25 2/9, so position 0 is 30. This miss settles the pick as not right
    // first time; the right pick that follows still makes it one counted pick, 0 of 1.
    QVERIFY(!Play(score, *heap, TDiyPhase::PickMinimum, TMove::Pick(0)));
    QVERIFY(Play(score, *heap, TDiyPhase::PickMinimum, TMove::Pick(2)));
    QVERIFY(Play(score, *heap, TDiyPhase::Consolidate, TMove::Link(1, 0)));
    QVERIFY(!Play(score, *heap, TDiyPhase::Consolidate, TMove::Link(0, 1)));
    // The step had a wrong try before it was shown. It goes into the shown count alone and not
    // into the moves, which is why the command ends at 2 of 2 (41 under 30, and Finished) and not
    // 2 of 3.
    ShowMe(score, *heap, TDiyPhase::Consolidate);
    QVERIFY(Play(score, *heap, TDiyPhase::Consolidate, TMove::Finished()));
    QCOMPARE(HeapFixture::RootList(*heap), QStringLiteral("1/30 2/15"));

    QCOMPARE(TallyText(score.Command()), TallyText(Tally(0, 1, 0, 2, 2, 1)));
    // After a single command the session has nothing else to add, so both tallies must be equal.
    QCOMPARE(score.Session(), score.Command());
    QCOMPARE(score.WrongTries().size(), std::size_t(2));
    QCOMPARE(MistakeName(score.WrongTries()[0].Mistake), QStringLiteral("not the smallest"));
    // MoveName() gives positions in the list at the time of the try, while the transcript below
    // names the same move by its keys: pick 0 becomes "remove 30".
    QCOMPARE(MoveName(score.WrongTries()[0].Move), QStringLiteral("pick 0"));
    QCOMPARE(MistakeName(score.WrongTries()[1].Mistake), QStringLiteral("first of three"));
    QCOMPARE(MoveName(score.WrongTries()[1].Move), QStringLiteral("link 0 under 1"));
    const QStringList transcript{
        "Minimum right first time: 0 of 1; consolidation moves right first time: 2 of 2, 1 shown.",
        "Wrong try (remove 30): 9 is smaller than 30.",
        "Wrong try (30 under 25): Of three trees of order 1 the first stays; link the last two.",
    };
    QCOMPARE(score.Transcript(), transcript);

    // The worked union, every move right the first time; a finished
    // consolidation tried too early counts against its step.
    score.BeginCommand();
    // A new command clears the transcript and the command's tally at once, before any move; the
    // session's tally stays.
    QVERIFY(score.Transcript().isEmpty());
    QVERIFY(score.Command().Empty());
    heap = WorkedUnionMerged();
    QVERIFY(Play(score, *heap, TDiyPhase::Consolidate, TMove::Link(0, 1)));
    QVERIFY(Play(score, *heap, TDiyPhase::Consolidate, TMove::Link(1, 0)));
    // Two trees of order 2 are left here, so Finished is wrong and the open step is the link of 12
    // under 8. Making that link next is right but not the first time, giving 3 of 4 with the final
    // Finished.
    QVERIFY(!Play(score, *heap, TDiyPhase::Consolidate, TMove::Finished()));
    QVERIFY(Play(score, *heap, TDiyPhase::Consolidate, TMove::Link(1, 0)));
    QVERIFY(Play(score, *heap, TDiyPhase::Consolidate, TMove::Finished()));

    QCOMPARE(TallyText(score.Command()), TallyText(Tally(0, 0, 0, 3, 4, 0)));
    // Sum of both commands: 2 + 3 right of 2 + 4 moves, with the pick and the shown move carried
    // over from the extraction.
    QCOMPARE(TallyText(score.Session()), TallyText(Tally(0, 1, 0, 5, 6, 1)));
    QCOMPARE(score.Transcript(),
             (QStringList{"Consolidation moves right first time: 3 of 4.",
                          "Wrong try (Finished): Not finished: two trees of order 2 are still in the list."}));
    QCOMPARE(score.Session().Strip(), QStringLiteral("right first time: minimum 0/1, consolidation 5/6 (1 shown)"));
}

void TestDiyScore::refusedMoveCountsNothing()
{
    TDiyScore score;
    score.BeginCommand();
    auto heap = WorkedUnionMerged();
    const TMoveCheck check(TDiyPhase::Consolidate, *heap);
    // Linking a root under itself and picking during consolidation are not mistakes to count but
    // moves that do not fit, so Try() throws before it records anything.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, score.Try(check, TMove::Link(1, 1)));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, score.Try(check, TMove::Pick(1)));
    QVERIFY(score.WrongTries().empty());
    // The step is still fresh: its right move is right the first time.
    QVERIFY(score.Try(check, check.Next()).Right());
    QCOMPARE(TallyText(score.Command()), TallyText(Tally(0, 0, 0, 1, 1, 0)));
}

void TestDiyScore::openStepIsDroppedWithItsCommand()
{
    TDiyScore score;
    score.BeginCommand();
    auto heap = WorkedUnionMerged();
    // 8 under 42 breaks heap order and leaves the step open, with a wrong try but no right move
    // yet.
    QVERIFY(!Play(score, *heap, TDiyPhase::Consolidate, TMove::Link(1, 0)));
    score.BeginCommand();
    QVERIFY(score.WrongTries().empty());
    QVERIFY(Play(score, *heap, TDiyPhase::Consolidate, TMove::Link(0, 1)));
    QCOMPARE(TallyText(score.Command()), TallyText(Tally(0, 0, 0, 1, 1, 0)));
    // The dropped step reaches neither tally: the session shows 1 of 1, not 1 of 2, and the
    // earlier miss does not spoil the first step of the new command.
    QCOMPARE(TallyText(score.Session()), TallyText(Tally(0, 0, 0, 1, 1, 0)));
}

void TestDiyScore::texts_data()
{
    QTest::addColumn<TDiyTally>("tally");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("sentence");

    QTest::newRow("nothing yet") << Tally(0, 0, 0, 0, 0, 0) << "right first time: no moves yet" << "";
    // With no picks counted or shown, the minimum part is left out and the sentence starts with a
    // capital at consolidation.
    QTest::newRow("a union") << Tally(0, 0, 0, 5, 6, 1) << "right first time: consolidation 5/6 (1 shown)"
                             << "Consolidation moves right first time: 5 of 6, 1 shown.";
    QTest::newRow("a union, nothing shown") << Tally(0, 0, 0, 4, 4, 0) << "right first time: consolidation 4/4"
                                            << "Consolidation moves right first time: 4 of 4.";
    QTest::newRow("an extraction")
        << Tally(1, 1, 0, 2, 3, 0) << "right first time: minimum 1/1, consolidation 2/3"
        << "Minimum right first time: 1 of 1; consolidation moves right first time: 2 of 3.";
    // Shown steps alone are enough to bring a part into the text, even at 0/0, and to make the
    // tally count as not empty.
    QTest::newRow("everything shown")
        << Tally(0, 0, 1, 0, 0, 2) << "right first time: minimum 0/0 (1 shown), consolidation 0/0 (2 shown)"
        << "Minimum right first time: 0 of 0, 1 shown; consolidation moves right first time: 0 of 0, 2 shown.";
    QTest::newRow("picks only") << Tally(2, 3, 0, 0, 0, 0) << "right first time: minimum 2/3"
                                << "Minimum right first time: 2 of 3.";
}

void TestDiyScore::texts()
{
    QFETCH(TDiyTally, tally);
    QFETCH(QString, strip);
    QFETCH(QString, sentence);
    QCOMPARE(tally.Strip(), strip);
    QCOMPARE(tally.Sentence(), sentence);
    // Ties Empty() to the sentence: in these rows only the tally of six zeros has no sentence.
    QCOMPARE(tally.Empty(), sentence.isEmpty());
}

QTEST_MAIN(TestDiyScore)
#include "TestDiyScore.moc"
