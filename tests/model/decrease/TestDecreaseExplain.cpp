// What Decrease key and Delete node say and count: the sentence of every
// step, the count in binary and the swaps, the pseudocode's marked lines,
// the drawing area in words, the place in the history, and the question
// "How many swaps will it take?" judged against what the heap then does.

#include "DecreaseFixture.h"
#include "KeyText.h"
#include "TAreaDescription.h"
#include "TBinaryPicture.h"
#include "TBinaryText.h"
#include "TCanvas.h"
#include "THistoryCursor.h"
#include "TNarration.h"
#include "TPseudocode.h"
#include "TQuestion.h"
#include "TRandomSource.h"
#include "Settings.h"

#include <QtTest>

#include <cstdint>

using namespace DecreaseFixture;

namespace {

// As in TestDecreaseKey: "0:[9] 3:[3 12 40 53 8 20 15 60]", 53 under 40
// under 3, 15 under 8 under 3.
THeapRecord Example()
{
    // A node's number is its index in this key list, and its parent's index is the same number
    // with the lowest 1 bit cleared. Node 3 (binary 011, key 53) hangs under node 2 (40), which
    // hangs under node 0 (3); node 6 (110, key 15) hangs under node 4 (8), then node 0. Reordering
    // these keys changes which node every row below means.
    return THeapRecord{{TTreeRecord{0, {9}}, TTreeRecord{3, {3, 12, 40, 53, 8, 20, 15, 60}}}};
}

// Runs the command on the example; node -1 is the single 9.
TLesson Run(const QString &command, int node, int newKey)
{
    // The heap lives only for this call, so a test that uses Run judges what the lesson recorded
    // at each step, not the heap afterwards.
    const auto heap = Example().Rebuild();
    heap->Render();
    TLesson lesson;
    // A negative node picks the first tree, the single 9; any other number is a node of the order
    // 3 tree at position 1.
    const std::size_t tree = node < 0 ? 0 : 1;
    // The clamp turns -1 into node 0, the only node of the single 9. It is made for a delete
    // alone, so a decrease needs a real node number. A delete does not use newKey, and its rows
    // pass 0. The returned bool is dropped: a refused command returns before the fixture's first
    // Show, so the step lists the callers compare would not match.
    if (command == QLatin1String("delete"))
        RunDelete(*heap, lesson, tree, std::max(node, 0));
    else
        RunDecrease(*heap, lesson, tree, node, newKey);
    return lesson;
}

} // namespace

// Qt Test calls the private slots, running each one that has a _data partner once per row of it.
// The slots down to spokenArea read a recorded lesson; the ones after it build a TQuestion from an
// event, taken from a heap or filled in by hand, and judge answers to it.
class TestDecreaseExplain : public QObject {
    Q_OBJECT

private slots:
    void narration_data();
    void narration();
    void counts_data();
    void counts();
    void binaryView_data();
    void binaryView();
    void widestDeleteFitsTheStrip();
    void commandNames();
    void pseudocode_data();
    void pseudocode();
    void spokenArea();

    // From here on the slots are about questions asked before the heap moves on: how many swaps
    // follow a key being set, and which root an extraction will remove.
    void swapsQuestionOfRandomHeaps();
    void swapsVerdicts_data();
    void swapsVerdicts();
    void swapsQuestionWords();
    void removedQuestionOfADelete();
};

// Each row lists one sentence per recorded step, in order: the key set, one per swap, the step
// where the key stays, for a delete the removal and its links, and the finish. A change in the
// number of steps breaks a row just as a change of wording does.
void TestDecreaseExplain::narration_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("newKey");
    QTest::addColumn<QStringList>("sentences");

    // Node 3 holds 53. The new key 5 is smaller than 40 and moves up once, then meets 3 and stops:
    // set, swap, stay and finish make four steps.
    QTest::newRow("53 to 5 stops under 3") << "decrease" << 3 << 5 << QStringList{
        "Decreased 53 to 5 in the tree of order 3, under 40: while it is smaller than its parent, the two change places.",
        "5 is smaller than its parent 40, so they change places.",
        "Its parent 3 is smaller: it stays.",
        "Done: 9 elements, 1001 in binary: orders 0 and 3; 1 swap, and every tree kept its shape."};
    // 1 is smaller than both 40 and 3, so there are two swap steps. The stay step is still
    // recorded at the root, with its own sentence, as no parent stopped the key.
    QTest::newRow("53 to 1 reaches the root") << "decrease" << 3 << 1 << QStringList{
        "Decreased 53 to 1 in the tree of order 3, under 40: while it is smaller than its parent, the two change places.",
        "1 is smaller than its parent 40, so they change places.",
        "1 is smaller than its parent 3, so they change places.",
        "1 has reached the root.",
        "Done: 9 elements, 1001 in binary: orders 0 and 3; 2 swaps, and every tree kept its shape."};
    // Only a strictly smaller key rises: 40 under 40 stays, and the sentence says "not larger"
    // where a smaller parent gets "is smaller".
    QTest::newRow("53 to 40 meets an equal parent") << "decrease" << 3 << 40 << QStringList{
        "Decreased 53 to 40 in the tree of order 3, under 40: while it is smaller than its parent, the two change places.",
        "Its parent 40 is not larger: it stays.",
        "Done: 9 elements, 1001 in binary: orders 0 and 3; no swaps, and every tree kept its shape."};
    // A root makes no swap, yet it still gets its set, stay and finish steps.
    QTest::newRow("a root") << "decrease" << 0 << 2 << QStringList{
        "Decreased 3 to 2 at the root of the tree of order 3: a root has no parent, so heap order holds and nothing moves.",
        "2 is the root: it has no parent to change places with, so it stays.",
        "Done: 9 elements, 1001 in binary: orders 0 and 3; no swaps, and every tree kept its shape."};
    // The two swaps leave −∞ at the root, 3 at node 4 and 8 at node 6. The children that return
    // are then 12 alone, 40 over 53, and 3 over 20 and 8, with 60 under 8. The waiting 9 links
    // with 12, the result with 40's tree, and that with 3's tree, where 3 wins the root: three
    // links into one tree of order 3.
    QTest::newRow("delete 15") << "delete" << 6 << 0 << QStringList{
        "To delete 15 (in the tree of order 3, under 8), its key becomes −∞, smaller than every key: it rises to the "
        "root, and Extract minimum then removes it.",
        "−∞ is smaller than its parent 8, so they change places.",
        "−∞ is smaller than its parent 3, so they change places.",
        "−∞ has reached the root: it is the smallest root now, and Extract minimum removes it.",
        "Removed the smallest root, −∞; its children, trees of orders 2, 1 and 0, join the root list.",
        "Linked the two trees of order 0: 9 is smaller than 12, so 12's tree goes under 9 (a tree of order 1).",
        "Linked the two trees of order 1: 9 is smaller than 40, so 40's tree goes under 9 (a tree of order 2).",
        "Linked the two trees of order 2: 3 is smaller than 9, so 9's tree goes under 3 (a tree of order 3).",
        "Done: 8 elements, 1000 in binary: order 3; 2 swaps to bring −∞ to the root, then 3 links after removing it."};
    // The -1 selects the single 9. It has no parent and no children, so neither a swap nor a link
    // step appears, and the order 3 tree is left as it was.
    QTest::newRow("delete a root of order 0") << "delete" << -1 << 0 << QStringList{
        "To delete 9 (at the root of the tree of order 0), its key becomes −∞, smaller than every key; it is a root "
        "already, so Extract minimum can remove it.",
        "−∞ has reached the root: it is the smallest root now, and Extract minimum removes it.",
        "Removed the smallest root, −∞: it was a tree of order 0, so no children return.",
        "Done: 8 elements, 1000 in binary: order 3; no swap, as it was a root, and no link after removing it."};
}

void TestDecreaseExplain::narration()
{
    QFETCH(QString, command);
    QFETCH(int, node);
    QFETCH(int, newKey);
    QFETCH(QStringList, sentences);
    const TLesson lesson = Run(command, node, newKey);
    QStringList said;
    for (const TLessonStep &step : lesson.Steps())
        said << step.Narration;
    // Comparing whole lists also catches a step that is missing, extra or out of order.
    QCOMPARE(said, sentences);
}

// Each string is a snapshot taken at one step, and its numbers run on through the command: they do
// not start again when a delete passes from swapping to extracting.
void TestDecreaseExplain::counts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("newKey");
    // After each step: count, swaps, links and comparisons.
    QTest::addColumn<QStringList>("states");

    // The swap costs one comparison (5 with 40), and finding that 5 stays costs a second (5 with
    // 3), so the stay step raises the comparisons but not the swaps.
    QTest::newRow("53 to 5") << "decrease" << 3 << 5
        << QStringList{"9 0 0 0", "9 1 0 1", "9 1 0 2", "9 1 0 2"};
    // Two comparisons, two swaps. At the root there is no parent to compare with, so the stay step
    // adds nothing, unlike in the row above.
    QTest::newRow("53 to 1") << "decrease" << 3 << 1
        << QStringList{"9 0 0 0", "9 1 0 1", "9 2 0 2", "9 2 0 2", "9 2 0 2"};
    // The extraction looks at the other root, and each of the three links
    // compares two roots.
    QTest::newRow("delete 15") << "delete" << 6 << 0
        << QStringList{"9 0 0 0", "9 1 0 1", "9 2 0 2", "9 2 0 2", "8 2 0 3", "8 2 1 4", "8 2 2 5", "8 2 3 6",
                       "8 2 3 6"};
}

void TestDecreaseExplain::counts()
{
    QFETCH(QString, command);
    QFETCH(int, node);
    QFETCH(int, newKey);
    QFETCH(QStringList, states);
    const TLesson lesson = Run(command, node, newKey);
    QStringList shown;
    for (const TLessonStep &step : lesson.Steps())
        shown << QStringLiteral("%1 %2 %3 %4")
                     .arg(step.Binary.Count)
                     .arg(step.Binary.Swaps)
                     .arg(step.Binary.Links)
                     .arg(step.Binary.Comparisons);
    QCOMPARE(shown, states);
    // A decrease keeps the trees of every order; a delete is an extraction.
    const TBinaryState &end = lesson.Steps().back().Binary;
    // Only the last step is looked at here, as the sum appears in a delete once its extraction has
    // begun.
    if (command == QLatin1String("decrease")) {
        QVERIFY(!end.Adding);
        // The index is the order: one tree of order 0 and one of order 3, for 1 + 8 = 9 elements,
        // the same as before the decrease.
        QCOMPARE(end.TreesOfOrder, (std::vector<std::int32_t>{1, 0, 0, 1, 0, 0}));
    } else {
        // Removing −∞ leaves the 9 on one side and the 7 other elements of its tree on the other.
        // 001 + 111 carries at orders 0, 1 and 2, which gives the three carries, one for each
        // link.
        QVERIFY(end.Adding);
        QCOMPARE(end.First, 1);
        QCOMPARE(end.Second, 7);
        QCOMPARE(end.Carries, 3);
    }
}

// The tally has two forms. While keys are only swapped it shows a plain link count; from a
// delete's removal step on it shows the links made out of the carries expected, as in "links 0 of
// 3".
void TestDecreaseExplain::binaryView_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("newKey");
    // The tally as the view draws it, after each step.
    QTest::addColumn<QStringList>("tallies");
    // What a screen reader hears of the last step.
    QTest::addColumn<QString>("spoken");

    // A decrease never adds two numbers, so its spoken text has no sentence about a sum, carries
    // or a newest link, and the digits still read 9 at the end.
    QTest::newRow("53 to 1") << "decrease" << 3 << 1
        << QStringList{"links 0 \u00b7 swaps 0 \u00b7 0 comparisons", "links 0 \u00b7 swaps 1 \u00b7 1 comparison",
                       "links 0 \u00b7 swaps 2 \u00b7 2 comparisons", "links 0 \u00b7 swaps 2 \u00b7 2 comparisons",
                       "links 0 \u00b7 swaps 2 \u00b7 2 comparisons"}
        << "Trees now: 1 of order 0 and 1 of order 3. The digits for orders 5 to 0 are 0 0 1 0 0 1. "
           "The list reads 1001 in binary, which is 9. Links: 0; 2 key comparisons. "
           "Swaps so far: 2, each the rising key and its parent changing places.";
    // The first four tallies belong to the decrease to −∞. At the fifth the root is gone, the
    // count is 8 and the sum 1 + 7 is known, so "of 3" appears before any link is made.
    QTest::newRow("delete 15") << "delete" << 6 << 0
        << QStringList{"links 0 \u00b7 swaps 0 \u00b7 0 comparisons", "links 0 \u00b7 swaps 1 \u00b7 1 comparison",
                       "links 0 \u00b7 swaps 2 \u00b7 2 comparisons", "links 0 \u00b7 swaps 2 \u00b7 2 comparisons",
                       "links 0 of 3 (one per carry) \u00b7 swaps 2 \u00b7 3 comparisons",
                       "links 1 of 3 (one per carry) \u00b7 swaps 2 \u00b7 4 comparisons",
                       "links 2 of 3 (one per carry) \u00b7 swaps 2 \u00b7 5 comparisons",
                       "links 3 of 3 (one per carry) \u00b7 swaps 2 \u00b7 6 comparisons",
                       "links 3 of 3 (one per carry) \u00b7 swaps 2 \u00b7 6 comparisons"}
        << "Adding 1 + 7, in binary 1 + 111, makes 3 carries. Trees now: 1 of order 3. "
           "The digits for orders 5 to 0 are 0 0 1 0 0 0. The list reads 1000 in binary, which is 8. "
           "Links so far: 3 of 3, one per carry; 6 key comparisons. "
           "Swaps so far: 2, each the rising key and its parent changing places. "
           "The newest link carried two trees of order 2 into one of order 3.";
}

// The binary view of a decrease keeps the count and its digits and counts
// the swaps; a delete's adds as an extraction does, the swaps beside.
void TestDecreaseExplain::binaryView()
{
    QFETCH(QString, command);
    QFETCH(int, node);
    QFETCH(int, newKey);
    QFETCH(QStringList, tallies);
    QFETCH(QString, spoken);
    const TLesson lesson = Run(command, node, newKey);
    QStringList shown;
    for (const TLessonStep &step : lesson.Steps()) {
        const TBinaryPicture picture(step.Binary, DefaultFont(), QSize(560, 18));
        // Drawn whole: the strip has room for the swaps.
        QCOMPARE(picture.Tally(), TBinaryText::Tally(step.Binary));
        shown << picture.Tally();
    }
    QCOMPARE(shown, tallies);
    // Only the last step is checked in spoken form, while the tally is checked at each one.
    QCOMPARE(TBinaryText::Spoken(lesson.Steps().back().Binary), spoken);
}

// The widest a delete's view gets: the largest heap less one, split into
// the widest sum there is (19 + 15 = 10011 + 1111), five swaps and every
// count with two digits.
void TestDecreaseExplain::widestDeleteFitsTheStrip()
{
    // The state is filled in by hand, so the test does not depend on finding a heap and a node
    // that lead to it.
    TBinaryState widest;
    widest.Command = TCommandKind::Delete;
    widest.Adding = true;
    // 10011 + 01111 carries at each of the orders 0 to 4, which is where the five carries, the
    // five links and the link orders below come from.
    widest.First = 19;
    widest.Second = 15;
    widest.Count = 34;
    widest.Carries = 5;
    widest.Links = 5;
    widest.Swaps = 5;
    widest.Comparisons = 13;
    widest.TreesOfOrder = {2, 2, 1, 1, 1, 1};
    widest.LinkOrders = {0, 1, 2, 3, 4};
    const TBinaryPicture picture(widest, DefaultFont(), QSize(560, 18));
    QCOMPARE(picture.Tally(), TBinaryText::Tally(widest));
    // The limit is the width given to the picture above, so the two numbers must change together.
    // On failure the message shows how far right the drawing reached.
    QVERIFY2(picture.Right() <= 560, qPrintable(QString::number(picture.Right())));
}

void TestDecreaseExplain::commandNames()
{
    // These names are fixed text for the user, so a change of wording has to be made here too.
    QCOMPARE(TNarration::CommandName(TCommandKind::DecreaseKey), QStringLiteral("Decrease key"));
    QCOMPARE(TNarration::CommandName(TCommandKind::Delete), QStringLiteral("Delete node"));
    const TLesson lesson = Run(QStringLiteral("delete"), 6, 0);
    // Position takes a step index from 0 and shows it from 1: index 1 reads "Step 2". The totals
    // are the recorded steps: nine for deleting 15, four for 53 to 5.
    QCOMPARE(THistoryCursor::Position(lesson, 1), QStringLiteral("Step 2 of 9 of this deletion"));
    const TLesson decrease = Run(QStringLiteral("decrease"), 3, 5);
    QCOMPARE(THistoryCursor::Position(decrease, 0), QStringLiteral("Step 1 of 4 of this decrease of a key"));
}

// One marked line per step, so a line repeats when its event does: twice for the two swaps, three
// times for the three links of the delete.
void TestDecreaseExplain::pseudocode_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("marked");

    QTest::newRow("decrease key") << "decrease" << QStringList{
        "key(x) := k; y := x; z := parent(y)",
        "swap key(y) and key(z)   // y's key rises one level",
        "swap key(y) and key(z)   // y's key rises one level",
        "while z exists and key(y) < key(z):",
        "done: heap order holds, and no tree changed its shape"};
    // The swaps are marked on a single line that holds the whole loop, while Decrease key has the
    // loop's condition and its swap on separate lines.
    QTest::newRow("delete") << "delete" << QStringList{
        "key(x) := −∞; y := x; z := parent(y)",
        "while z exists and key(y) < key(z): swap key(y) and key(z); y := z; z := parent(y)",
        "while z exists and key(y) < key(z): swap key(y) and key(z); y := z; z := parent(y)",
        "y is a root now, and −∞ is the smallest key",
        "extract minimum: remove y; put its children into the root list by order",
        "else: link x and y; x := the new tree   // smaller root on top, y's if equal",
        "else: link x and y; x := the new tree   // smaller root on top, y's if equal",
        "else: link x and y; x := the new tree   // smaller root on top, y's if equal",
        "done: no two trees have the same order"};
}

void TestDecreaseExplain::pseudocode()
{
    QFETCH(QString, command);
    QFETCH(QStringList, marked);
    // The rows give only the command, so the node and key are chosen here. Both choices make two
    // swaps and end at the root, which the expected lines rely on.
    const TLesson lesson = command == QLatin1String("delete") ? Run(command, 6, 0) : Run(command, 3, 1);
    const TCommandKind kind = lesson.Steps().front().Command;
    const std::vector<TPseudocode::TLine> lines = TPseudocode::Lines(kind);
    QStringList shown;
    for (const TLessonStep &step : lesson.Steps()) {
        const std::int32_t line = TPseudocode::LineOf(kind, step.Event);
        QVERIFY(line > 0 && line < std::int32_t(lines.size()));
        shown << lines[std::size_t(line)].Text;
    }
    QCOMPARE(shown, marked);
    // The heading names the command, the refusal of a key that is not
    // smaller is a line of its own, and delete says what it is made of.
    QCOMPARE(lines.front().Depth, 0);
    if (kind == TCommandKind::DecreaseKey)
        QCOMPARE(lines[1].Text, QStringLiteral("if k ≥ key(x): refuse, the new key must be smaller"));
    else
        QCOMPARE(lines.front().Text, QStringLiteral("Delete node x from H: decrease its key to −∞, then extract minimum"));
    // A merge belongs to neither command, so its event marks no line.
    QCOMPARE(TPseudocode::LineOf(kind, TMergedEvent{}), -1);
}

// Right after the key is set the root is still the old one, though a
// smaller key stands below it; minus infinity is said in words.
void TestDecreaseExplain::spokenArea()
{
    // 53 becomes 1, so the spoken keys, which are sorted, begin with 1 from the first step on.
    // Only the root named before them changes, from 3 to 1, once the swaps are done.
    const TLesson decrease = Run(QStringLiteral("decrease"), 3, 1);
    QCOMPARE(TAreaDescription::DescribeArea(decrease.Steps().front().Area),
             QStringLiteral("2 trees, 9 elements: order 0, root 9, key 9; order 3, root 3, keys 1 3 8 12 15 20 40 60."));
    QCOMPARE(TAreaDescription::DescribeArea(decrease.Steps().back().Area),
             QStringLiteral("2 trees, 9 elements: order 0, root 9, key 9; order 3, root 1, keys 1 3 8 12 15 20 40 60."));
    // Index 3 is the step after the key is set and swapped twice: −∞ stands at the root but is not
    // yet removed, so the count is still 9 and 15 is missing from the keys.
    const TLesson remove = Run(QStringLiteral("delete"), 6, 0);
    QCOMPARE(TAreaDescription::DescribeArea(remove.Steps()[3].Area),
             QStringLiteral("2 trees, 9 elements: order 0, root 9, key 9; order 3, root minus infinity, "
                            "keys minus infinity 3 8 12 20 40 53 60."));
}

// For every node of random heaps: the question's right answer is the
// number of swaps the heap then makes, for a decrease and for a delete.
void TestDecreaseExplain::swapsQuestionOfRandomHeaps()
{
    // Seeding inside the loop, before the heap is built, gives each size the same keys whichever
    // sizes ran earlier, so a failing size can be run alone.
    for (std::int32_t n = 1; n <= MaxElements; n += 2) {
        TRandomSource::Seed(std::uint32_t(700 + n));
        const THeapRecord record = THeapRecord::Of(THeap(static_cast<std::uint16_t>(n)));
        for (std::size_t t = 0; t < record.Trees.size(); ++t)
            for (std::int32_t i = 0; i < std::int32_t(record.Trees[t].Keys.size()); ++i)
                for (const bool deleting : {false, true}) {
                    const std::int32_t key = record.Trees[t].Keys[std::size_t(i)];
                    // The decrease below halves the key, and half of 0 is 0, which is not smaller
                    // and would be refused. From 1 up, key / 2 is smaller (1 gives 0, 7 gives 3).
                    // A delete needs no such exception, as −∞ is below 0 as well.
                    if (!deleting && key == 0)
                        continue;
                    // Each case changes its heap, so each starts from a fresh copy of the record.
                    const auto heap = record.Rebuild();
                    std::optional<TKeySetEvent> set;
                    // Later events of other types pass through without touching the stored one, so
                    // the question rests on what was known when the key was set.
                    heap->OnEvent = [&set](const TStepEvent &event) {
                        if (const auto *e = std::get_if<TKeySetEvent>(&event))
                            set = *e;
                    };
                    QVERIFY(deleting ? heap->DeleteBegin(t, i) : heap->DecreaseKeyBegin(t, i, key / 2));
                    QVERIFY(set);
                    // The question is made before the first SwapUp, so its answer is a prediction
                    // and the loop below is an independent count.
                    const TQuestion question = TQuestion::Swaps(*set);
                    std::int32_t swaps = 0;
                    while (heap->SwapUp())
                        ++swaps;
                    // RightChoice is an index into Choices, so the number at that index is
                    // compared, not the index itself.
                    QCOMPARE(question.Choices()[question.RightChoice()], swaps);
                    QVERIFY(question.Judge(question.RightChoice()).Right);
                    // −∞ is smaller than each ancestor, so it climbs to the root and the swaps
                    // equal the node's depth: two for node 6, three for node 7.
                    if (deleting)
                        QCOMPARE(swaps, TTreeRecord::Depth(i));
                    // The candidates are the same numbers, 0 to MostSwaps, for every node, so how
                    // many are offered tells nothing about the answer.
                    QCOMPARE(question.Choices().size(), std::size_t(TQuestion::MostSwaps + 1));
                }
    }
}

// The node is in the order 3 tree, and the answer is the digit pressed. The reason after "as" is
// the same for a right and a wrong answer; only the opening words differ.
void TestDecreaseExplain::swapsVerdicts_data()
{
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("newKey");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("verdict");

    QTest::newRow("one swap, right") << 3 << 5 << 1 << true
        << "Right: 1 swap, as 5 is smaller than 40, then its parent 3 is smaller, so it stays.";
    QTest::newRow("one swap, wrong") << 3 << 5 << 3 << false
        << "Wrong: it takes 1 swap, as 5 is smaller than 40, then its parent 3 is smaller, so it stays.";
    QTest::newRow("to the root") << 3 << 1 << 2 << true
        << "Right: 2 swaps, as 1 is smaller than 40 and 3, so it reaches the root.";
    // 45 is smaller than 53, so the decrease is accepted, but it is larger than the parent 40 and
    // never moves.
    QTest::newRow("none, under a smaller parent") << 3 << 45 << 0 << true
        << "Right: no swap, as its parent 40 is smaller, so it stays.";
    QTest::newRow("none, under an equal parent") << 3 << 40 << 1 << false
        << "Wrong: it takes no swap, as its parent 40 is not larger, so it stays.";
    QTest::newRow("none at a root") << 0 << 1 << 0 << true
        << "Right: no swap, as it is a root, with no parent to change places with.";
    // Node 7 is 60, the deepest node, with ancestors 15, 8 and 3. MinusInfinity as the new key
    // makes the test run a delete; the cast gives the value the column's declared type.
    QTest::newRow("minus infinity") << 7 << int(MinusInfinity) << 3 << true
        << "Right: 3 swaps, as −∞ is smaller than 15, 8 and 3, so it reaches the root.";
}

void TestDecreaseExplain::swapsVerdicts()
{
    QFETCH(int, node);
    QFETCH(int, newKey);
    QFETCH(int, answer);
    QFETCH(bool, right);
    QFETCH(QString, verdict);
    const auto heap = Example().Rebuild();
    std::optional<TKeySetEvent> set;
    heap->OnEvent = [&set](const TStepEvent &event) {
        if (const auto *e = std::get_if<TKeySetEvent>(&event))
            set = *e;
    };
    // Only the key is set here; no swap is made, as the verdict must follow from the event alone.
    QVERIFY(newKey == MinusInfinity ? heap->DeleteBegin(1, node) : heap->DecreaseKeyBegin(1, node, newKey));
    QVERIFY(set);
    const TQuestion question = TQuestion::Swaps(*set);
    // A digit outside the candidates gives no choice, so the result is checked before it is used.
    const std::optional<std::size_t> choice = question.ChoiceOfDigit(answer);
    QVERIFY(choice);
    const TVerdict judged = question.Judge(*choice);
    QCOMPARE(judged.Right, right);
    QCOMPARE(judged.Text, verdict);
}

void TestDecreaseExplain::swapsQuestionWords()
{
    // No heap is needed for the wording. The ancestors run from the parent up to the root, and
    // Swaps agrees with them: 5 is smaller than 40 but not than 3.
    TKeySetEvent set;
    set.OldKey = 53;
    set.NewKey = 5;
    set.Ancestors = {40, 3};
    set.Swaps = 1;
    const TQuestion question = TQuestion::Swaps(set);
    QCOMPARE(question.Kind(), TQuestionKind::Swaps);
    QVERIFY(!question.AboutRoots());
    QCOMPARE(question.Text(), QStringLiteral("How many swaps will it take?"));
    QCOMPARE(question.Prompt(),
             QStringLiteral("How many swaps will it take? Press a digit from 0 to 5, or click a number below the picture."));
    QCOMPARE(question.Reminder(),
             QStringLiteral("The candidates are the numbers 0 to 5 below the picture. How many swaps will it take?"));
    QCOMPARE(question.Choices(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    // The choices start at 0 and rise by one, so the index of the right choice equals the number
    // of swaps.
    QCOMPARE(question.RightChoice(), std::size_t(1));
    // A choice is named as in a sentence ("no swap"), a candidate by its number ("0 swaps"); from
    // 1 up the two forms agree.
    QCOMPARE(question.ChoiceName(0), QStringLiteral("no swap"));
    QCOMPARE(question.ChoiceName(1), QStringLiteral("1 swap"));
    QCOMPARE(question.ChoiceName(3), QStringLiteral("3 swaps"));
    QCOMPARE(question.CandidateName(0), QStringLiteral("0 swaps"));
    QCOMPARE(question.CandidateName(1), QStringLiteral("1 swap"));
    QCOMPARE(question.ChoiceOfDigit(0), std::optional<std::size_t>(0));
    QCOMPARE(question.ChoiceOfDigit(5), std::optional<std::size_t>(5));
    // Digits on either side of the range 0 to 5 select nothing, rather than the nearest choice.
    QCOMPARE(question.ChoiceOfDigit(6), std::nullopt);
    QCOMPARE(question.ChoiceOfDigit(-1), std::nullopt);
}

// Predict's question before a delete's extraction offers the root of −∞,
// and says so in its words.
void TestDecreaseExplain::removedQuestionOfADelete()
{
    const auto heap = Example().Rebuild();
    QVERIFY(heap->DeleteBegin(1, 6));
    // The swaps must run to the end first: until then −∞ stands below the root, and the root keys
    // gathered next would be 9 and 3.
    while (heap->SwapUp()) {
    }
    // The event is put together from the heap's present roots, so the question can be asked while
    // −∞ is still there and nothing has been extracted.
    TExtractPlannedEvent planned;
    for (const auto &tree : heap->Trees())
        planned.RootKeys.push_back(tree->Root()->Key);
    planned.MinPosition = std::int32_t(heap->MinPosition());
    QCOMPARE(planned.MinPosition, 1);
    const TQuestion question = TQuestion::Removed(planned);
    // Judge takes the position in the root list: 1 is the root −∞, 0 is the 9. The names below
    // count from 1, so position 1 reads "2 of 2".
    QCOMPARE(question.Judge(1).Text,
             QStringLiteral("Right: −∞ is the smallest root key, and the smallest key of a heap is always a root."));
    QCOMPARE(question.Judge(0).Text,
             QStringLiteral("Wrong: the root −∞ is removed, as −∞ is the smallest root key and 9 is larger."));
    QCOMPARE(question.ChoiceName(1), QStringLiteral("−∞, root 2 of 2"));
    QCOMPARE(question.CandidateName(1), QStringLiteral("root −∞, tree 2 of 2"));
    QCOMPARE(question.Reminder(), QStringLiteral("The candidates are the marked roots, 9 and −∞. Which root will be removed?"));
}

// The test class is declared in this source file and not in a header, so its generated moc code
// has to be included at the end.
QTEST_MAIN(TestDecreaseExplain)
#include "TestDecreaseExplain.moc"
