// The source of random keys: the generator and its mapping to 0..99 give the
// same keys on every build and machine (pinned below, so that a change of
// generator cannot pass unnoticed), the session seed can be given, read and
// restarted, and the same seed replays the same draws for the same heap
// operations (the window's own commands are run in TestSeedsInWindow).

#include "THeap.h"
#include "THeapRecord.h"
#include "TKeyGenerator.h"
#include "TRandomSource.h"
#include "TestSeed.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(std::vector<std::uint32_t>)
Q_DECLARE_METATYPE(std::vector<std::int32_t>)
Q_DECLARE_METATYPE(THeapRecord)

namespace {

std::vector<std::int32_t> KeysOfSeed(std::uint32_t seed, std::size_t count)
{
    TRandomSource::Seed(seed);
    std::vector<std::int32_t> keys;
    for (std::size_t i = 0; i < count; ++i)
        keys.push_back(TRandomSource::Key());
    return keys;
}

QString Text(const std::vector<std::int32_t> &keys)
{
    QStringList parts;
    for (const std::int32_t key : keys)
        parts << QString::number(key);
    return parts.join(QLatin1Char(' '));
}

QString Text(const THeapRecord &record)
{
    QStringList trees;
    for (const TTreeRecord &tree : record.Trees)
        trees << QStringLiteral("%1:[%2]").arg(tree.Degree).arg(Text(tree.Keys));
    return trees.join(QLatin1Char(' '));
}

// The model's side of the four commands, as the main window runs them, with
// no pictures shown: enough to see which keys a seed gives each heap.
class TCommandRun {
public:
    void Create(std::uint16_t n) { heap_ = std::make_unique<THeap>(n); }

    void Unite(std::int32_t wanted)
    {
        const std::int32_t count = std::min(wanted, 35 - heap_->Count);
        THeap second(static_cast<std::uint16_t>(count));
        second.MergeInto(*heap_);
        heap_->Consolidate();
    }

    void Extract()
    {
        if (heap_->Count <= 0)
            return;
        heap_->ExtractMin();
        heap_->Consolidate();
    }

    THeapRecord Record() const { return THeapRecord::Of(*heap_); }

private:
    std::unique_ptr<THeap> heap_;
};

// Heaps after each of a random sequence of commands drawn from commandSeed,
// with the keys from keySeed. The first command is a Create, as in the
// program, where the other commands wait for the first heap.
std::vector<THeapRecord> HeapsOfSession(std::uint32_t keySeed, quint32 commandSeed, int commands)
{
    QRandomGenerator choose(commandSeed);
    TRandomSource::Seed(keySeed);
    TCommandRun run;
    std::vector<THeapRecord> heaps;
    run.Create(static_cast<std::uint16_t>(choose.bounded(36)));
    heaps.push_back(run.Record());
    for (int i = 1; i < commands; ++i) {
        switch (choose.bounded(4)) {
        case 0:
            run.Create(static_cast<std::uint16_t>(choose.bounded(36)));
            break;
        case 1:
            run.Unite(choose.bounded(36));
            break;
        case 2:
            run.Unite(1);
            break;
        default:
            run.Extract();
            break;
        }
        heaps.push_back(run.Record());
    }
    return heaps;
}

} // namespace

class TestKeySource : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void generatorIsTheReferencePcg32();
    void mappingRejectsTheUnevenDraws_data();
    void mappingRejectsTheUnevenDraws();
    void firstKeysOfSeeds_data();
    void firstKeysOfSeeds();
    void createHeapOfFiveFromSeed_data();
    void createHeapOfFiveFromSeed();
    void keysAreUniform();

    void seedBecomesTheSessionSeed();
    void restartReplaysTheSessionSeed();
    void clockSeedIsTheSessionSeed();
    void injectedDrawReplacesAndReturns();

    void sameSeedSameKeysForHeapOperations_data();
    void sameSeedSameKeysForHeapOperations();
};

void TestKeySource::cleanup()
{
    TRandomSource::Inject({});
}

// The published output of the reference pcg32 seeded with (42, 54), the
// stream every session uses.
void TestKeySource::generatorIsTheReferencePcg32()
{
    TKeyGenerator generator(42u);
    const std::vector<std::uint32_t> expected{0xa15c02b7u, 0x7b47f409u, 0xba1d3330u,
                                              0x83d2f293u, 0xbfa4784bu, 0xcbed606eu};
    std::vector<std::uint32_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i)
        drawn.push_back(generator.Next());
    QCOMPARE(drawn, expected);
}

// Lemire's mapping to 0..99: the key is the top half of draw * 100, and a
// draw whose low half falls below 2^32 mod 100 = 96 is thrown away, so that
// every key stands for the same number of 32-bit draws.
void TestKeySource::mappingRejectsTheUnevenDraws_data()
{
    QTest::addColumn<std::vector<std::uint32_t>>("draws");
    QTest::addColumn<std::uint32_t>("key");
    QTest::addColumn<int>("used");

    QTest::addRow("0: low half 0, rejected") << std::vector<std::uint32_t>{0u, 42949672u} << 0u << 2;
    QTest::addRow("low half 4, rejected") << std::vector<std::uint32_t>{42949673u, 1030792152u} << 24u << 2;
    QTest::addRow("low half 92, the last rejected") << std::vector<std::uint32_t>{987842479u, 0xffffffffu} << 99u << 2;
    QTest::addRow("low half 96, the first accepted") << std::vector<std::uint32_t>{1030792152u} << 24u << 1;
    QTest::addRow("two rejections in a row")
        << std::vector<std::uint32_t>{0u, 987842479u, 42949672u, 5u} << 0u << 3;
    QTest::addRow("largest draw gives 99") << std::vector<std::uint32_t>{0xffffffffu} << 99u << 1;
    // 2^31 * 100 is exactly 50 * 2^32: its low half is 0, so it is rejected.
    QTest::addRow("half way, rejected") << std::vector<std::uint32_t>{0x80000000u, 0x80000001u} << 50u << 2;
}

void TestKeySource::mappingRejectsTheUnevenDraws()
{
    QFETCH(std::vector<std::uint32_t>, draws);
    QFETCH(std::uint32_t, key);
    QFETCH(int, used);
    int next = 0;
    const std::uint32_t got = TKeyGenerator::Uniform(100u, [&] {
        // Past the row's draws, one that is always accepted ends the call,
        // and the count of draws shows the overrun.
        const std::uint32_t draw = std::size_t(next) < draws.size() ? draws[std::size_t(next)] : 0xffffffffu;
        ++next;
        return draw;
    });
    QCOMPARE(got, key);
    QCOMPARE(next, used);
}

// Pinned: a change of generator, seeding or mapping changes these.
void TestKeySource::firstKeysOfSeeds_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<std::vector<std::int32_t>>("keys");

    QTest::addRow("seed 0") << 0u << std::vector<std::int32_t>{28, 72, 48, 93, 61, 74, 34, 26, 9, 35, 81, 16};
    QTest::addRow("seed 1") << 1u << std::vector<std::int32_t>{60, 4, 80, 50, 57, 10, 68, 78, 13, 46, 35, 33};
    QTest::addRow("seed 42") << 42u << std::vector<std::int32_t>{63, 48, 72, 51, 74, 79, 74, 50, 89, 97, 19, 11};
    QTest::addRow("seed 2024") << 2024u << std::vector<std::int32_t>{68, 36, 86, 11, 67, 48, 50, 60, 98, 58, 63, 49};
    QTest::addRow("largest seed") << 4294967295u
                                  << std::vector<std::int32_t>{9, 25, 40, 88, 86, 1, 90, 8, 36, 5, 6, 1};
}

void TestKeySource::firstKeysOfSeeds()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(std::vector<std::int32_t>, keys);
    QCOMPARE(Text(KeysOfSeed(seed, keys.size())), Text(keys));
}

// Create heap 5 draws eight keys: one for the order-0 tree, one for the
// order-2 tree's own record (replaced by the link), two for the records of
// its halves, and four for the leaves, which give the heap its other keys.
void TestKeySource::createHeapOfFiveFromSeed_data()
{
    QTest::addColumn<std::uint32_t>("seed");
    QTest::addColumn<THeapRecord>("heap");

    const auto heap = [](std::int32_t single, std::vector<std::int32_t> four) {
        return THeapRecord{{TTreeRecord{0, {single}}, TTreeRecord{2, std::move(four)}}};
    };
    QTest::addRow("seed 0") << 0u << heap(28, {26, 34, 61, 74});
    QTest::addRow("seed 1") << 1u << heap(60, {10, 57, 68, 78});
    QTest::addRow("seed 42") << 42u << heap(63, {50, 74, 74, 79});
    QTest::addRow("seed 2024") << 2024u << heap(68, {48, 67, 50, 60});
    QTest::addRow("largest seed") << 4294967295u << heap(9, {1, 86, 8, 90});
}

void TestKeySource::createHeapOfFiveFromSeed()
{
    QFETCH(std::uint32_t, seed);
    QFETCH(THeapRecord, heap);
    const std::int32_t ninth = KeysOfSeed(seed, 9).back();
    TRandomSource::Seed(seed);
    const THeap built(5);
    QCOMPARE(Text(THeapRecord::Of(built)), Text(heap));
    // The ninth key is the first one the next command draws.
    QCOMPARE(TRandomSource::Key(), ninth);
}

// Every key comes up about equally often: with 100000 draws each of the 100
// keys is expected 1000 times, with a standard deviation of about 31.5; six
// of those either way is far outside chance, and far inside a biased mapping
// that favoured some keys by a few percent.
void TestKeySource::keysAreUniform()
{
    TRandomSource::Seed(20240501u);
    std::vector<int> counts(100, 0);
    for (int i = 0; i < 100000; ++i) {
        const std::int32_t key = TRandomSource::Key();
        QVERIFY2(key >= 0 && key <= 99, qPrintable(QString::number(key)));
        ++counts[std::size_t(key)];
    }
    for (std::size_t key = 0; key < counts.size(); ++key)
        QVERIFY2(counts[key] > 1000 - 190 && counts[key] < 1000 + 190,
                 qPrintable(QStringLiteral("key %1 drawn %2 times").arg(key).arg(counts[key])));
}

void TestKeySource::seedBecomesTheSessionSeed()
{
    TRandomSource::Seed(42u);
    QCOMPARE(TRandomSource::SessionSeed(), 42u);
    TRandomSource::Seed(4294967295u);
    QCOMPARE(TRandomSource::SessionSeed(), 4294967295u);
    // Seeding again starts the seed's keys from the beginning.
    const std::vector<std::int32_t> first = KeysOfSeed(7u, 20);
    QCOMPARE(KeysOfSeed(7u, 20), first);
    QVERIFY(KeysOfSeed(8u, 20) != first);
}

void TestKeySource::restartReplaysTheSessionSeed()
{
    const std::vector<std::int32_t> first = KeysOfSeed(1234u, 30);
    TRandomSource::Restart();
    QCOMPARE(TRandomSource::SessionSeed(), 1234u);
    std::vector<std::int32_t> again;
    for (int i = 0; i < 30; ++i)
        again.push_back(TRandomSource::Key());
    QCOMPARE(again, first);
    // A restart halfway through goes back to the very first key, not to
    // where the last restart was.
    TRandomSource::Restart();
    TRandomSource::Key();
    TRandomSource::Restart();
    QCOMPARE(TRandomSource::Key(), first.front());
}

void TestKeySource::clockSeedIsTheSessionSeed()
{
    TRandomSource::Seed(3u);
    TRandomSource::SeedFromClock();
    const std::uint32_t seed = TRandomSource::SessionSeed();
    std::vector<std::int32_t> fromClock;
    for (int i = 0; i < 20; ++i)
        fromClock.push_back(TRandomSource::Key());
    // Reading the seed off the window and typing it in replays the session.
    QCOMPARE(KeysOfSeed(seed, 20), fromClock);
}

// The tests' fixed keys still replace every draw; taking them away returns
// to the seeded keys where they stood.
void TestKeySource::injectedDrawReplacesAndReturns()
{
    const std::vector<std::int32_t> seeded = KeysOfSeed(99u, 3);
    TRandomSource::Seed(99u);
    QCOMPARE(TRandomSource::Key(), seeded[0]);
    TRandomSource::Inject([] { return 77; });
    QCOMPARE(TRandomSource::Key(), 77);
    QCOMPARE(TRandomSource::Key(), 77);
    TRandomSource::Inject({});
    QCOMPARE(TRandomSource::Key(), seeded[1]);
    QCOMPARE(TRandomSource::SessionSeed(), 99u);
}

void TestKeySource::sameSeedSameKeysForHeapOperations_data()
{
    QTest::addColumn<std::uint32_t>("keySeed");
    QTest::addColumn<quint32>("commandSeed");

    QTest::addRow("seed 42, commands 1") << 42u << 1u;
    QTest::addRow("seed 0, commands 2") << 0u << 2u;
    QTest::addRow("largest seed, commands 3") << 4294967295u << 3u;
    const quint32 commands = TestSeed("sameSeedSameKeysForHeapOperations");
    const std::uint32_t keys = QRandomGenerator(commands).generate();
    QTest::addRow("random: commands %u (set QUORVEL_SEED to repeat)", commands) << keys << commands;
}

// The generator replays the same draws for the same heap operations: the
// model's side of a random session, run twice from the same seed, builds the
// same heaps. It shows nothing of the window, whose commands are run in
// TestSeedsInWindow.
void TestKeySource::sameSeedSameKeysForHeapOperations()
{
    QFETCH(std::uint32_t, keySeed);
    QFETCH(quint32, commandSeed);
    // Every command draws its pictures, which the sanitizers slow down most.
    const int commands = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 40 : 150;
    const std::vector<THeapRecord> first = HeapsOfSession(keySeed, commandSeed, commands);
    const std::vector<THeapRecord> second = HeapsOfSession(keySeed, commandSeed, commands);
    QCOMPARE(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        QVERIFY2(first[i] == second[i], qPrintable(QStringLiteral("command %1: %2 / %3")
                                                      .arg(i + 1)
                                                      .arg(Text(first[i]), Text(second[i]))));
}

QTEST_MAIN(TestKeySource)
#include "TestKeySource.moc"
