// The prediction questions without a window: each question made from what
// the heap reports before its step, judged against what the step then
// really does (the root that ends on top, the tree that goes, the links
// made), the verdicts' words for right and wrong answers, the digit keys,
// the running score, and where the candidate roots stand in the picture.

#include "HeapFixture.h"
#include "Settings.h"
#include "TCanvas.h"
#include "TCommandTally.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TQuestion.h"
#include "TRandomSource.h"
#include "TRootCircles.h"
#include "TScore.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace HeapFixture;

namespace {

// One link as the heap plans it, with the root that really ends on top.
struct PlannedLink {
    // Copied out of the event, so its positions and keys stay those from before the link.
    TLinkedEvent planned;
    // Both candidate roots are noted before the link, as node addresses rather than keys, so that
    // two roots with equal keys can still be told apart.
    const TNode *earlierRoot = nullptr;
    const TNode *laterRoot = nullptr;
    // Stays null until the heap reports the link as made.
    const TNode *joinedRoot = nullptr;
};

// Merges source into target and consolidates, collecting every link as it
// was planned and the root of the tree each link made.
std::vector<PlannedLink> Unite(THeap &target, THeap &source)
{
    // OnLinkPlanned appends a record while both trees still stand apart in the list, and OnLink
    // completes that same record. This relies on each plan being followed by its own link before
    // the next plan comes.
    std::vector<PlannedLink> links;
    source.MergeInto(target);
    target.OnLinkPlanned = [&](const TLinkedEvent &planned) {
        PlannedLink link;
        link.planned = planned;
        // The positions count in the list as it is at this moment. The next link shifts the trees
        // behind it, so the roots have to be looked up here and not after Consolidate.
        link.earlierRoot = target.Trees()[std::size_t(planned.EarlierPosition)]->Root();
        link.laterRoot = target.Trees()[std::size_t(planned.LaterPosition)]->Root();
        links.push_back(link);
    };
    // The joined tree takes the place of the earlier of its two trees, so the earlier position
    // still leads to it once the link is made.
    target.OnLink = [&] { links.back().joinedRoot = target.Trees()[std::size_t(links.back().planned.EarlierPosition)]->Root(); };
    target.Consolidate();
    return links;
}

// The event Extract minimum reports before it removes a root, made the way
// the main window makes it: the first root with the smallest key.
TExtractPlannedEvent PlanExtraction(const THeap &heap)
{
    // MinPosition is used as the starting candidate below. The strict comparison moves it only to
    // a smaller key: root keys 30, 25, 9 take it from 0 to 1 to 2, while 4, 4, 4 leave it at 0, so
    // the first of equal roots wins.
    TExtractPlannedEvent planned;
    for (const auto &tree : heap.Trees())
        planned.RootKeys.push_back(tree->Root()->Key);
    for (std::size_t j = 0; j < planned.RootKeys.size(); ++j) {
        if (planned.RootKeys[j] < planned.RootKeys[std::size_t(planned.MinPosition)])
            planned.MinPosition = std::int32_t(j);
    }
    return planned;
}

// Replaces the random source by keys that differ from draw to draw.
class SpreadKeys {
public:
    // The lambda keeps its state between draws: 3 becomes 40, then 77, then 114 % 100 = 14. As 37
    // and 100 share no factor, 100 draws pass before a key comes again. The destructor puts an
    // empty function in its place, so the sequence ends with the scope of the object.
    SpreadKeys()
    {
        TRandomSource::Inject([next = 3]() mutable {
            next = (next + 37) % 100;
            return next;
        });
    }
    ~SpreadKeys() { TRandomSource::Inject({}); }
};

// Reduces the circles to their left edges, so that a whole row of them compares with one list of
// numbers.
QList<int> Xs(const std::vector<QRect> &circles)
{
    QList<int> xs;
    for (const QRect &circle : circles)
        xs.append(circle.x());
    return xs;
}

} // namespace

class TestQuestion : public QObject {
    Q_OBJECT

private slots:
    void parentQuestionJudgedByTheLink_data();
    void parentQuestionJudgedByTheLink();
    void workedUnionLinkByLink();

    void removedQuestionJudgedByTheExtraction_data();
    void removedQuestionJudgedByTheExtraction();

    void linksQuestionCountsTheLinksMade_data();
    void linksQuestionCountsTheLinksMade();
    void linksQuestionWording_data();
    void linksQuestionWording();

    void digitKeys_data();
    void digitKeys();
    void promptsNameTheCandidates();
    void candidatesHaveNamesOfTheirOwn_data();
    void candidatesHaveNamesOfTheirOwn();
    void score();

    void ownQuestionJudgedByTheTeachersStar_data();
    void ownQuestionJudgedByTheTeachersStar();
    void ownQuestionKeysAndNames();

    void rootCircles_data();
    void rootCircles();
};

void TestQuestion::parentQuestionJudgedByTheLink_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("earlierKey");
    QTest::addColumn<int>("laterKey");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("verdict");

    // The order varies from row to row, from single nodes to trees of eight, because the verdict
    // must depend on the two root keys alone.
    QTest::newRow("earlier smaller, left answered")
        << 0 << 8 << 17 << 0 << true << "Right: 8 is smaller than 17.";
    QTest::newRow("earlier smaller, right answered")
        << 0 << 8 << 17 << 1 << false << "Wrong: 8 becomes the parent, because 8 is smaller than 17.";
    QTest::newRow("later smaller, right answered")
        << 1 << 42 << 8 << 1 << true << "Right: 8 is smaller than 42.";
    QTest::newRow("later smaller, left answered")
        << 2 << 42 << 8 << 0 << false << "Wrong: 8 becomes the parent, because 8 is smaller than 42.";
    // With equal keys the smaller-key rule decides nothing, so these two rows pin the tie: the
    // root of the later tree, choice 1, becomes the parent.
    QTest::newRow("equal keys, the later answered")
        << 0 << 7 << 7 << 1 << true << "Right: both roots are 7, and on equal keys the later tree's root wins.";
    QTest::newRow("equal keys, the earlier answered")
        << 3 << 7 << 7 << 0 << false
        << "Wrong: both roots are 7, and on equal keys the later tree's root wins: the right-hand 7 becomes the parent.";
}

void TestQuestion::parentQuestionJudgedByTheLink()
{
    QFETCH(int, order);
    QFETCH(int, earlierKey);
    QFETCH(int, laterKey);
    QFETCH(int, answer);
    QFETCH(bool, right);
    QFETCH(QString, verdict);

    // The target's tree comes first after the merge; the other keys are
    // larger than both roots, so only the roots decide.
    QList<int> earlier = {earlierKey};
    QList<int> later = {laterKey};
    // A tree of order n needs 2^n keys. Order 3 adds 61 to 67 to the earlier tree and 81 to 87 to
    // the later one; order 0 adds nothing, and the root stands alone.
    for (int i = 1; i < Pow2(order); ++i) {
        earlier.append(60 + i);
        later.append(80 + i);
    }
    std::vector<Tree> mine;
    mine.push_back(Built(earlier));
    std::vector<Tree> theirs;
    theirs.push_back(Built(later));
    auto target = HeapOf(std::move(mine));
    auto source = HeapOf(std::move(theirs));

    const std::vector<PlannedLink> links = Unite(*target, *source);
    // Two trees of the same order, one from each heap, join exactly once, and the tree of the next
    // order finds no partner.
    QCOMPARE(links.size(), std::size_t(1));
    const PlannedLink &link = links.front();
    // The link is already made here, but the question gets only the event recorded before it, so
    // its answer cannot be read off the finished heap.
    const TQuestion question = TQuestion::Parent(link.planned);

    QCOMPARE(question.Kind(), TQuestionKind::Parent);
    QVERIFY(question.AboutRoots());
    // Choices are positions in the root list, whereas RightChoice and Judge work with indexes into
    // Choices. Here the two happen to be the same numbers.
    QCOMPARE(question.Choices(), (std::vector<std::int32_t>{0, 1}));
    // The right candidate is the root that really ended on top, the very node.
    const TNode *expected = question.RightChoice() == 0 ? link.earlierRoot : link.laterRoot;
    QCOMPARE(link.joinedRoot, expected);
    const TVerdict judged = question.Judge(std::size_t(answer));
    QCOMPARE(judged.Right, right);
    QCOMPARE(judged.Text, verdict);
    QCOMPARE(question.ChoiceName(0), QStringLiteral("%1, the left root").arg(earlierKey));
    QCOMPARE(question.ChoiceName(1), QStringLiteral("%1, the right root").arg(laterKey));
}

void TestQuestion::workedUnionLinkByLink()
{
    // Three elements and five, 11 + 101 in binary. After the merge the orders are 0 0 1 2 with the
    // roots 42, 8, 17, 12, so each link makes a tree that meets the next one of its order.
    auto target = HeapOfKeys({{42}, {17, 58}});
    auto source = HeapOfKeys({{8}, {12, 20, 30, 40}});
    const std::vector<PlannedLink> links = Unite(*target, *source);
    QCOMPARE(links.size(), std::size_t(3));

    // 8 (later) with 42, 17 (later) with 8, 12 (later) with 8.
    const QList<QList<int>> expectedKeys{{42, 8}, {8, 17}, {8, 12}};
    // Only in the first link does the later root win. After that 8 heads the joined tree, which
    // stands first in the list, and it beats 17 and then 12 from the left.
    const QList<std::size_t> expectedRight{1, 0, 0};
    const QStringList rightTexts{"Right: 8 is smaller than 42.", "Right: 8 is smaller than 17.",
                                 "Right: 8 is smaller than 12."};
    for (std::size_t i = 0; i < links.size(); ++i) {
        const TQuestion question = TQuestion::Parent(links[i].planned);
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QList<int>{links[i].planned.EarlierKey, links[i].planned.LaterKey}), expectedKeys[qsizetype(i)]);
        // The joined tree stays at the front and its next partner moves up behind it, so all three
        // links have the positions 0 and 1.
        QCOMPARE(question.Choices(), (std::vector<std::int32_t>{0, 1}));
        QCOMPARE(question.RightChoice(), expectedRight[qsizetype(i)]);
        QCOMPARE(question.Judge(question.RightChoice()).Text, rightTexts[qsizetype(i)]);
        // With two choices, 1 minus the right index is the wrong one.
        QVERIFY(!question.Judge(1 - question.RightChoice()).Right);
    }
}

void TestQuestion::removedQuestionJudgedByTheExtraction_data()
{
    QTest::addColumn<QList<QList<int>>>("trees");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("verdict");

    const QList<QList<int>> worked{{30}, {25, 50}, {9, 41, 15, 77}};
    // The roots are 30, 25 and 9, so the right answer is index 2.
    QTest::newRow("worked: 9 answered")
        << worked << 2 << true
        << "Right: 9 is the smallest root key, and the smallest key of a heap is always a root.";
    QTest::newRow("worked: 25 answered")
        << worked << 1 << false << "Wrong: the root 9 is removed, as 9 is the smallest root key and 25 is larger.";
    const QList<QList<int>> ties{{4}, {4, 60}, {4, 70, 80, 90}};
    // On a tie the verdict has to say how many roots share the key, since the key alone would not
    // explain why the first one goes.
    QTest::newRow("three roots hold 4: the first answered")
        << ties << 0 << true
        << "Right: 4 is the smallest root key, and of the 3 roots that hold it the first in the list goes.";
    QTest::newRow("three roots hold 4: the last answered")
        << ties << 2 << false << "Wrong: 3 roots hold the smallest key, 4, and the first of them in the list is removed.";
    const QList<QList<int>> later{{50}, {2, 70}, {2, 31, 32, 33}};
    // The answered root is larger than the minimum, which itself is held twice. The verdict must
    // therefore explain both why 50 stays and which of the two 2s goes, the one at index 1.
    QTest::newRow("two roots hold 2, a larger root answered")
        << later << 0 << false
        << "Wrong: the first root that holds 2 is removed, as 2 is the smallest root key and 50 is larger.";
}

void TestQuestion::removedQuestionJudgedByTheExtraction()
{
    QFETCH(QList<QList<int>>, trees);
    QFETCH(int, answer);
    QFETCH(bool, right);
    QFETCH(QString, verdict);

    auto heap = HeapOfKeys(trees);
    // The question has to be made before ExtractMin, which takes the root out of the list that the
    // question is about.
    const TQuestion question = TQuestion::Removed(PlanExtraction(*heap));
    std::optional<TExtractedEvent> extracted;
    // The heap sends its different steps through one handler; get_if yields null for the other
    // kinds, so only the extraction itself is kept.
    heap->OnEvent = [&](const TStepEvent &event) {
        if (const auto *step = std::get_if<TExtractedEvent>(&event))
            extracted = *step;
    };
    heap->ExtractMin();
    // QVERIFY leaves the test when no extraction was reported, before the empty optional is read
    // below.
    QVERIFY(extracted);

    QCOMPARE(question.Kind(), TQuestionKind::Removed);
    QCOMPARE(question.Choices().size(), std::size_t(trees.size()));
    // The right candidate is the position the extraction really took.
    QCOMPARE(std::int32_t(question.RightChoice()), extracted->Position);
    const TVerdict judged = question.Judge(std::size_t(answer));
    QCOMPARE(judged.Right, right);
    QCOMPARE(judged.Text, verdict);
    // The name counts roots from 1 while the index counts from 0. The first key of each list is
    // its tree's root, so trees[0][0] is the key to expect.
    QCOMPARE(question.ChoiceName(0), QStringLiteral("%1, root 1 of %2").arg(trees[0][0]).arg(trees.size()));
}

void TestQuestion::linksQuestionCountsTheLinksMade_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // The links equal the carries of the binary addition. 3 + 5 has three; 31 + 1 has five, as the
    // carry runs through orders 0 to 4; 17 + 17 has two, out of orders 0 and 4, which do not meet;
    // 10 + 5 has none.
    QTest::newRow("3 and 5, the worked union") << 3 << 5;
    QTest::newRow("0 and 0") << 0 << 0;
    QTest::newRow("35 and 0") << 35 << 0;
    QTest::newRow("31 and 1 carry through every order") << 31 << 1;
    QTest::newRow("27 and 7") << 27 << 7;
    QTest::newRow("17 and 17") << 17 << 17;
    QTest::newRow("1 and 1") << 1 << 1;
    QTest::newRow("10 and 5, no order twice") << 10 << 5;
}

void TestQuestion::linksQuestionCountsTheLinksMade()
{
    QFETCH(int, first);
    QFETCH(int, second);

    // Stands before the two heaps, so that the keys drawn while they are built come from it, and
    // is destroyed after them.
    SpreadKeys keys;
    THeap target(static_cast<std::uint16_t>(first));
    THeap source(static_cast<std::uint16_t>(second));
    TCommandTally tally;
    // The tally follows the union through events alone: the target's count and degrees first, then
    // the second heap, then the merge. The count and degrees are read before MergeInto changes
    // them.
    tally.Begin(TCommandKind::Union, target.Count, target.Degrees());
    tally.Apply(TSecondHeapEvent{first, second, THeapRecord::Of(source)});
    target.OnEvent = [&](const TStepEvent &event) {
        // Only the merge is passed on, so the state the question is made from knows nothing of the
        // links that follow.
        if (std::holds_alternative<TMergedEvent>(event))
            tally.Apply(event);
    };
    source.MergeInto(target);
    // Made between merge and consolidation, when the number of links can be worked out but none
    // has been made. The counter is set up only after this and then counts what the heap really
    // does.
    const TQuestion question = TQuestion::Links(tally.State());
    int links = 0;
    target.OnLink = [&] { ++links; };
    target.Consolidate();

    QCOMPARE(question.Kind(), TQuestionKind::Links);
    QVERIFY(!question.AboutRoots());
    QCOMPARE(question.Choices(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6}));
    // RightChoice is an index, so it is looked up in Choices before it is compared with the number
    // counted.
    QCOMPARE(question.Choices()[question.RightChoice()], links);
    // Goes through all seven answers, so that exactly one of them is judged right, not merely the
    // true one.
    for (std::size_t answer = 0; answer < question.Choices().size(); ++answer)
        QCOMPARE(question.Judge(answer).Right, int(answer) == links);
}

void TestQuestion::linksQuestionWording_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("verdict");

    // The commands travel through the table as plain ints and are cast back in the test.
    const int unite = int(TCommandKind::Union);
    const int add = int(TCommandKind::Add);
    // 11 + 101, from the lowest order: 1 + 1 carries, 1 + 0 + 1 carries, 0 + 1 + 1 carries, which
    // makes the 3 links of the verdict.
    QTest::newRow("3 links, right") << unite << 3 << 5 << 3 << "How many links will this union make?"
                                    << "Right: 3 links, as 11 + 101 in binary has 3 carries, and every carry is one link.";
    QTest::newRow("3 links, 2 answered") << unite << 3 << 5 << 2 << "How many links will this union make?"
                                         << "Wrong: it makes 3 links, as 11 + 101 in binary has 3 carries, and every "
                                            "carry is one link.";
    // 1010 and 101 have no 1 in the same order, so nothing carries, and the wording changes to "no
    // link" and "no carry".
    QTest::newRow("no link, right") << unite << 10 << 5 << 0 << "How many links will this union make?"
                                    << "Right: no link, as 1010 + 101 in binary has no carry.";
    // A single link needs the singular in both places, and for an added element the question
    // speaks of the element instead of a union.
    QTest::newRow("adding one element, 1 link, 0 answered")
        << add << 1 << 1 << 0 << "How many links will adding this element make?"
        << "Wrong: it makes 1 link, as 1 + 1 in binary has 1 carry, and every carry is one link.";
}

void TestQuestion::linksQuestionWording()
{
    QFETCH(int, command);
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(QString, verdict);

    // Filled in by hand, without a heap, because the wording depends only on these numbers.
    // Carries must agree with First and Second, as the verdict shows all three together.
    TBinaryState state;
    state.Command = TCommandKind(command);
    state.Adding = true;
    state.First = first;
    state.Second = second;
    state.Carries = BinaryCarries(first, second);
    const TQuestion question = TQuestion::Links(state);
    QCOMPARE(question.Text(), text);
    QVERIFY(question.Prompt().startsWith(text));
    QCOMPARE(question.Judge(std::size_t(answer)).Text, verdict);
}

void TestQuestion::digitKeys_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("index");

    const int parent = int(TQuestionKind::Parent);
    const int removed = int(TQuestionKind::Removed);
    const int links = int(TQuestionKind::Links);
    // An index of -1 stands for a digit that picks nothing. Roots are counted from 1, so digit 1
    // gives index 0 and digit 0 gives none; links are counted from 0, so there the digit is the
    // index itself.
    QTest::newRow("parent: 1 is the left root") << parent << 1 << 0;
    QTest::newRow("parent: 2 is the right root") << parent << 2 << 1;
    QTest::newRow("parent: 0 picks nothing") << parent << 0 << -1;
    QTest::newRow("parent: 3 picks nothing") << parent << 3 << -1;
    QTest::newRow("removed: 1 is the first of 3 roots") << removed << 1 << 0;
    QTest::newRow("removed: 3 is the last of 3 roots") << removed << 3 << 2;
    QTest::newRow("removed: 4 picks nothing") << removed << 4 << -1;
    QTest::newRow("removed: 0 picks nothing") << removed << 0 << -1;
    QTest::newRow("links: 0 is no link") << links << 0 << 0;
    QTest::newRow("links: 6 is six links") << links << 6 << 6;
    QTest::newRow("links: 7 picks nothing") << links << 7 << -1;
    QTest::newRow("links: 9 picks nothing") << links << 9 << -1;
}

void TestQuestion::digitKeys()
{
    QFETCH(int, kind);
    QFETCH(int, digit);
    QFETCH(int, index);

    // Positions 2 and 3 differ from the indexes 0 and 1 on purpose of the check: digit 1 must give
    // index 0, not the position 2.
    TLinkedEvent link;
    link.EarlierPosition = 2;
    link.LaterPosition = 3;
    link.EarlierKey = 20;
    link.LaterKey = 10;
    link.ParentKey = 10;
    TExtractPlannedEvent planned{{5, 3, 9}, 1};
    TBinaryState state;
    state.First = 3;
    state.Second = 5;
    state.Carries = 3;
    const TQuestion question = kind == int(TQuestionKind::Parent)    ? TQuestion::Parent(link)
                               : kind == int(TQuestionKind::Removed) ? TQuestion::Removed(planned)
                                                                     : TQuestion::Links(state);
    const std::optional<std::size_t> picked = question.ChoiceOfDigit(digit);
    // Checks first that a choice is made exactly when the row expects one; the index is compared
    // only if there is one to read.
    QCOMPARE(picked.has_value(), index >= 0);
    if (picked)
        QCOMPARE(*picked, std::size_t(index));
}

void TestQuestion::promptsNameTheCandidates()
{
    TLinkedEvent link;
    link.EarlierPosition = 0;
    link.LaterPosition = 1;
    link.EarlierKey = 42;
    link.LaterKey = 8;
    link.ParentKey = 8;
    const TQuestion parent = TQuestion::Parent(link);
    QCOMPARE(parent.Text(), QStringLiteral("Which root becomes the parent?"));
    QCOMPARE(parent.Prompt(), QStringLiteral("Which root becomes the parent? Press 1 for 42 (left) or 2 for 8 (right), "
                                             "or Tab to a marked root and Enter; or click it."));
    QCOMPARE(parent.Reminder(), QStringLiteral("The candidates are the two marked roots, 42 (left) and 8 (right). "
                                               "Which root becomes the parent?"));
    // The positions are those of the list shown, not 0 and 1.
    link.EarlierPosition = 3;
    link.LaterPosition = 4;
    QCOMPARE(TQuestion::Parent(link).Choices(), (std::vector<std::int32_t>{3, 4}));

    const TQuestion removed = TQuestion::Removed(TExtractPlannedEvent{{30, 25, 9}, 2});
    QCOMPARE(removed.Text(), QStringLiteral("Which root will be removed?"));
    QCOMPARE(removed.Prompt(),
             QStringLiteral("Which root will be removed? Press 1 to 3 for the marked roots from the left, or Tab to one "
                            "and Enter; or click it."));
    QCOMPARE(removed.Reminder(),
             QStringLiteral("The candidates are the marked roots, 30, 25 and 9. Which root will be removed?"));

    TBinaryState state;
    state.Carries = 2;
    const TQuestion links = TQuestion::Links(state);
    QCOMPARE(links.Reminder(), QStringLiteral("The candidates are the numbers 0 to 6 below the picture. "
                                              "How many links will this union make?"));
    QCOMPARE(links.ChoiceName(0), QStringLiteral("no link"));
    QCOMPARE(links.ChoiceName(1), QStringLiteral("1 link"));
    QCOMPARE(links.ChoiceName(5), QStringLiteral("5 links"));
}

void TestQuestion::candidatesHaveNamesOfTheirOwn_data()
{
    QTest::addColumn<QString>("kind");
    // The root keys in the list's order for a question about roots, the
    // carries for the links question.
    QTest::addColumn<QList<int>>("given");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("a link: 42 on the left, 8 on the right")
        << "parent" << QList<int>{42, 8} << QStringList{"root 42, left", "root 8, right"};
    QTest::newRow("a link of equal keys") << "parent" << QList<int>{7, 7} << QStringList{"root 7, left", "root 7, right"};
    QTest::newRow("the worked extraction")
        << "removed" << QList<int>{30, 25, 9}
        << QStringList{"root 30, tree 1 of 3", "root 25, tree 2 of 3", "root 9, tree 3 of 3"};
    // All keys are equal here, so only the tree's place in the list keeps the four names apart.
    QTest::newRow("four roots that all hold 4")
        << "removed" << QList<int>{4, 4, 4, 4}
        << QStringList{"root 4, tree 1 of 4", "root 4, tree 2 of 4", "root 4, tree 3 of 4", "root 4, tree 4 of 4"};
    QTest::newRow("links, 2 carries: the numbers 0 to 6")
        << "links" << QList<int>{2}
        << QStringList{"0 links", "1 link", "2 links", "3 links", "4 links", "5 links", "6 links"};
    // The numbers reach at least 6 and go further when there are more carries, so that the right
    // answer is among the choices: 2 carries give 0 to 6, 8 carries give 0 to 8.
    QTest::newRow("links, 8 carries: the numbers go on to 8")
        << "links" << QList<int>{8}
        << QStringList{"0 links", "1 link", "2 links", "3 links", "4 links", "5 links", "6 links", "7 links", "8 links"};
}

void TestQuestion::candidatesHaveNamesOfTheirOwn()
{
    QFETCH(QString, kind);
    QFETCH(QList<int>, given);
    QFETCH(QStringList, names);

    std::optional<TQuestion> question;
    if (kind == u"parent") {
        TLinkedEvent link;
        // Positions of the list shown, which the names do not count from.
        link.EarlierPosition = 2;
        link.LaterPosition = 3;
        link.EarlierKey = given[0];
        link.LaterKey = given[1];
        link.ParentKey = std::min(given[0], given[1]);
        // Set by hand, as no heap plans this link; the keys 7 and 7 make it true, 42 and 8 false.
        link.EqualKeys = given[0] == given[1];
        question = TQuestion::Parent(link);
    } else if (kind == u"removed") {
        // MinPosition is left at its default, since a candidate's name does not depend on which
        // root is the right answer.
        TExtractPlannedEvent planned;
        planned.RootKeys.assign(given.begin(), given.end());
        question = TQuestion::Removed(planned);
    } else {
        TBinaryState state;
        state.Carries = given[0];
        question = TQuestion::Links(state);
    }
    QStringList named;
    for (std::size_t i = 0; i < question->Choices().size(); ++i)
        named.append(question->CandidateName(i));
    QCOMPARE(named, names);
}

void TestQuestion::score()
{
    // Nothing asked yet must already read as a full sentence. A wrong answer then raises only the
    // number asked: right, wrong, right gives 2 of 3.
    TScore score;
    QCOMPARE(score.Text(), QStringLiteral("0 of 0 right"));
    score.Add(true);
    QCOMPARE(score.Text(), QStringLiteral("1 of 1 right"));
    score.Add(false);
    score.Add(true);
    QCOMPARE(score.Text(), QStringLiteral("2 of 3 right"));
    QCOMPARE(score.Right(), 2);
    QCOMPARE(score.Asked(), 3);
}

void TestQuestion::ownQuestionJudgedByTheTeachersStar_data()
{
    QTest::addColumn<QString>("because");
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("right");
    const QString reason = QStringLiteral("the smallest key is always a root");
    QTest::newRow("right, with a reason") << reason << 1 << "Right, because the smallest key is always a root." << true;
    QTest::newRow("wrong, with a reason") << reason << 2
                                          << "Wrong: the answer is 1, because the smallest key is always a root."
                                          << false;
    QTest::newRow("right, without a reason") << QString() << 1 << "Right." << true;
    QTest::newRow("wrong, without a reason") << QString() << 0 << "Wrong: the answer is 1." << false;
    QTest::newRow("a reason with an end of its own") << QStringLiteral("it is a root!") << 0
                                                    << "Wrong: the answer is 1, because it is a root!" << false;
}

// The teacher's star says which choice is right; the verdict names it and
// gives the teacher's reason, and a shown answer says the same.
void TestQuestion::ownQuestionJudgedByTheTeachersStar()
{
    QFETCH(QString, because);
    QFETCH(int, pick);
    QFETCH(QString, verdict);
    QFETCH(bool, right);
    const TQuestion question = TQuestion::Own(QStringLiteral("Which key is the minimum?"),
                                              {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")}, 1, because);
    QCOMPARE(question.Kind(), TQuestionKind::Own);
    QCOMPARE(question.RightChoice(), std::size_t(1));
    const TVerdict judged = question.Judge(std::size_t(pick));
    QCOMPARE(judged.Right, right);
    QCOMPARE(judged.Text, verdict);
    QVERIFY(question.Shown().startsWith(QStringLiteral("Shown: the answer is 1")));
    if (!right)
        QCOMPARE(question.Shown(), QStringLiteral("Shown: ") + verdict.mid(QStringLiteral("Wrong: ").size()));
}

// Boxes picked by the digits 1 to n, as the teacher counts the choices;
// each box named by its digit and its words.
void TestQuestion::ownQuestionKeysAndNames()
{
    const TQuestion question = TQuestion::Own(QStringLiteral("Which way can a decreased key move?"),
                                              {QStringLiteral("down"), QStringLiteral("up")}, 1, QString());
    QVERIFY(!question.AboutRoots());
    QCOMPARE(question.Choices(), (std::vector<std::int32_t>{1, 2}));
    QCOMPARE(question.ChoiceOfDigit(0), std::optional<std::size_t>());
    QCOMPARE(question.ChoiceOfDigit(1), std::optional<std::size_t>(0));
    QCOMPARE(question.ChoiceOfDigit(2), std::optional<std::size_t>(1));
    QCOMPARE(question.ChoiceOfDigit(3), std::optional<std::size_t>());
    QCOMPARE(question.Text(), QStringLiteral("Which way can a decreased key move?"));
    QCOMPARE(question.Prompt(), QStringLiteral("Which way can a decreased key move? Press 1 to 2 for the choices "
                                               "below the picture, or Tab to one and Enter; or click it."));
    QCOMPARE(question.Reminder(),
             QStringLiteral("The choices are numbered 1 to 2 below the picture. Which way can a decreased key move?"));
    QCOMPARE(question.CandidateName(1), QStringLiteral("2, up"));
    QCOMPARE(question.ChoiceName(0), QStringLiteral("down, choice 1 of 2"));
    // A question without its own mark gets a full stop before the keys.
    const TQuestion told = TQuestion::Own(QStringLiteral("Say which"), {QStringLiteral("a"), QStringLiteral("b")}, 0, {});
    QVERIFY(told.Prompt().startsWith(QStringLiteral("Say which. Press 1 to 2")));
}

void TestQuestion::rootCircles_data()
{
    QTest::addColumn<QList<QList<int>>>("trees");
    QTest::addColumn<QList<int>>("xs");

    // Each root stands in the last column of its tree: 15 + 38 * column.
    QTest::newRow("worked union merged: orders 0 0 1 2")
        << QList<QList<int>>{{42}, {8}, {17, 58}, {12, 20, 30, 40}} << QList<int>{15, 53, 91, 167};
    QTest::newRow("worked union before its last link: orders 2 2")
        << QList<QList<int>>{{8, 42, 17, 58}, {12, 20, 30, 40}} << QList<int>{53, 129};
    // The parentheses make a list of 32 equal keys, a tree of order 5. It is 16 columns wide and
    // fills columns 2 to 17, so its root is at 15 + 38 * 17 = 661.
    QTest::newRow("35 elements: orders 0 1 5")
        << QList<QList<int>>{{1}, {2, 3}, QList<int>(32, 5)} << QList<int>{15, 53, 661};
    QTest::newRow("one tree of order 3") << QList<QList<int>>{QList<int>(8, 9)} << QList<int>{129};
    QTest::newRow("empty") << QList<QList<int>>{} << QList<int>{};
}

void TestQuestion::rootCircles()
{
    QFETCH(QList<QList<int>>, trees);
    QFETCH(QList<int>, xs);

    auto heap = HeapOfKeys(trees);
    // The circles are worked out from the degrees alone, so the drawn picture below serves as an
    // independent check of them.
    const std::vector<QRect> circles = RootCircles(heap->Degrees());
    QCOMPARE(Xs(circles), xs);
    // The pixels read below must be drawn first. For the empty heap there are no circles and the
    // loop does nothing.
    heap->Render();
    for (const QRect &circle : circles) {
        QCOMPARE(circle.size(), QSize(30, 30));
        QCOMPARE(circle.y(), 15);
        // In the heap's own picture, which the area shows at (15, 15): the
        // circle's inside is silver and its rim black at the left.
        const int x = circle.x() - NodeRadius;
        // The column x + 15 runs through the middle of the circle and row 7 lies above its centre;
        // x at the centre row 15 is the leftmost point of the rim.
        QCOMPARE(heap->Picture.Pixel(x + 15, 7), clSilver);
        QCOMPARE(heap->Picture.Pixel(x, 15), clBlack);
    }
}

QTEST_MAIN(TestQuestion)
#include "TestQuestion.moc"
