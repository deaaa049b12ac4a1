// The example lessons shipped in data/lessons/: each opens with comments
// saying what it shows, ticks Manual, reads without error and gives the
// heaps it promises; the replay records the worked union with the same
// narration as the heap itself gives it step by step.

#include "HeapFixture.h"
#include "RecordText.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "TNodePlace.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <variant>

using namespace HeapFixture;

namespace {

using TKind = TLessonCommand::TKind;

// The tests run from the source folder.
QString LessonPath(const char *name)
{
    return QStringLiteral("data/lessons/%1").arg(QLatin1String(name));
}

// The steps of one command of a lesson.
std::vector<const TLessonStep *> StepsOf(const TLesson &lesson, std::int64_t command)
{
    std::vector<const TLessonStep *> steps;
    for (const TLessonStep &step : lesson.Steps()) {
        if (step.CommandNumber == command)
            steps.push_back(&step);
    }
    return steps;
}

int Links(const std::vector<const TLessonStep *> &steps)
{
    int links = 0;
    for (const TLessonStep *step : steps)
        links += std::holds_alternative<TLinkedEvent>(step->Event) ? 1 : 0;
    return links;
}

} // namespace

class TestExampleLessons : public QObject {
    Q_OBJECT

private slots:
    void opensWithCommentsAndManual_data();
    void opensWithCommentsAndManual();
    void workedUnion();
    void workedExtraction();
    void binaryCounter();
    void decreaseAndDelete();
    void costOfAdds();
};

void TestExampleLessons::opensWithCommentsAndManual_data()
{
    QTest::addColumn<QString>("path");
    for (const char *name : {"worked-union.quorvel", "worked-extraction.quorvel", "binary-counter.quorvel",
                             "decrease-and-delete.quorvel", "cost-of-adds.quorvel"})
        QTest::newRow(name) << LessonPath(name);
}

void TestExampleLessons::opensWithCommentsAndManual()
{
    QFETCH(QString, path);
    const TLessonScript script = TLessonReader::Read(path);
    QVERIFY2(script.Ok(), qPrintable(script.Error ? script.Error->Message() : QString()));
    QVERIFY(!script.Commands.empty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 2);
    QVERIFY(lines[0].startsWith("# "));
    QVERIFY(lines[1].startsWith("# "));
    // Manual is ticked before the first heap command, so that a class
    // follows every step of it.
    const auto manual = std::find_if(script.Commands.begin(), script.Commands.end(),
                                     [](const TLessonCommand &c) { return c.Kind == TKind::Manual; });
    const auto heapCommand = std::find_if(script.Commands.begin(), script.Commands.end(),
                                          [](const TLessonCommand &c) { return c.Kind == TKind::Create; });
    QVERIFY(manual != script.Commands.end());
    QVERIFY(manual->On);
    QVERIFY(manual < heapCommand);
    QVERIFY(std::any_of(script.Commands.begin(), script.Commands.end(),
                        [](const TLessonCommand &c) { return c.Kind == TKind::Say; }));
}

void TestExampleLessons::workedUnion()
{
    const TLessonScript script = TLessonReader::Read(LessonPath("worked-union.quorvel"));
    QVERIFY(script.Ok());
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(script.Commands);
    QVERIFY(replay.Manual());

    const std::vector<const TLessonStep *> created = StepsOf(lesson, 1);
    QCOMPARE(created.size(), std::size_t(1));
    QCOMPARE(RecordText(created[0]->Area.Heap), RecordText(THeapRecord::Of(*HeapOfKeys({{42}, {17, 58}}))));
    const std::vector<const TLessonStep *> union_ = StepsOf(lesson, 2);
    QVERIFY(!union_.empty());
    QVERIFY(union_[0]->Area.Second.has_value());
    QCOMPARE(RecordText(*union_[0]->Area.Second),
             RecordText(THeapRecord::Of(*HeapOfKeys({{8}, {12, 20, 30, 40}}))));
    QCOMPARE(RootList(*replay.Heap()), QStringLiteral("3/8"));

    // The steps are those the window shows and the lesson records.
    const QStringList expected{
        "The second heap of 5 elements (101 in binary: orders 0 and 2) stands to the right of the first.",
        "Merged the two root lists by order (0, 0, 1, 2). Order 0 now occurs twice: 11 + 101 needs 3 links.",
        "Linked the two trees of order 0: 8 is smaller than 42, so 42's tree goes under 8 (a tree of order 1).",
        "Linked the two trees of order 1: 8 is smaller than 17, so 17's tree goes under 8 (a tree of order 2).",
        "Linked the two trees of order 2: 8 is smaller than 12, so 12's tree goes under 8 (a tree of order 3).",
        "Done: 8 elements, 1000 in binary: order 3; 3 links, one for each carry of 11 + 101.",
    };
    QStringList narration;
    for (const TLessonStep *step : union_)
        narration << step->Narration;
    QCOMPARE(narration, expected);
    // Each command keeps the sentence said before it, and the last one
    // waits for a command that never comes.
    QCOMPARE(created[0]->Said.size(), 1);
    QCOMPARE(union_[0]->Said.size(), 1);
    QCOMPARE(lesson.PendingSaid().size(), 1);
}

void TestExampleLessons::workedExtraction()
{
    const TLessonScript script = TLessonReader::Read(LessonPath("worked-extraction.quorvel"));
    QVERIFY(script.Ok());
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(script.Commands);
    QVERIFY(replay.Manual());
    const std::vector<const TLessonStep *> created = StepsOf(lesson, 1);
    QCOMPARE(created.size(), std::size_t(1));
    QCOMPARE(RecordText(created[0]->Area.Heap),
             RecordText(THeapRecord::Of(*HeapOfKeys({{30}, {25, 50}, {9, 41, 15, 77}}))));
    const std::vector<const TLessonStep *> extraction = StepsOf(lesson, 2);
    QVERIFY(!extraction.empty());
    QCOMPARE(extraction.front()->Command, TCommandKind::Extract);
    QCOMPARE(std::get<TExtractedEvent>(extraction.front()->Event).Key, 9);
    QCOMPARE(RootList(*replay.Heap()), QStringLiteral("1/30 2/15"));
    QCOMPARE(StepsOf(lesson, 3).size(), std::size_t(0));
}

// Sixteen additions to an empty heap count in binary: after each the heap
// has a tree for each set bit of its count, and each sentence said before an
// addition points out carries that the addition then makes as links.
void TestExampleLessons::binaryCounter()
{
    const TLessonScript script = TLessonReader::Read(LessonPath("binary-counter.quorvel"));
    QVERIFY(script.Ok());
    TLesson lesson;
    TLessonReplay replay(&lesson);
    int adds = 0;
    bool created = false;
    for (const TLessonCommand &command : script.Commands) {
        replay.Apply(command);
        if (command.Kind == TKind::Create) {
            QVERIFY(!created);
            created = true;
            QCOMPARE(replay.Heap()->Count, 0);
        }
        if (command.Kind != TKind::Add)
            continue;
        QVERIFY(created);
        ++adds;
        QCOMPARE(replay.Heap()->Count, adds);
        std::vector<std::int32_t> orders;
        for (int bit = 0; (adds >> bit) != 0; ++bit) {
            if ((adds >> bit) & 1)
                orders.push_back(bit);
        }
        QCOMPARE(replay.Heap()->Degrees(), orders);
    }
    QCOMPARE(adds, 16);
    QCOMPARE(RootList(*replay.Heap()).left(2), QStringLiteral("4/"));

    int told = 0;
    for (std::int64_t command = 2; command <= 17; ++command) {
        const std::vector<const TLessonStep *> steps = StepsOf(lesson, command);
        QVERIFY(!steps.empty());
        QCOMPARE(steps.front()->Command, TCommandKind::AddKey);
        // The carries of count + 1 are the trailing ones of count.
        const std::int32_t before = std::int32_t(command - 2);
        int carries = 0;
        while ((before >> carries) & 1)
            ++carries;
        QCOMPARE(Links(steps), carries);
        if (!steps.front()->Said.isEmpty()) {
            ++told;
            QVERIFY2(carries > 0, qPrintable(steps.front()->Said.join(u' ')));
        }
    }
    QVERIFY(told >= 3);
}

// The lecture on decrease key and delete: what its sentences and questions
// say of the places holds on the heap, and "delete 5 at 2" takes the other
// 5 than a line without "at" would.
void TestExampleLessons::decreaseAndDelete()
{
    const TLessonScript script = TLessonReader::Read(LessonPath("decrease-and-delete.quorvel"));
    QVERIFY2(script.Ok(), qPrintable(script.Error ? script.Error->Message() : QString()));
    TLesson lesson;
    TLessonReplay replay(&lesson);
    std::size_t next = 0;
    const auto runTo = [&](TKind kind) {
        while (next < script.Commands.size()) {
            const TLessonCommand &command = script.Commands[next++];
            if (command.Kind == kind)
                return command;
            replay.Apply(command);
        }
        return TLessonCommand{};
    };
    const TLessonCommand title = runTo(TKind::Title);
    QCOMPARE(title.Sentence, QStringLiteral("Heaps, lecture 3: decrease key and delete"));
    replay.Apply(title);
    // "The first 8, the higher one": the first place in picture order is
    // the 8 nearer the root.
    const TLessonCommand decrease = runTo(TKind::Decrease);
    const THeapRecord before = THeapRecord::Of(*replay.Heap());
    QCOMPARE(before.Orders(), (std::vector<std::int32_t>{3}));
    const std::vector<TNodePlace> eights = PicturePlacesOf(before, 8);
    QCOMPARE(eights.size(), std::size_t(2));
    QVERIFY(TTreeRecord::Depth(eights[0].Node) < TTreeRecord::Depth(eights[1].Node));
    replay.Apply(decrease);
    QCOMPARE(PicturePlacesOf(THeapRecord::Of(*replay.Heap()), 8).size(), std::size_t(1));
    // "Two 5s now: the line names the second one the picture shows."
    const TLessonCommand remove = [&] {
        for (TLessonCommand command = runTo(TKind::Delete);; command = runTo(TKind::Delete)) {
            if (command.Place == 2)
                return command;
            replay.Apply(command);
        }
    }();
    const THeapRecord fives = THeapRecord::Of(*replay.Heap());
    const std::vector<TNodePlace> places = PicturePlacesOf(fives, 5);
    QCOMPARE(places.size(), std::size_t(2));
    replay.Apply(remove);
    const auto set = std::find_if(lesson.Steps().rbegin(), lesson.Steps().rend(), [](const TLessonStep &step) {
        return std::holds_alternative<TKeySetEvent>(step.Event);
    });
    QCOMPARE(std::get<TKeySetEvent>(set->Event).Tree, places[1].Tree);
    QCOMPARE(std::get<TKeySetEvent>(set->Event).Node, places[1].Node);
    while (next < script.Commands.size())
        replay.Apply(script.Commands[next++]);
    // "One tree for each 1 of its count in binary."
    QCOMPARE(replay.Heap()->Count, 7);
    QCOMPARE(replay.Heap()->Degrees(), (std::vector<std::int32_t>{0, 1, 2}));
    QCOMPARE(replay.Title(), QStringLiteral("Heaps, lecture 3: decrease key and delete"));
    QCOMPARE(replay.Notes().size(), 2);
}

// The cost of a run of adds: the links each add makes are the carries its
// questions count, and the eight adds make 7 links, as its last sentence says.
void TestExampleLessons::costOfAdds()
{
    const TLessonScript script = TLessonReader::Read(LessonPath("cost-of-adds.quorvel"));
    QVERIFY2(script.Ok(), qPrintable(script.Error ? script.Error->Message() : QString()));
    TLesson lesson;
    TLessonReplay replay(&lesson);
    int links = 0;
    int adds = 0;
    std::optional<TLessonCommand> asked;
    for (const TLessonCommand &command : script.Commands) {
        const std::size_t from = lesson.Steps().size();
        replay.Apply(command);
        if (command.Kind == TKind::Ask)
            asked = command;
        if (command.Kind != TKind::Add)
            continue;
        ++adds;
        int made = 0;
        for (std::size_t i = from; i < lesson.Steps().size(); ++i)
            made += std::holds_alternative<TLinkedEvent>(lesson.Steps()[i].Event) ? 1 : 0;
        links += made;
        // The right choice of the question just before the add.
        if (asked) {
            QCOMPARE(asked->Choices[std::size_t(asked->Right)], QString::number(made));
            asked.reset();
        }
    }
    QCOMPARE(adds, 8);
    QCOMPARE(links, 7);
    QCOMPARE(replay.Tenths(), std::optional<std::int32_t>(10));
    QVERIFY(!replay.Predict());
}

QTEST_MAIN(TestExampleLessons)
#include "TestExampleLessons.moc"
