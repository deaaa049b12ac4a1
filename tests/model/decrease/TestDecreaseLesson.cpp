// Decrease key and Delete node in lesson files and in the cost view: the
// replay's steps, the first place of a key, the lines the writer makes and
// their replay, a node that no line can name, a lesson that starts with a
// decrease, and the cost of both commands on the eager and the lazy heap,
// worked out by hand and over random sessions.

#include "DecreaseFixture.h"
#include "KeyText.h"
#include "Settings.h"
#include "TCostLedger.h"
#include "TLazyHeap.h"
#include "TLessonLine.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "TLessonWriter.h"
#include "TNodePlace.h"
#include "TRandomSource.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <random>

using namespace DecreaseFixture;

namespace {

// Adding these keys one by one builds "0:[9] 3:[3 12 40 53 8 20 15 60]".
const QByteArray Example = "create 3 12 40 53 8 20 15 60 9\n";

TLessonScript Read(const QByteArray &text)
{
    const TLessonScript script = TLessonReader::Parse(text, QStringLiteral("test.quorvel"));
    if (!script.Ok())
        qWarning("%s", qPrintable(script.Error->Message()));
    return script;
}

// Each step of the lesson as "kind: keys".
QStringList Steps(const TLesson &lesson, std::size_t from = 0)
{
    QStringList steps;
    for (std::size_t i = from; i < lesson.Steps().size(); ++i) {
        const TLessonStep &step = lesson.Steps()[i];
        static const char *const Kinds[] = {"created", "second", "merged", "linked", "planned", "extracted",
                                            "done",    "nothing", "set",   "swap",   "stays"};
        steps << QStringLiteral("%1: %2").arg(QLatin1String(Kinds[step.Event.index()]), Keys(step.Area.Heap));
    }
    return steps;
}

std::vector<std::int32_t> SortedKeys(const THeap &heap)
{
    std::vector<std::int32_t> keys;
    for (const TTreeRecord &tree : THeapRecord::Of(heap).Trees)
        keys.insert(keys.end(), tree.Keys.begin(), tree.Keys.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

class TestDecreaseLesson : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void replaySteps_data();
    void replaySteps();
    void replayTakesTheFirstPlace();
    void replayChangesNothingItCannotDo();
    void writtenLinesReplayTheSameSteps();
    void aLaterNodeOfItsKeyIsSavedWithItsPlace();
    void aLessonThatStartsWithADecrease();

    void costWorkedOut();
    void lazyHeap();
    void costOfRandomSessions();
};

void TestDecreaseLesson::cleanup()
{
    TRandomSource::Inject({});
}

void TestDecreaseLesson::replaySteps_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("decrease") << QByteArray("decrease 53 to 5\n") << QStringList{
        "set: 0:[9] 3:[3 12 40 5 8 20 15 60]", "swap: 0:[9] 3:[3 12 5 40 8 20 15 60]",
        "stays: 0:[9] 3:[3 12 5 40 8 20 15 60]", "done: 0:[9] 3:[3 12 5 40 8 20 15 60]"};
    QTest::newRow("delete") << QByteArray("delete 15\n") << QStringList{
        "set: 0:[9] 3:[3 12 40 53 8 20 −∞ 60]", "swap: 0:[9] 3:[3 12 40 53 −∞ 20 8 60]",
        "swap: 0:[9] 3:[−∞ 12 40 53 3 20 8 60]", "stays: 0:[9] 3:[−∞ 12 40 53 3 20 8 60]",
        "extracted: 0:[9] 0:[12] 1:[40 53] 2:[3 20 8 60]", "linked: 1:[9 12] 1:[40 53] 2:[3 20 8 60]",
        "linked: 2:[9 12 40 53] 2:[3 20 8 60]", "linked: 3:[3 20 8 60 9 12 40 53]",
        "done: 3:[3 20 8 60 9 12 40 53]"};
}

void TestDecreaseLesson::replaySteps()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, steps);
    const TLessonScript script = Read(Example + line);
    QVERIFY(script.Ok());
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(script.Commands);
    QCOMPARE(Steps(lesson).front(), QStringLiteral("created: 0:[9] 3:[3 12 40 53 8 20 15 60]"));
    QCOMPARE(Steps(lesson, 1), steps);
    QCOMPARE(lesson.Steps().back().CommandNumber, 2);
}

// Of equal keys a line without "at" takes the first in picture order: the
// earlier tree's, and within a tree the top row's, then the leftmost.
void TestDecreaseLesson::replayTakesTheFirstPlace()
{
    // 7 alone, then 3 over 7 (node 1, right) and 7 over 8 (node 2, left),
    // from "create 3 7 7 8 7".
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(Read("create 3 7 7 8 7\ndecrease 7 to 1\ndecrease 7 to 2\ndecrease 7 to 0\n").Commands);
    QCOMPARE(Keys(*replay.Heap()), QStringLiteral("0:[1] 2:[0 2 3 8]"));
    const std::vector<TLessonStep> sets = [&] {
        std::vector<TLessonStep> found;
        for (const TLessonStep &step : lesson.Steps())
            if (std::holds_alternative<TKeySetEvent>(step.Event))
                found.push_back(step);
        return found;
    }();
    QCOMPARE(sets.size(), std::size_t(3));
    QCOMPARE(std::get<TKeySetEvent>(sets[0].Event).Tree, 0);
    // The left 7 of the row under 3 comes before the right one, which is
    // the earlier in record order.
    QCOMPARE(std::get<TKeySetEvent>(sets[1].Event).Node, 2);
    QCOMPARE(std::get<TKeySetEvent>(sets[1].Event).SameKeyBefore, 1);
    QCOMPARE(std::get<TKeySetEvent>(sets[2].Event).Node, 1);
}

// As a dialog that finds no such key, or refuses the new key, a replayed
// line that the reader could not check changes nothing and shows nothing.
void TestDecreaseLesson::replayChangesNothingItCannotDo()
{
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(Read(Example).Commands);
    const QString before = Keys(*replay.Heap());
    TLessonCommand decrease;
    decrease.Kind = TLessonCommand::TKind::Decrease;
    decrease.Key = 77;
    decrease.NewKey = 1;
    replay.Apply(decrease);
    decrease.Key = 53;
    decrease.NewKey = 53;
    replay.Apply(decrease);
    decrease.NewKey = 60;
    replay.Apply(decrease);
    TLessonCommand remove;
    remove.Kind = TLessonCommand::TKind::Delete;
    remove.Key = 77;
    replay.Apply(remove);
    QCOMPARE(Keys(*replay.Heap()), before);
    QCOMPARE(lesson.Steps().size(), std::size_t(1));
    // Before any heap, nothing either.
    TLessonReplay empty;
    empty.Apply(remove);
    QVERIFY(!empty.Heap());
}

void TestDecreaseLesson::writtenLinesReplayTheSameSteps()
{
    TRandomSource::Seed(5);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    const TLessonScript script =
        Read(Example + "decrease 53 to 5\ndelete 15\nadd 4\ndecrease 60 to 0\ndelete 4\nextract\n");
    QVERIFY(script.Ok());
    replay.Run(script.Commands);
    const QString text = TLessonWriter::Text(lesson, QDate(2026, 12, 24));
    const QStringList lines = text.split(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QStringLiteral("decrease 53 to 5")), qPrintable(text));
    QVERIFY2(lines.contains(QStringLiteral("delete 15")), qPrintable(text));
    QVERIFY2(lines.contains(QStringLiteral("decrease 60 to 0")), qPrintable(text));
    QVERIFY2(lines.contains(QStringLiteral("delete 4")), qPrintable(text));
    const TLessonScript again = Read(text.toUtf8());
    QVERIFY(again.Ok());
    TLesson replayed;
    TLessonReplay replayAgain(&replayed);
    replayAgain.Run(again.Commands);
    QCOMPARE(Steps(replayed), Steps(lesson));
    QCOMPARE(replayed.Steps().size(), lesson.Steps().size());
    for (std::size_t i = 0; i < lesson.Steps().size(); ++i)
        QCOMPARE(replayed.Steps()[i].Narration, lesson.Steps()[i].Narration);
}

// The window lets the learner choose any node of a key; the saved line
// names it by its place in picture order, and the file replays it.
void TestDecreaseLesson::aLaterNodeOfItsKeyIsSavedWithItsPlace()
{
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(Read("create 3 7 7 8 7\n").Commands);
    // The second 7 in list order: node 1 of the order-2 tree, the right one
    // under 3, which the picture shows third.
    const THeapRecord before = THeapRecord::Of(*replay.Heap());
    const std::vector<TNodePlace> places = PlacesOf(before, 7);
    QCOMPARE(places.size(), std::size_t(3));
    QCOMPARE(PictureNumberOf(before, places[1].Tree, places[1].Node), 3);
    auto heap = before.Rebuild();
    QVERIFY(RunDecrease(*heap, lesson, std::size_t(places[1].Tree), places[1].Node, 1));
    auto after = THeapRecord::Of(*heap).Rebuild();
    // The 7 left under 1 is the second 7 the picture shows.
    QVERIFY(RunDelete(*after, lesson, 1, 2));
    const QString text = TLessonWriter::Text(lesson, QDate(2026, 12, 24));
    QVERIFY2(text.contains(QStringLiteral("\ndecrease 7 at 3 to 1\ndelete 7 at 2\n")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("another")), qPrintable(text));
    const TLessonScript again = Read(text.toUtf8());
    QVERIFY(again.Ok());
    TLessonReplay replayAgain;
    replayAgain.Run(again.Commands);
    QCOMPARE(Keys(*replayAgain.Heap()), Keys(*after));
}

// A lesson that has let its create go and starts with a decrease: the
// decrease's first step shows the key already set, so the file starts from
// the heap the decrease left.
void TestDecreaseLesson::aLessonThatStartsWithADecrease()
{
    TLesson lesson(4);
    TLessonReplay replay(&lesson);
    replay.Run(Read(Example + "decrease 53 to 5\n").Commands);
    QCOMPARE(lesson.Dropped(), std::size_t(1));
    QCOMPARE(lesson.Steps().front().Number, 1);
    const QString text = TLessonWriter::Text(lesson, QDate(2026, 12, 24));
    const TLessonScript again = Read(text.toUtf8());
    QVERIFY(again.Ok());
    TLessonReplay replayAgain;
    replayAgain.Run(again.Commands);
    QCOMPARE(Keys(*replayAgain.Heap()), QStringLiteral("0:[9] 3:[3 12 5 40 8 20 15 60]"));
}

void TestDecreaseLesson::costWorkedOut()
{
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run(Read(Example + "decrease 53 to 1\ndelete 15\n").Commands);
    TCostLedger ledger;
    for (const TLessonStep &step : lesson.Steps())
        ledger.Record(step);
    const std::vector<TCommandCost> &rows = ledger.Commands();
    QCOMPARE(rows.size(), std::size_t(3));
    // Two swaps; the trees stay.
    QCOMPARE(rows[1].Command, TCommandKind::DecreaseKey);
    QVERIFY(rows[1].Finished);
    QCOMPARE(rows[1].Eager, (TCostFigures{2, 2, 2}));
    // The lazy heap's Φ is 2 for each of its trees.
    QCOMPARE(rows[1].Lazy, (TCostFigures{2, 4, 4}));
    // Two swaps, two roots searched, three children returned, three links.
    QCOMPARE(rows[2].Command, TCommandKind::Delete);
    QVERIFY(rows[2].Finished);
    QCOMPARE(rows[2].Eager, (TCostFigures{10, 2, 1}));
    QCOMPARE(rows[2].Lazy.Actual, 10);
    QCOMPARE(ledger.Lazy().Keys(), SortedKeys(*replay.Heap()));
    // As far as the key set and the first swap.
    QCOMPARE(ledger.AsFarAs(2, 1).back().Eager.Actual, 0);
    QCOMPARE(ledger.AsFarAs(2, 2).back().Eager.Actual, 1);
}

void TestDecreaseLesson::lazyHeap()
{
    TLazyHeap heap;
    heap.Create(THeapRecord{{TTreeRecord{0, {9}}, TTreeRecord{2, {3, 7, 7, 8}}}});
    // The first 7 in the search is the root's child; it rises past 3.
    QCOMPARE(heap.DecreaseKey(7, 2), 1);
    QCOMPARE(heap.RootKeys(), (std::vector<std::int32_t>{9, 2}));
    QCOMPARE(heap.Keys(), (std::vector<std::int32_t>{2, 3, 7, 8, 9}));
    // Nothing for a key not there or a key that is not smaller.
    QCOMPARE(heap.DecreaseKey(50, 1), 0);
    QCOMPARE(heap.DecreaseKey(8, 8), 0);
    QCOMPARE(heap.Keys(), (std::vector<std::int32_t>{2, 3, 7, 8, 9}));
    // 8 under 7 under 2: two swaps; then the extraction looks at two roots,
    // returns 3 and 2 over 7, and links 9 with 3 and that with 2.
    QCOMPARE(heap.Delete(8), 2 + 2 + 2 + 2);
    QCOMPARE(heap.Orders(), (std::vector<std::int32_t>{2}));
    QCOMPARE(heap.Keys(), (std::vector<std::int32_t>{2, 3, 7, 9}));
    QCOMPARE(heap.Count(), 4);
    QCOMPARE(heap.Delete(50), 0);
    QCOMPARE(heap.Delete(MinusInfinity), 0);
    QCOMPARE(heap.Count(), 4);
}

// Random sessions with decreases and deletes of keys the heap holds: both
// heaps keep the same keys, a decrease costs its swaps and keeps Φ, and a
// delete costs its swaps and then what an extraction costs.
void TestDecreaseLesson::costOfRandomSessions()
{
    std::mt19937 choices(20240612u);
    TRandomSource::Seed(20240612u);
    const auto pick = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(choices);
    };
    const int sessions = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 200 : 1000;
    std::int64_t decreases = 0, deletes = 0;
    for (int session = 0; session < sessions; ++session) {
        TLesson lesson;
        TLessonReplay replay(&lesson);
        TCostLedger ledger;
        std::size_t given = 0;
        TLessonCommand create;
        create.Kind = TLessonCommand::TKind::Create;
        create.Random = true;
        create.Count = pick(1, MaxElements);
        replay.Apply(create);
        for (; given < lesson.Steps().size(); ++given)
            ledger.Record(lesson.Steps()[given]);
        for (int c = 0; c < 6 && replay.Heap()->Count > 0; ++c) {
            const THeapRecord before = THeapRecord::Of(*replay.Heap());
            const TTreeRecord &tree = before.Trees[std::size_t(pick(0, std::int32_t(before.Trees.size()) - 1))];
            const std::int32_t key = tree.Keys[std::size_t(pick(0, std::int32_t(tree.Keys.size()) - 1))];
            TLessonCommand command;
            command.Key = key;
            const bool deleting = key == 0 || pick(0, 1) == 0;
            command.Kind = deleting ? TLessonCommand::TKind::Delete : TLessonCommand::TKind::Decrease;
            command.NewKey = deleting ? 0 : pick(0, key - 1);
            const QString where = QStringLiteral("session %1, %2 on %3").arg(session).arg(command.Text(), Keys(before));
            // The first place of the key, and how far a key from there rises.
            const TNodePlace place = *FirstPlaceOf(before, key);
            const std::vector<std::int32_t> &keys = before.Trees[std::size_t(place.Tree)].Keys;
            std::int32_t swaps = 0;
            for (std::int32_t i = place.Node; i > 0 && (deleting || command.NewKey < keys[std::size_t(i & (i - 1))]);
                 i &= i - 1)
                ++swaps;
            replay.Apply(command);
            for (; given < lesson.Steps().size(); ++given)
                ledger.Record(lesson.Steps()[given]);
            const TCommandCost &row = ledger.Commands().back();
            QVERIFY2(row.Finished, qPrintable(where));
            QVERIFY2(ledger.Lazy().Keys() == SortedKeys(*replay.Heap()), qPrintable(where));
            QVERIFY2(row.EagerTotal.Amortised >= row.EagerTotal.Actual, qPrintable(where));
            QVERIFY2(row.LazyTotal.Amortised >= row.LazyTotal.Actual, qPrintable(where));
            QCOMPARE(row.Eager.PhiAfter, std::int32_t(replay.Heap()->Trees().size()));
            if (!deleting) {
                ++decreases;
                QVERIFY2(row.Eager.Actual == swaps, qPrintable(where));
                QVERIFY2(row.Eager.PhiAfter == row.Eager.PhiBefore, qPrintable(where));
                QVERIFY2(row.Lazy.PhiAfter == row.Lazy.PhiBefore, qPrintable(where));
                continue;
            }
            ++deletes;
            // Every root searched, the children of a root of the tree's
            // order returned, and a link for each tree fewer than then.
            const std::int32_t count = before.Count();
            const std::int32_t roots = std::popcount(std::uint32_t(count));
            const std::int32_t links = roots - 1 + place.Order - std::popcount(std::uint32_t(count - 1));
            QVERIFY2(row.Eager.Actual == swaps + roots + place.Order + links,
                     qPrintable(where + QStringLiteral(": %1").arg(row.Eager.Actual)));
            QCOMPARE(replay.Heap()->Count, count - 1);
        }
    }
    qInfo("%lld decreases, %lld deletes", qlonglong(decreases), qlonglong(deletes));
    QVERIFY(decreases > 0 && deletes > 0);
}

QTEST_MAIN(TestDecreaseLesson)
#include "TestDecreaseLesson.moc"
