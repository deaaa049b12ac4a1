// The narration of every step, made from the steps' events alone: the
// worked union and the worked extraction pause by pause, and the edge
// situations of each command. The steps run through the heap itself, with
// the events collected the way the main window collects them, and through
// the lesson that records them.

#include "HeapFixture.h"
#include "Settings.h"
#include "TAreaRecord.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TNarration.h"

#include <QtTest>

#include <memory>
#include <optional>
#include <vector>

using namespace HeapFixture;

namespace {

// Runs commands on one heap as the main window does and records each step
// in a lesson: heap events are held until their picture would be shown.
class Stepper {
public:
    // The parameter hides the member of the same name, so once it has been moved from, the body
    // must say this->heap; the bare name would be the emptied pointer. Creating the heap counts as
    // command 1, so the first Unite or Extract after it is command 2.
    explicit Stepper(std::unique_ptr<THeap> heap, TCommandKind how = TCommandKind::Create)
    {
        lesson.BeginCommand(how, nullptr);
        Adopt(std::move(heap));
        Shown(TCreatedEvent{this->heap->Count, this->heap->Degrees()});
    }

    // A requested count below zero means that the second heap has as many elements as were asked
    // for. A caller passes a count to tell what was asked from what fits: asked 10, given a heap
    // of 3, the step is narrated as a cut.
    void Unite(std::unique_ptr<THeap> second, TCommandKind how = TCommandKind::Union, std::int32_t requested = -1)
    {
        lesson.BeginCommand(how, heap.get());
        const std::int32_t first = heap->Count;
        // This step is recorded before MergeInto runs, while both heaps still stand apart, so its
        // picture can show them side by side. The second heap is handed over as a record, because
        // its trees are about to join the first.
        Shown(TSecondHeapEvent{first, requested < 0 ? second->Count : requested, THeapRecord::Of(*second)});
        second->MergeInto(*heap);
        // The merge has left its event in pending_, and it must be recorded now: the first link in
        // Consolidate would overwrite it, and the heap would no longer be the merged, unlinked
        // list that the event describes.
        ShowPending();
        // Links are recorded from inside this call, through OnLink. The end is no heap event, so
        // the next line makes it by hand from the count and orders that are left.
        heap->Consolidate();
        Shown(TFinishedEvent{heap->Count, heap->Degrees()});
    }

    // Follows the same pattern as Unite: the removal is recorded before consolidation starts, then
    // the links as they happen, then the end. It expects ExtractMin to report an event, so the
    // empty heap's message is tested without it.
    void Extract()
    {
        lesson.BeginCommand(TCommandKind::Extract, heap.get());
        heap->ExtractMin();
        ShowPending();
        heap->Consolidate();
        Shown(TFinishedEvent{heap->Count, heap->Degrees()});
    }

    // Gathers one command's sentences in the order they were recorded. A command number with no
    // steps gives an empty list, which the callers' size checks turn into a failure.
    QStringList Narration(std::int64_t command) const
    {
        QStringList lines;
        for (const TLessonStep &step : lesson.Steps()) {
            if (step.CommandNumber == command)
                lines.append(step.Narration);
        }
        return lines;
    }

    std::unique_ptr<THeap> heap;
    TLesson lesson;

private:
    void Adopt(std::unique_ptr<THeap> newHeap)
    {
        heap = std::move(newHeap);
        // Both callbacks hold this, so a Stepper has to stay at the address where it was built. An
        // event is only stored here, not recorded, because a lesson step also takes the heap's
        // state, which has to be the one that is shown with the event.
        heap->OnEvent = [this](const TStepEvent &event) { pending_ = event; };
        // OnLink comes after the event of its link, when the trees are already joined. In the
        // worked union the step of the first link therefore holds no tree of order 0 and two of
        // order 1.
        heap->OnLink = [this] { ShowPending(); };
    }
    void ShowPending()
    {
        // A missing event fails the running test, but the macro returns from this helper alone, so
        // the calling command still goes on. The reset below keeps an old event from being
        // recorded twice and passing for a new one.
        QVERIFY(pending_.has_value());
        Shown(*pending_);
        pending_.reset();
    }
    void Shown(const TStepEvent &event) { lesson.Record(event, *heap); }

    std::optional<TStepEvent> pending_;
};

// The worked union's two heaps: [0/42, 1/17 over 58] and [0/8, 2/12].
std::unique_ptr<THeap> WorkedTarget()
{
    // Each inner list is one tree in preorder, root first and the smallest child first, and its
    // length gives the order: 1 key is order 0, 2 keys order 1, 4 keys order 2. Here 1 + 2 = 3
    // elements, 11 in binary.
    return HeapOfKeys({{42}, {17, 58}});
}

std::unique_ptr<THeap> WorkedSource()
{
    // Holds 1 + 4 = 5 elements, 101 in binary. In the second tree 12 is the root, 30 its child of
    // order 0, and 20 over 40 its child of order 1.
    return HeapOfKeys({{8}, {12, 30, 20, 40}});
}

} // namespace

// Qt Test runs the private slots as tests, in the order of declaration. A slot ending in _data is
// no test itself: it fills the table for the slot of the same name, which then runs once for each
// row.
class TestNarration : public QObject {
    Q_OBJECT

private slots:
    void workedUnion();
    void workedExtraction();
    void situations_data();
    void situations();
    void binaryStateCountsCarriesAsLinks();
    void recordedAreaIsTheHeapShown();
    void oldestStepsAreLetGo();
};

void TestNarration::workedUnion()
{
    Stepper stepper(WorkedTarget());
    stepper.Unite(WorkedSource());
    // The merged roots are 42, 8, 17 and 12. Key 8 wins at each order and its tree grows from
    // order 0 to 3, so each link causes the next, just as 11 + 101 carries out of bits 0, 1 and 2.
    const QStringList expected{
        "The second heap of 5 elements (101 in binary: orders 0 and 2) stands to the right of the first.",
        "Merged the two root lists by order (0, 0, 1, 2). Order 0 now occurs twice: 11 + 101 needs 3 links.",
        "Linked the two trees of order 0: 8 is smaller than 42, so 42's tree goes under 8 (a tree of order 1).",
        "Linked the two trees of order 1: 8 is smaller than 17, so 17's tree goes under 8 (a tree of order 2).",
        "Linked the two trees of order 2: 8 is smaller than 12, so 12's tree goes under 8 (a tree of order 3).",
        "Done: 8 elements, 1000 in binary: order 3; 3 links, one for each carry of 11 + 101.",
    };
    const QStringList narration = stepper.Narration(2);
    // The sizes are compared first, as a mismatch leaves the function before the loop can read
    // past the end of the shorter list.
    QCOMPARE(narration.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(narration[i], expected[i]);
}

void TestNarration::workedExtraction()
{
    Stepper stepper(HeapOfKeys({{30}, {25, 50}, {9, 41, 15, 77}}));
    stepper.Extract();
    // Taking 9 out leaves 30 and 41 of order 0, and 25 and 15 of order 1. The first link makes a
    // third tree of order 1; linking the last two keeps the list sorted by order, with 30 at order
    // 1 before 15 at order 2. Finding the minimum of three roots takes 2 comparisons and the links
    // take 2 more, which gives the 4.
    const QStringList expected{
        "Removed the smallest root, 9; its children, trees of orders 1 and 0, join the root list.",
        "Linked the two trees of order 0: 30 is smaller than 41, so 41's tree goes under 30 (a tree of order 1).",
        "Three trees of order 1 in a row: the first stays, and the last two are linked: 15 is smaller than 25, "
        "so 25's tree goes under 15 (a tree of order 2).",
        "Done: 6 elements, 110 in binary: orders 1 and 2; 2 links and 4 key comparisons to find the minimum and link.",
    };
    const QStringList narration = stepper.Narration(2);
    QCOMPARE(narration.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(narration[i], expected[i]);
}

// The first column is a code word that picks a branch in situations(), and both places must spell
// it the same way. A word without a branch leaves the sentence empty, and its row fails.
void TestNarration::situations_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("expected");

    QTest::newRow("before the first heap") << "hint"
        << "Choose a count from 0 to 35 and press \"Create heap\" to start; F1 opens the help.";
    QTest::newRow("Create heap of 10") << "create 10"
        << "Created a heap of 10 elements: 10 is 1010 in binary, one tree for each 1: orders 1 and 3.";
    QTest::newRow("Create heap of 35") << "create 35"
        << "Created a heap of 35 elements: 35 is 100011 in binary, one tree for each 1: orders 0, 1 and 5.";
    // One element checks the singular forms: "1 element" and "order 0", not "elements" and
    // "orders".
    QTest::newRow("Create heap of 1") << "create 1"
        << "Created a heap of 1 element: 1 is 1 in binary, one tree for each 1: order 0.";
    QTest::newRow("Create heap of 0") << "create 0"
        << "Created a heap of 0 elements: it is empty, with no trees. Unify or add elements to fill it.";
    QTest::newRow("Create heap from keys") << "from keys"
        << "Built a heap from your keys by adding them one by one: 3 is 11 in binary, one tree for each 1: orders 0 and 1.";
    QTest::newRow("Add element") << "add"
        << "Adding key 7: a heap of one element, a tree of order 0, stands to the right.";
    // Differs from the row of an empty union by the requested count alone: 1 was asked for and
    // nothing fits, which must be told as a full heap.
    QTest::newRow("Add on a full heap") << "add to full"
        << "The heap is full (35 elements), so nothing is added: the second heap is empty.";
    // The first heap has 32 elements, so 35 - 32 = 3 places are free for the 10 asked for.
    QTest::newRow("Unify cut to fit") << "unify cut"
        << "Only 3 of the 10 elements fit, as a heap holds at most 35: the second heap of 3 elements "
           "(11 in binary: orders 0 and 1) stands to the right of the first.";
    QTest::newRow("Unify with an empty heap") << "unify 0"
        << "The second heap is empty, so the union changes nothing.";
    QTest::newRow("merge with nothing to link") << "merge no link"
        << "Merged the two root lists by order (0, 1). No order occurs twice, so no link is needed.";
    // Here 3 + 3 = 6: bit 0 carries into bit 1, and bit 1 carries again, hence 2 links, one for
    // each doubled order. In the worked union one doubled order needs 3, so the number of links
    // cannot be read from the doubled orders.
    QTest::newRow("merge with two orders doubled") << "merge two doubled"
        << "Merged the two root lists by order (0, 0, 1, 1). Orders 0 and 1 now occur twice: 11 + 11 needs 2 links.";
    QTest::newRow("union without a link ends without counting carries") << "union no link"
        << "Done: 3 elements, 11 in binary: orders 0 and 1; no links, as 10 + 1 has no carries.";
    QTest::newRow("union with an empty heap ends without counting carries") << "unify 0 done"
        << "Done: 2 elements, 10 in binary: order 1; no links, as 10 + 0 has no carries.";
    // With equal keys the sentence cannot say that one key is smaller, so it has to give the rule
    // that decides which root stays on top.
    QTest::newRow("equal root keys") << "equal keys"
        << "Linked the two trees of order 0: both roots are 12, and on equal keys the later tree's root stays on top "
           "(a tree of order 1).";
    QTest::newRow("Extract a lone root") << "extract leaf"
        << "Removed the smallest root, 5: it was a tree of order 0, so no children return.";
    QTest::newRow("Extract the root of an order-1 tree") << "extract order 1"
        << "Removed the smallest root, 5; its child, a tree of order 0, joins the root list.";
    QTest::newRow("Extract on an empty heap") << "extract empty"
        << "The heap is empty: there is no minimum to extract, so nothing changes.";
}

void TestNarration::situations()
{
    QFETCH(QString, situation);
    QFETCH(QString, expected);

    QString said;
    // The constructor of Stepper records a step, so there is a last step to read.
    const auto newest = [](const Stepper &stepper, std::int32_t fromEnd = 0) {
        const auto &steps = stepper.lesson.Steps();
        return steps[steps.size() - 1 - std::size_t(fromEnd)].Narration;
    };
    if (situation == u"hint") {
        said = TNarration::StartHint();
    } else if (situation.startsWith(u"create ")) {
        // The count starts after the 7 characters of "create ".
        const int n = situation.mid(7).toInt();
        std::vector<Tree> trees;
        // Makes one tree for each 1 bit, lowest order first. For 10, which is 1010, bits 1 and 3
        // give trees of orders 1 and 3, and the loop ends at order 4, where the shifted number is
        // 0. For 0 it makes no tree at all.
        for (int order = 0; (n >> order) != 0; ++order) {
            if ((n >> order) & 1)
                trees.push_back(Ascending(order, 1));
        }
        Stepper created(HeapOf(std::move(trees)));
        said = newest(created);
    } else if (situation == u"from keys") {
        // The keys are added before the Stepper sets its callbacks, so building the heap leaves no
        // steps of its own and the creation is the one step of the lesson.
        Stepper stepper(THeap::FromKeys({4, 2, 9}), TCommandKind::CreateFromKeys);
        said = newest(stepper);
    } else if (situation == u"add") {
        Stepper stepper(HeapOfKeys({{1}}));
        stepper.Unite(HeapOfKeys({{7}}), TCommandKind::Add);
        // Step 0 is the creation from the constructor. After it a union has the second heap at 1,
        // the merge at 2 and its first link, if there is one, at 3; an extraction has the removal
        // at 1. The fixed indices in these branches rest on that order.
        said = stepper.lesson.Steps()[1].Narration;
    } else if (situation == u"add to full") {
        Stepper stepper(HeapOfOrders({0, 1, 5}, 0));
        // The first heap holds 1 + 2 + 32 = 35 elements. The second must be empty, as the real
        // command could add nothing, while the 1 still says what was asked for.
        stepper.Unite(HeapOfKeys({}), TCommandKind::Add, 1);
        said = stepper.lesson.Steps()[1].Narration;
    } else if (situation == u"unify cut") {
        Stepper stepper(HeapOfOrders({5}, 0));
        stepper.Unite(HeapOfOrders({0, 1}, 50), TCommandKind::Union, 10);
        said = stepper.lesson.Steps()[1].Narration;
    } else if (situation == u"unify 0") {
        Stepper stepper(HeapOfOrders({1}, 0));
        stepper.Unite(HeapOfKeys({}));
        said = stepper.lesson.Steps()[1].Narration;
    } else if (situation == u"merge no link") {
        Stepper stepper(HeapOfOrders({1}, 0));
        stepper.Unite(HeapOfKeys({{60}}));
        said = stepper.lesson.Steps()[2].Narration;
    } else if (situation == u"merge two doubled") {
        Stepper stepper(HeapOfKeys({{1}, {2, 3}}));
        stepper.Unite(HeapOfKeys({{4}, {5, 6}}));
        said = stepper.lesson.Steps()[2].Narration;
    } else if (situation == u"union no link") {
        Stepper stepper(HeapOfOrders({1}, 0));
        stepper.Unite(HeapOfKeys({{60}}));
        said = newest(stepper);
    } else if (situation == u"unify 0 done") {
        Stepper stepper(HeapOfOrders({1}, 0));
        stepper.Unite(HeapOfKeys({}));
        said = newest(stepper);
    } else if (situation == u"equal keys") {
        Stepper stepper(HeapOfKeys({{12}}));
        stepper.Unite(HeapOfKeys({{12}}));
        said = stepper.lesson.Steps()[3].Narration;
    } else if (situation == u"extract leaf") {
        Stepper stepper(HeapOfKeys({{5}}));
        stepper.Extract();
        said = stepper.lesson.Steps()[1].Narration;
    } else if (situation == u"extract order 1") {
        Stepper stepper(HeapOfKeys({{5, 6}}));
        stepper.Extract();
        said = stepper.lesson.Steps()[1].Narration;
    } else if (situation == u"extract empty") {
        // Calls the narrator directly with a default binary state. Going through Stepper would add
        // a consolidation and an end step after the message.
        said = TNarration::Narrate(TCommandKind::Extract, TNothingToExtractEvent{}, TBinaryState{});
    }
    QCOMPARE(said, expected);
}

void TestNarration::binaryStateCountsCarriesAsLinks()
{
    // 11 + 101: three carries, three links, one comparison each.
    Stepper stepper(WorkedTarget());
    stepper.Unite(WorkedSource());
    const auto &steps = stepper.lesson.Steps();
    QCOMPARE(steps.size(), std::size_t(7));
    // At the merge the carries are already known from the two counts, 3 and 5, while no link has
    // been made yet; the links have to catch up with the carries by the last step.
    const TBinaryState &merged = steps[2].Binary;
    QVERIFY(merged.Adding);
    QCOMPARE(merged.First, 3);
    QCOMPARE(merged.Second, 5);
    QCOMPARE(merged.Carries, 3);
    QCOMPARE(merged.Links, 0);
    // The entries are counts of trees by order, 0 to 5; order 5 is the largest that fits into 35
    // elements. Each link takes two trees of one order and adds one of the next: 2, 1, 1 becomes
    // 0, 2, 1, then 0, 0, 2, and at last a single tree of order 3.
    QCOMPARE(merged.TreesOfOrder, (std::vector<std::int32_t>{2, 1, 1, 0, 0, 0}));
    QCOMPARE(steps[3].Binary.TreesOfOrder, (std::vector<std::int32_t>{0, 2, 1, 0, 0, 0}));
    QCOMPARE(steps[4].Binary.TreesOfOrder, (std::vector<std::int32_t>{0, 0, 2, 0, 0, 0}));
    const TBinaryState &done = steps[6].Binary;
    QCOMPARE(done.Links, 3);
    QCOMPARE(done.Comparisons, 3);
    QCOMPARE(done.LinkOrders, (std::vector<std::int32_t>{0, 1, 2}));
    QCOMPARE(done.Count, 8);
    QCOMPARE(done.TreesOfOrder, (std::vector<std::int32_t>{0, 0, 0, 1, 0, 0}));
}

void TestNarration::recordedAreaIsTheHeapShown()
{
    Stepper stepper(WorkedTarget());
    stepper.Unite(WorkedSource());
    const auto &steps = stepper.lesson.Steps();
    // The first pause of a union shows both heaps; later ones only the one.
    QVERIFY(steps[1].Area.Second.has_value());
    QCOMPARE(steps[1].Area.Second->RootKeys(), (std::vector<std::int32_t>{8, 12}));
    // The heap has been merged and linked since this step was recorded, so finding the old roots
    // here shows that a step keeps its own copy and not a view of the live heap.
    QCOMPARE(steps[1].Area.Heap.RootKeys(), (std::vector<std::int32_t>{42, 17}));
    QVERIFY(!steps[2].Area.Second.has_value());
    QCOMPARE(steps[2].Area.Heap.Orders(), (std::vector<std::int32_t>{0, 0, 1, 2}));
    QCOMPARE(steps[6].Area.Heap, THeapRecord::Of(*stepper.heap));
    // A record makes the same trees again: same keys in the same places.
    const std::unique_ptr<THeap> again = steps[6].Area.Heap.Rebuild();
    // The rebuilt heap is compared twice, through the fixture's own listing and through a new
    // record, so that a detail the record leaves out can still be noticed by the listing.
    QCOMPARE(RootList(*again), RootList(*stepper.heap));
    QCOMPARE(THeapRecord::Of(*again), steps[6].Area.Heap);
}

void TestNarration::oldestStepsAreLetGo()
{
    // Five commands of one step each go into a lesson that keeps 3, so the steps of commands 1 and
    // 2 are dropped. Command numbers go on counting: the oldest step kept belongs to command 3,
    // not to a renumbered 1.
    TLesson lesson(3);
    const auto heap = HeapOfKeys({{5}});
    for (int i = 0; i < 5; ++i) {
        lesson.BeginCommand(TCommandKind::Create, nullptr);
        lesson.Record(TCreatedEvent{1, {0}}, *heap);
    }
    QCOMPARE(lesson.Steps().size(), std::size_t(3));
    QCOMPARE(lesson.Dropped(), std::size_t(2));
    QCOMPARE(lesson.Steps().front().CommandNumber, std::int64_t(3));
    QCOMPARE(lesson.StepsOfCommand(5), 1);
}

QTEST_MAIN(TestNarration)
#include "TestNarration.moc"
