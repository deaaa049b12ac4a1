// Saving a session as a lesson file: the key order that rebuilds any heap
// through FromKeys, checked against the heap on random heaps of every size;
// random sessions of every command recorded as the program records them,
// written, read back and replayed step for step; a lesson that has let its
// oldest steps go, or has more commands than a file may hold lines; the seed
// lines, the teacher's sentences, Add on a full heap, and saving to a file.

#include "RebuildOrder.h"
#include "RecordText.h"
#include "Settings.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TLessonReader.h"
#include "TLessonReplay.h"
#include "TLessonWriter.h"
#include "TNodePlace.h"
#include "TRandomSource.h"
#include "TTranscript.h"
#include "TestSeed.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using TKind = TLessonCommand::TKind;

const QDate SavedOn(2026, 12, 24);

TLessonCommand Command(TKind kind)
{
    TLessonCommand command;
    command.Kind = kind;
    return command;
}

TLessonCommand Random(TKind kind, std::int32_t count = 0)
{
    TLessonCommand command = Command(kind);
    command.Random = true;
    command.Count = count;
    return command;
}

TLessonCommand WithKeys(TKind kind, std::vector<std::int32_t> keys)
{
    TLessonCommand command = Command(kind);
    command.Keys = std::move(keys);
    return command;
}

TLessonCommand AddKey(std::int32_t key)
{
    TLessonCommand command = Command(TKind::Add);
    command.Key = key;
    return command;
}

TLessonCommand SeedCommand(std::uint32_t seed)
{
    TLessonCommand command = Command(TKind::Seed);
    command.Seed = seed;
    return command;
}

TLessonCommand Say(const QString &sentence)
{
    TLessonCommand command = Command(TKind::Say);
    command.Sentence = sentence;
    return command;
}

// A command of any kind, with counts that often reach past a full heap.
TLessonCommand AnyCommand(QRandomGenerator &random)
{
    const auto keys = [&random](std::uint32_t most) {
        std::vector<std::int32_t> drawn(random.bounded(most + 1));
        // Few distinct keys make ties, which decide the trees' shapes.
        const std::uint32_t distinct = random.bounded(2) ? 100u : 3u;
        for (std::int32_t &key : drawn)
            key = std::int32_t(random.bounded(distinct));
        return drawn;
    };
    switch (random.bounded(13)) {
    case 0:
        return Random(TKind::Create, std::int32_t(random.bounded(36)));
    case 1:
        return WithKeys(TKind::Create, keys(35));
    case 2:
    case 3:
        return Random(TKind::Unify, std::int32_t(random.bounded(40)));
    case 4:
        return WithKeys(TKind::Unify, keys(8));
    case 5:
        return Random(TKind::Add);
    case 6:
        return AddKey(std::int32_t(random.bounded(100)));
    case 7:
    case 8:
        return Command(TKind::Extract);
    case 9:
        return SeedCommand(random.generate());
    case 10: {
        TLessonCommand manual = Command(TKind::Manual);
        manual.On = random.bounded(2);
        return manual;
    }
    default:
        return Say(QStringLiteral("Sentence %1 — größer als “%2”").arg(random.generate()).arg(random.bounded(100)));
    }
}

// A random session of heap commands, seeds, Manual and sentences, recorded
// as the program records it. It starts with a create, as the buttons require.
void RunSession(QRandomGenerator &random, int commands, TLessonReplay &replay)
{
    replay.Apply(Random(TKind::Create, std::int32_t(random.bounded(36))));
    for (int i = 0; i < commands; ++i)
        replay.Apply(AnyCommand(random));
}

// A lesson's text read back; fails the test when it cannot be read.
TLessonScript ReadBack(const QString &text)
{
    const TLessonScript script = TLessonReader::Parse(text.toUtf8(), QStringLiteral("saved.quorvel"));
    if (!script.Ok())
        qWarning("%s\n%s", qPrintable(script.Error->Message()), qPrintable(text));
    return script;
}

// Steps [from, end) of a against steps of b from bFrom: the same pictures,
// the same kind of step, the same seed and the same sentences said.
QString Difference(const TLesson &a, std::size_t from, const TLesson &b, std::size_t bFrom, bool seeds = true)
{
    const auto &x = a.Steps();
    const auto &y = b.Steps();
    if (x.size() - from != y.size() - bFrom)
        return QStringLiteral("%1 steps, replayed %2").arg(x.size() - from).arg(y.size() - bFrom);
    for (std::size_t i = 0; i < x.size() - from; ++i) {
        const TLessonStep &s = x[from + i];
        const TLessonStep &t = y[bFrom + i];
        if (!(s.Area == t.Area) || s.Event.index() != t.Event.index() || s.Number != t.Number
            || (seeds && s.Seed != t.Seed) || s.Said != t.Said)
            return QStringLiteral("step %1 (command %2, step %3): %4 | %5, replayed %6 | %7")
                .arg(from + i)
                .arg(s.CommandNumber)
                .arg(s.Number)
                .arg(RecordText(s.Area.Heap), s.Said.join(u'/'), RecordText(t.Area.Heap), t.Said.join(u'/'));
    }
    return {};
}

// The keys of a heap in the order that rebuilds it, as a line gives them.
QString KeyWords(const THeapRecord &record)
{
    QStringList words;
    for (const std::int32_t key : RebuildOrder(record))
        words << QString::number(key);
    return words.join(u' ');
}

} // namespace

class TestLessonWriter : public QObject {
    Q_OBJECT

private slots:
    void rebuildOrderRebuildsEveryHeap_data();
    void rebuildOrderRebuildsEveryHeap();
    void roundTrip_data();
    void roundTrip();
    void droppedStepsStartFromAHeap();
    void tooManyCommandsForOneFile();
    void linesOfASession();
    void noSeedLinesWithoutSeeds();
    void addOnAFullHeap();
    void sentencesThatCannotBeLinesAsThey();
    void savesToAFile();
    void roundTripOfEveryNodeAndManual_data();
    void roundTripOfEveryNodeAndManual();
};

void TestLessonWriter::rebuildOrderRebuildsEveryHeap_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("distinct");
    for (const quint32 seed : {1u, 42u, 2024u, 777777u})
        QTest::addRow("seed %u", seed) << seed << 100;
    // With few distinct keys, ties decide the shapes.
    QTest::addRow("keys 0 to 2") << 5u << 3;
    QTest::addRow("one key") << 6u << 1;
}

// Random heaps of every size, and the heaps extractions leave, whose trees
// have other shapes again.
void TestLessonWriter::rebuildOrderRebuildsEveryHeap()
{
    QFETCH(quint32, seed);
    QFETCH(int, distinct);
    TRandomSource::Seed(seed);
    QRandomGenerator few(seed);
    if (distinct < 100)
        TRandomSource::Inject([&few, distinct] { return std::int32_t(few.bounded(distinct)); });
    // Under the sanitizers, which make every picture several times slower,
    // fewer rounds of extractions for each size.
    const int rounds = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 3 : 8;
    for (std::uint16_t n = 0; n <= 35; ++n) {
        for (int round = 0; round < rounds; ++round) {
            THeap heap(n);
            for (int extracted = 0; extracted < round && heap.Count > 0; ++extracted) {
                heap.ExtractMin();
                heap.Consolidate();
            }
            const THeapRecord record = THeapRecord::Of(heap);
            const std::vector<std::int32_t> keys = RebuildOrder(record);
            QCOMPARE(keys.size(), std::size_t(heap.Count));
            const std::unique_ptr<THeap> rebuilt = THeap::FromKeys(keys);
            QVERIFY2(THeapRecord::Of(*rebuilt) == record,
                     qPrintable(QStringLiteral("%1 rebuilt as %2").arg(RecordText(record), RecordText(THeapRecord::Of(*rebuilt)))));
            QCOMPARE(rebuilt->Count, heap.Count);
        }
    }
    TRandomSource::Inject({});
}

void TestLessonWriter::roundTrip_data()
{
    QTest::addColumn<quint32>("seed");
    const quint32 chosen = TestSeed("roundTrip");
    for (quint32 i = 0; i < 6; ++i)
        QTest::addRow("session %u", chosen + i) << chosen + i;
}

// A random session, saved and read back, replays the same steps: the same
// heaps and second heaps at every pause, the same seeds and sentences.
void TestLessonWriter::roundTrip()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    TRandomSource::Seed(seed);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    RunSession(random, qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 60 : 200, replay);
    const THeapRecord end = THeapRecord::Of(*replay.Heap());

    const QString text = TLessonWriter::Text(lesson, SavedOn);
    const TLessonScript script = ReadBack(text);
    QVERIFY(script.Ok());
    TLesson again;
    TLessonReplay replayAgain(&again);
    // Another seed first: the file must not need the one the session had.
    TRandomSource::Seed(seed + 1000);
    replayAgain.Run(script.Commands);
    QCOMPARE(Difference(lesson, 0, again, 0), QString());
    QCOMPARE(THeapRecord::Of(*replayAgain.Heap()), end);
    QCOMPARE(again.PendingSaid(), lesson.PendingSaid());
    // Written again, the replayed session gives the same file.
    QCOMPARE(TLessonWriter::Text(again, SavedOn), text);
}

// Every capacity, so that the oldest step kept falls at every place of the
// commands: the file starts from a create of the heap at the first command
// that can be replayed whole, and replays the kept steps from there.
void TestLessonWriter::droppedStepsStartFromAHeap()
{
    constexpr std::size_t MostKept = 60;
    const quint32 seed = TestSeed("droppedStepsStartFromAHeap");
    QRandomGenerator random(seed);
    std::vector<TLessonCommand> session;
    session.push_back(Random(TKind::Create, 20));
    // Forty commands, and more while they make too few steps for the
    // largest capacity to let any go: a few commands in a row may show one
    // step each.
    TRandomSource::Seed(seed);
    TLesson whole;
    TLessonReplay counting(&whole);
    counting.Apply(session.back());
    while (session.size() <= 40 || whole.Steps().size() <= MostKept) {
        session.push_back(AnyCommand(random));
        counting.Apply(session.back());
    }
    for (std::size_t capacity = 1; capacity <= MostKept; ++capacity) {
        TRandomSource::Seed(seed);
        TLesson lesson(capacity);
        TLessonReplay replay(&lesson);
        replay.Run(session);
        QVERIFY(lesson.Dropped() > 0);
        const auto &steps = lesson.Steps();
        const std::size_t kept = steps.size();

        // The first command kept whole; an extraction at the very start
        // shows no heap it began with, so the one after it.
        std::size_t first = 0;
        while (first < kept && steps[first].Number != 1)
            ++first;
        if (first == 0 && steps[0].Command == TCommandKind::Extract) {
            ++first;
            while (first < kept && steps[first].Number != 1)
                ++first;
        }
        const bool create = first < kept
            && (steps[first].Command == TCommandKind::Create || steps[first].Command == TCommandKind::CreateFromKeys);
        const std::size_t offset = create ? 0 : 1;

        const QString text = TLessonWriter::Text(lesson, SavedOn);
        QVERIFY(text.contains(QStringLiteral("\n# The oldest steps of the session are not kept here")));
        const TLessonScript script = ReadBack(text);
        QVERIFY(script.Ok());
        TLesson again;
        TLessonReplay replayAgain(&again);
        replayAgain.Run(script.Commands);
        const QString where = QStringLiteral("capacity %1: %2").arg(capacity).arg(text);
        QVERIFY2(again.Steps().size() == kept - first + offset, qPrintable(where));
        if (offset == 1) {
            QVERIFY(std::holds_alternative<TCreatedEvent>(again.Steps().front().Event));
            const THeapRecord &before = first == 0 ? steps[0].Area.Heap : steps[first - 1].Area.Heap;
            QCOMPARE(again.Steps().front().Area.Heap, before);
        }
        QVERIFY2(Difference(lesson, first, again, offset).isEmpty(), qPrintable(where));
        QCOMPARE(THeapRecord::Of(*replayAgain.Heap()), THeapRecord::Of(*replay.Heap()));
    }
}

// More commands than a file holds lines: the oldest are left out, and the
// file starts from the heap they left.
void TestLessonWriter::tooManyCommandsForOneFile()
{
    TRandomSource::Seed(3);
    TLesson lesson(100000);
    TLessonReplay replay(&lesson);
    for (int i = 0; i < TLessonReader::MaxLines + 200; ++i)
        replay.Apply(i % 2 == 0 ? Random(TKind::Create, 3) : Random(TKind::Add));
    const QString text = TLessonWriter::Text(lesson, SavedOn);
    QVERIFY(text.count(QLatin1Char('\n')) <= TLessonReader::MaxLines);
    const TLessonScript script = ReadBack(text);
    QVERIFY(script.Ok());
    // Only as many commands as must go are left out.
    QVERIFY(script.Commands.size() >= std::size_t(TLessonReader::MaxLines - 4));
    TLesson again(100000);
    TLessonReplay replayAgain(&again);
    replayAgain.Run(script.Commands);
    QCOMPARE(THeapRecord::Of(*replayAgain.Heap()), THeapRecord::Of(*replay.Heap()));
    const std::size_t replayed = again.Steps().size() - 1;
    QCOMPARE(Difference(lesson, lesson.Steps().size() - replayed, again, 1), QString());
}

// The file of a known session, line for line: the header, seed lines where
// the seed changes, the sentences before their command, and random heaps
// given by the keys they drew, in the order that rebuilds them.
void TestLessonWriter::linesOfASession()
{
    TRandomSource::Seed(1);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run({SeedCommand(5), Say(QStringLiteral("First a heap.")), Random(TKind::Create, 3)});
    const THeapRecord created = lesson.Steps().back().Area.Heap;
    replay.Run({Random(TKind::Unify, 2)});
    const THeapRecord second = std::get<TSecondHeapEvent>(lesson.Steps()[1].Event).Second;
    replay.Run({SeedCommand(5), Command(TKind::Extract), SeedCommand(9), Say(QStringLiteral("One more.")),
                Say(QStringLiteral("A key of my own.")), AddKey(7)});
    const std::size_t addStart = lesson.Steps().size();
    replay.Run({Random(TKind::Add)});
    const THeapRecord added = std::get<TSecondHeapEvent>(lesson.Steps()[addStart].Event).Second;
    replay.Run({Command(TKind::Extract), Say(QStringLiteral("The end."))});

    const QStringList expected{
        "# Saved by Quorvel on 2026-12-24",
        "seed 5",
        "say First a heap.",
        "create " + KeyWords(created),
        "unify " + KeyWords(second),
        "extract",
        "seed 9",
        "say One more.",
        "say A key of my own.",
        "add 7",
        "add " + KeyWords(added),
        "extract",
        "say The end.",
    };
    QCOMPARE(created.Count(), 3);
    QCOMPARE(second.Count(), 2);
    QCOMPARE(added.Count(), 1);
    QCOMPARE(TLessonWriter::Text(lesson, SavedOn), expected.join(u'\n') + u'\n');
}

// A lesson recorded without seeds gets no seed lines.
void TestLessonWriter::noSeedLinesWithoutSeeds()
{
    TLesson lesson;
    const std::unique_ptr<THeap> heap = THeap::FromKeys({5, 3, 8});
    lesson.BeginCommand(TCommandKind::CreateFromKeys, nullptr);
    lesson.Record(TCreatedEvent{heap->Count, heap->Degrees()}, *heap);
    QCOMPARE(TLessonWriter::Text(lesson, SavedOn),
             QStringLiteral("# Saved by Quorvel on 2026-12-24\ncreate %1\n").arg(KeyWords(THeapRecord::Of(*heap))));
}

// Add element and Add key on a full heap add nothing; the file says so with
// a union that draws nothing, which reads at a full heap and pauses alike.
void TestLessonWriter::addOnAFullHeap()
{
    TRandomSource::Seed(8);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run({Random(TKind::Create, 35), Random(TKind::Add), AddKey(4), Random(TKind::Unify, 3)});
    QCOMPARE(replay.Heap()->Count, 35);
    const QString text = TLessonWriter::Text(lesson, SavedOn);
    QCOMPARE(text.count(QStringLiteral("\nunify random 0\n")), 3);
    const TLessonScript script = ReadBack(text);
    QVERIFY(script.Ok());
    TLesson again;
    TLessonReplay replayAgain(&again);
    replayAgain.Run(script.Commands);
    QCOMPARE(Difference(lesson, 0, again, 0), QString());
}

// Sentences given to the lesson by other means than a say line: line breaks
// and NUL characters become blanks, an empty one is left out, and a long one
// is cut to fit a line.
void TestLessonWriter::sentencesThatCannotBeLinesAsThey()
{
    TRandomSource::Seed(2);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    lesson.Say(QStringLiteral("Two\nlines\tand a\n\nbreak") + QChar::Null + QStringLiteral("here "));
    lesson.Say(QStringLiteral(" \n "));
    lesson.Say(QString(2000, QChar(0x00E9)));
    replay.Apply(Random(TKind::Create, 1));
    const QStringList lines = TLessonWriter::Text(lesson, SavedOn).split(u'\n');
    QCOMPARE(lines[2], QStringLiteral("say Two lines\tand a  break here"));
    QCOMPARE(lines[3], QStringLiteral("say ") + QString(TLessonReader::MaxLineLength - 4, QChar(0x00E9)));
    QVERIFY(lines[4].startsWith(QStringLiteral("create ")));
    QVERIFY(ReadBack(lines.join(u'\n')).Ok());
}

void TestLessonWriter::savesToAFile()
{
    TRandomSource::Seed(4);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    replay.Run({Random(TKind::Create, 6), Random(TKind::Unify, 5), Command(TKind::Extract)});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("session.quorvel"));
    QCOMPARE(TLessonWriter::Save(lesson, path, SavedOn), QString());
    const TLessonScript script = TLessonReader::Read(path);
    QVERIFY(script.Ok());
    TLesson again;
    TLessonReplay replayAgain(&again);
    replayAgain.Run(script.Commands);
    QCOMPARE(Difference(lesson, 0, again, 0), QString());

    const QString error = TLessonWriter::Save(lesson, dir.filePath(QStringLiteral("no/such/folder.quorvel")), SavedOn);
    QVERIFY(error.contains(QStringLiteral("folder.quorvel")));
}

void TestLessonWriter::roundTripOfEveryNodeAndManual_data()
{
    QTest::addColumn<quint32>("seed");
    const quint32 chosen = TestSeed("roundTripOfEveryNodeAndManual");
    // Fewer under the sanitizers, which make each session ten times slower.
    const quint32 sessions = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 8 : 24;
    for (quint32 i = 0; i < sessions; ++i)
        QTest::addRow("session %u", chosen + i) << chosen + i;
}

// A random session on heaps of few distinct keys, so that most keys are
// held twice or more, with decreases and deletes on any place of their key
// (later ones most of all), Manual switched on and off, seeds chosen and
// speaker notes given under a title, on a heap that is never full:
// saved and replayed, it gives the same steps, pictures, Manual, seeds and
// transcript, and the file names every such node by its place.
void TestLessonWriter::roundTripOfEveryNodeAndManual()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    TRandomSource::Seed(seed);
    TLesson lesson;
    TLessonReplay replay(&lesson);
    const auto fewKeys = [&random](std::uint32_t count) {
        std::vector<std::int32_t> keys(count);
        for (std::int32_t &key : keys)
            key = std::int32_t(random.bounded(1u, 9u));
        return keys;
    };
    TLessonCommand title = Command(TKind::Title);
    title.Sentence = QStringLiteral("Heaps, lecture %1").arg(seed);
    replay.Apply(title);
    replay.Apply(WithKeys(TKind::Create, fewKeys(random.bounded(8u, 30u))));
    std::int32_t laterPlaces = 0;
    std::int32_t switches = 0;
    for (int i = 0; i < 60; ++i) {
        const std::uint32_t pick = random.bounded(10u);
        const THeapRecord heap = THeapRecord::Of(*replay.Heap());
        if (pick < 5 && heap.Count() > 0) {
            // A place of a key the heap holds, the last of them more often.
            const TTreeRecord &tree = heap.Trees[random.bounded(std::uint32_t(heap.Trees.size()))];
            TLessonCommand command;
            command.Key = tree.Keys[random.bounded(std::uint32_t(tree.Keys.size()))];
            const auto places = std::int32_t(PicturePlacesOf(heap, command.Key).size());
            command.Place = random.bounded(2u) ? places : std::int32_t(random.bounded(1u, std::uint32_t(places) + 1));
            laterPlaces += command.Place > 1 ? 1 : 0;
            const bool deleting = command.Key == 0 || random.bounded(2u) == 0;
            command.Kind = deleting ? TKind::Delete : TKind::Decrease;
            command.NewKey = deleting ? 0 : std::int32_t(random.bounded(std::uint32_t(command.Key)));
            replay.Apply(command);
        } else if (pick == 5) {
            TLessonCommand manual = Command(TKind::Manual);
            manual.On = !replay.Manual();
            ++switches;
            replay.Apply(manual);
        } else if (pick == 6 && random.bounded(2u)) {
            replay.Apply(SeedCommand(random.generate()));
        } else if (pick == 6) {
            TLessonCommand note = Command(TKind::Note);
            note.Sentence = QStringLiteral("Point at the key %1.").arg(random.bounded(100u));
            replay.Apply(note);
        } else if (pick == 7 && heap.Count() <= MaxElements - 4) {
            // Never past a full heap: a union cut to fit is saved as the keys
            // that fit, told otherwise, which is the writer's older concern.
            replay.Apply(WithKeys(TKind::Unify, fewKeys(random.bounded(1u, 5u))));
        } else if (pick == 8 && heap.Count() < MaxElements) {
            replay.Apply(random.bounded(2u) ? Random(TKind::Add) : AddKey(std::int32_t(random.bounded(1u, 9u))));
        } else if (pick == 9 && heap.Count() <= MaxElements - 3) {
            replay.Apply(Random(TKind::Unify, 3));
        } else {
            replay.Apply(Command(TKind::Extract));
        }
    }
    const QString text = TLessonWriter::Text(lesson, SavedOn);
    const QString where = QStringLiteral("seed %1:\n%2").arg(seed).arg(text);
    QVERIFY2(!text.contains(QStringLiteral("\n#")), qPrintable(where));
    if (laterPlaces > 0)
        QVERIFY2(text.contains(QStringLiteral(" at ")), qPrintable(where));
    // Manual switched on and off again between two commands needs no line.
    const bool everOn = replay.Manual() || std::any_of(lesson.Steps().begin(), lesson.Steps().end(),
                                                       [](const TLessonStep &step) { return step.Manual.value_or(false); });
    QCOMPARE(text.contains(QStringLiteral("\nmanual ")), everOn);
    if (everOn)
        QVERIFY(switches > 0);

    const TLessonScript script = ReadBack(text);
    QVERIFY2(script.Ok(), qPrintable(where));
    TLesson again;
    TLessonReplay replayAgain(&again);
    TRandomSource::Seed(seed + 1000);
    replayAgain.Run(script.Commands);
    QVERIFY2(Difference(lesson, 0, again, 0).isEmpty(), qPrintable(Difference(lesson, 0, again, 0) + where));
    for (std::size_t i = 0; i < lesson.Steps().size(); ++i)
        QVERIFY2(lesson.Steps()[i].Manual.value_or(false) == again.Steps()[i].Manual.value_or(false),
                 qPrintable(QStringLiteral("step %1, ").arg(i) + where));
    QCOMPARE(replayAgain.Manual(), replay.Manual());
    QCOMPARE(THeapRecord::Of(*replayAgain.Heap()), THeapRecord::Of(*replay.Heap()));
    QCOMPARE(again.Title(), lesson.Title());
    QCOMPARE(again.PendingSpeakerNotes(), lesson.PendingSpeakerNotes());
    // A key drawn at random comes back as the key it was, so a heading may
    // name Add element as Add key, and an Add on a full heap, which added
    // nothing, as a Unify with an empty heap; the headings' numbers and
    // seeds and every other line are the same.
    const QRegularExpression name(QStringLiteral("^(Command \\d+: )[A-Za-z ]+( \\(seed \\d+\\))?(: .*)?$"));
    const auto withoutName = [&name](QString line) { return line.replace(name, QStringLiteral("\\1\\2\\3")); };
    const QStringList told = Transcript(lesson).split(u'\n');
    const QStringList retold = Transcript(again).split(u'\n');
    QCOMPARE(retold.size(), told.size());
    for (qsizetype i = 0; i < told.size(); ++i)
        QVERIFY2(withoutName(retold[i]) == withoutName(told[i]),
                 qPrintable(QStringLiteral("%1 | %2").arg(told[i], retold[i])));
}

QTEST_MAIN(TestLessonWriter)
#include "TestLessonWriter.moc"
