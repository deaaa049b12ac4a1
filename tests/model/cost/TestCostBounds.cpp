// The bounds that each heap's potential proves, checked over random
// sessions of every command: on the eager heap (Φ one per tree) an Add
// costs 2 amortised, a union 2 per tree it brings and an Extract minimum
// from n elements at most 3 floor(log2 n); on the lazy heap (Φ two per
// tree) an Add costs 3, a union 3 per tree, and an Extract minimum at most
// 3 floor(log2 n) too, however long the root list the unions left. A
// decrease costs at most floor(log2 n) on both, its swaps, and a delete
// its swaps and an extraction, at most 4 floor(log2 n).

#include "Settings.h"
#include "TCostLedger.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TLessonCommand.h"
#include "TLessonReplay.h"
#include "TRandomSource.h"
#include "TestSeed.h"

#include <QtTest>

#include <bit>
#include <cstdint>
#include <random>

namespace {

using TKind = TLessonCommand::TKind;

constexpr std::uint32_t DefaultSeed = 20270102u;

// floor(log2 n) for n >= 1.
std::int32_t Log2(std::int32_t n)
{
    return std::int32_t(std::bit_width(std::uint32_t(n))) - 1;
}

std::int32_t Popcount(std::int32_t n)
{
    return std::popcount(std::uint32_t(n));
}

// Runs lesson commands and gives the ledger every step they record.
struct TSession {
    TLesson lesson;
    TLessonReplay replay{&lesson};
    TCostLedger ledger;
    std::size_t given = 0;

    void Apply(const TLessonCommand &command)
    {
        replay.Apply(command);
        for (; given < lesson.Steps().size(); ++given)
            ledger.Record(lesson.Steps()[given]);
    }
};

TLessonCommand Command(TKind kind, std::int32_t key = 0)
{
    TLessonCommand command;
    command.Kind = kind;
    command.Key = key;
    return command;
}

} // namespace

class TestCostBounds : public QObject {
    Q_OBJECT

private slots:
    void extractionAfterThirtyFiveAdds();
    void randomSessions();
};

// The lazy heap's 35 roots are all looked at and linked into 2 trees: 35 +
// 32 = 67 units, which Φ, 70 before and 4 after, pays but 1 of.
void TestCostBounds::extractionAfterThirtyFiveAdds()
{
    TSession session;
    session.Apply(Command(TKind::Create));
    for (std::int32_t key = 1; key <= 35; ++key)
        session.Apply(Command(TKind::Add, key));
    session.Apply(Command(TKind::Extract));
    const TCommandCost &row = session.ledger.Commands().back();
    QCOMPARE(row.Command, TCommandKind::Extract);
    QCOMPARE(row.Lazy, (TCostFigures{67, 70, 4}));
    QCOMPARE(row.Lazy.Amortised(), 1);
    QVERIFY(row.Lazy.Amortised() <= 3 * Log2(35));
    // The eager heap of 35 = 100011 looks at 3 roots and returns the 5
    // children of the tree of 32, whose root is 1; its 7 trees then link
    // into the 2 of 34 = 100010, 5 links: 3 + 5 + 5 = 13.
    QCOMPARE(row.Eager, (TCostFigures{13, 3, 2}));
}

void TestCostBounds::randomSessions()
{
    const std::uint32_t seed = TestSeed("randomSessions", DefaultSeed);
    std::mt19937 choices(seed);
    TRandomSource::Seed(seed);
    const auto pick = [&choices](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(choices);
    };
    const int sessions = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 100 : 1000;
    std::int64_t counted[8] = {};
    for (int s = 0; s < sessions; ++s) {
        TSession session;
        TLessonCommand create = Command(TKind::Create);
        create.Random = true;
        create.Count = pick(0, 8);
        session.Apply(create);
        // Long sessions with many adds, so that the lazy heap meets long root
        // lists before an extraction.
        const int length = pick(1, 45);
        for (int c = 0; c < length; ++c) {
            const THeap &before = *session.replay.Heap();
            const std::int32_t n = before.Count;
            TLessonCommand command;
            const int choice = pick(0, 19);
            if (choice < 10 && n < MaxElements) {
                command = Command(TKind::Add, pick(0, TRandomSource::KeyBound - 1));
            } else if (choice < 12 && n < MaxElements) {
                command = Command(TKind::Unify);
                command.Random = true;
                command.Count = pick(0, MaxElements - n);
            } else if (choice < 16 || n == 0) {
                command = Command(TKind::Extract);
            } else {
                // A key the heap holds, its first node in list order going.
                const THeapRecord record = THeapRecord::Of(before);
                const TTreeRecord &tree = record.Trees[std::size_t(pick(0, std::int32_t(record.Trees.size()) - 1))];
                const std::int32_t key = tree.Keys[std::size_t(pick(0, std::int32_t(tree.Keys.size()) - 1))];
                command = Command(key > 0 && choice < 18 ? TKind::Decrease : TKind::Delete, key);
                if (command.Kind == TKind::Decrease)
                    command.NewKey = pick(0, key - 1);
            }
            const std::size_t rows = session.ledger.Commands().size();
            session.Apply(command);
            if (session.ledger.Commands().size() == rows)
                continue; // Extract minimum on an empty heap records nothing.
            const TCommandCost &row = session.ledger.Commands().back();
            const QString where = QStringLiteral("seed %1, session %2, command %3 (%4) on %5 elements: "
                                                 "eager %6 (Phi %7 to %8), lazy %9 (Phi %10 to %11)")
                                      .arg(seed).arg(s).arg(c).arg(command.Text()).arg(n)
                                      .arg(row.Eager.Actual).arg(row.Eager.PhiBefore).arg(row.Eager.PhiAfter)
                                      .arg(row.Lazy.Actual).arg(row.Lazy.PhiBefore).arg(row.Lazy.PhiAfter);
            const QByteArray text = where.toUtf8();
            const char *at = text.constData();
            QVERIFY2(row.Finished, at);
            QVERIFY2(row.Lazy.PhiAfter == 2 * session.ledger.Lazy().Trees(), at);
            QVERIFY2(row.Eager.PhiAfter == std::int32_t(session.replay.Heap()->Trees().size()), at);
            QVERIFY2(session.ledger.ElementsKnown(), at);
            const std::int32_t eager = row.Eager.Amortised();
            const std::int32_t lazy = row.Lazy.Amortised();
            ++counted[int(row.Command)];
            switch (row.Command) {
            case TCommandKind::AddKey:
            case TCommandKind::Add:
                QVERIFY2(eager == 2 && lazy == 3, at);
                break;
            case TCommandKind::Union: {
                const std::int32_t trees = Popcount(session.replay.Heap()->Count - n);
                QVERIFY2(eager == 2 * trees && lazy == 3 * trees, at);
                break;
            }
            case TCommandKind::Extract:
                QVERIFY2(eager <= 3 * Log2(n) && lazy <= 3 * Log2(n), at);
                break;
            case TCommandKind::DecreaseKey:
                QVERIFY2(eager <= Log2(n) && lazy <= Log2(n), at);
                break;
            case TCommandKind::Delete:
                QVERIFY2(eager <= 4 * Log2(n) && lazy <= 4 * Log2(n), at);
                break;
            case TCommandKind::Create:
            case TCommandKind::CreateFromKeys:
                QFAIL(at);
            }
        }
    }
    qInfo("adds %lld, unions %lld, extractions %lld, decreases %lld, deletes %lld",
          qlonglong(counted[int(TCommandKind::AddKey)]), qlonglong(counted[int(TCommandKind::Union)]),
          qlonglong(counted[int(TCommandKind::Extract)]), qlonglong(counted[int(TCommandKind::DecreaseKey)]),
          qlonglong(counted[int(TCommandKind::Delete)]));
    QVERIFY(counted[int(TCommandKind::AddKey)] > 0 && counted[int(TCommandKind::Extract)] > 0
            && counted[int(TCommandKind::DecreaseKey)] > 0 && counted[int(TCommandKind::Delete)] > 0);
}

QTEST_MAIN(TestCostBounds)
#include "TestCostBounds.moc"
