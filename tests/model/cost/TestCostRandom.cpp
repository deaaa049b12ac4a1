// The cost ledger over random sessions: lessons of random commands run
// without a window (TLessonReplay, which records their steps as the program
// does), with every figure checked after every command against what the
// heaps hold and against the count in binary, for the eager heap and the
// lazy one.

#include "Settings.h"
#include "TCommandTally.h"
#include "TCostLedger.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"
#include "TLessonCommand.h"
#include "TLessonReplay.h"
#include "TRandomSource.h"
#include "TestSeed.h"

#include <QtTest>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace {

using TKind = TLessonCommand::TKind;

// Enough sessions to meet every shape of root list on both heaps many times
// over, few enough to run in seconds; a tenth of them under the sanitizers.
int Sessions()
{
    return qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 1000 : 10000;
}
constexpr int MaxCommands = 6;
constexpr std::uint32_t DefaultSeed = 20240611u;

std::int32_t Popcount(std::int32_t n)
{
    return std::popcount(std::uint32_t(n));
}

std::vector<std::int32_t> KeysOf(const THeap &heap)
{
    std::vector<std::int32_t> keys;
    for (const TTreeRecord &tree : THeapRecord::Of(heap).Trees)
        keys.insert(keys.end(), tree.Keys.begin(), tree.Keys.end());
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The order of the root an extraction removes: the first with the smallest key.
std::int32_t MinimumOrder(const std::vector<std::int32_t> &rootKeys, const std::vector<std::int32_t> &orders)
{
    return orders[std::size_t(std::min_element(rootKeys.begin(), rootKeys.end()) - rootKeys.begin())];
}

QString Fault(const char *what, qint64 got, qint64 expected)
{
    return got == expected ? QString()
                           : QStringLiteral("%1: got %2, expected %3").arg(QLatin1String(what)).arg(got).arg(expected);
}

} // namespace

class TestCostRandom : public QObject {
    Q_OBJECT

private slots:
    void randomSessions();
};

void TestCostRandom::randomSessions()
{
    const std::uint32_t seed = TestSeed("randomSessions", DefaultSeed);
    std::mt19937 choices(seed);
    TRandomSource::Seed(seed);
    const auto pick = [&choices](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(choices);
    };
    const auto randomKeys = [&](std::int32_t count) {
        std::vector<std::int32_t> keys;
        for (std::int32_t i = 0; i < count; ++i)
            keys.push_back(pick(0, TRandomSource::KeyBound - 1));
        return keys;
    };

    QString where;
#define CHECK(expression)                                                                 \
    do {                                                                                  \
        const QString fault_ = (expression);                                              \
        QVERIFY2(fault_.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault_));    \
    } while (false)

    qint64 commands = 0, extractions = 0, adds = 0;
    const int sessions = Sessions();
    for (int session = 0; session < sessions; ++session) {
        TLesson lesson;
        TLessonReplay replay(&lesson);
        TCostLedger ledger;
        std::size_t given = 0;
        const int length = pick(1, MaxCommands);
        for (int c = 0; c < length; ++c) {
            TLessonCommand command;
            // Every session starts with a heap; extractions come often enough
            // to empty small heaps and to meet long lazy root lists.
            const int choice = c == 0 ? pick(0, 1) : pick(0, 9);
            if (choice <= 1) {
                command.Kind = TKind::Create;
                command.Random = choice == 0;
                if (command.Random)
                    command.Count = pick(0, MaxElements);
                else
                    command.Keys = randomKeys(pick(0, MaxElements));
            } else if (choice <= 3) {
                command.Kind = TKind::Unify;
                command.Random = choice == 2;
                if (command.Random)
                    command.Count = pick(0, MaxElements);
                else
                    command.Keys = randomKeys(pick(0, 12));
            } else if (choice <= 5) {
                command.Kind = TKind::Add;
                command.Random = choice == 4;
                command.Key = pick(0, TRandomSource::KeyBound - 1);
            } else {
                command.Kind = TKind::Extract;
            }
            where = QStringLiteral("seed %1, session %2, command %3 (%4)")
                        .arg(seed).arg(session).arg(c).arg(command.Text());

            const THeap *before = replay.Heap();
            const std::int32_t countBefore = before ? before->Count : 0;
            std::int32_t eagerMinimumOrder = 0;
            if (before && countBefore > 0) {
                const THeapRecord record = THeapRecord::Of(*before);
                eagerMinimumOrder = MinimumOrder(record.RootKeys(), record.Orders());
            }
            const std::int32_t lazyTreesBefore = ledger.Lazy().Trees();
            const std::int32_t lazyMinimumOrder = ledger.Lazy().Count() > 0
                ? MinimumOrder(ledger.Lazy().RootKeys(), ledger.Lazy().Orders()) : 0;
            const std::size_t rowsBefore = ledger.Commands().size();

            replay.Apply(command);
            for (; given < lesson.Steps().size(); ++given)
                ledger.Record(lesson.Steps()[given]);
            if (given == 0 || lesson.Steps().back().CommandNumber == std::int64_t(rowsBefore)) {
                // Extract minimum on an empty heap records nothing.
                CHECK(Fault("rows after a command without steps", qint64(ledger.Commands().size()), qint64(rowsBefore)));
                continue;
            }
            ++commands;
            const THeap &heap = *replay.Heap();
            const std::vector<TCommandCost> &rows = ledger.Commands();
            CHECK(Fault("rows", qint64(rows.size()), lesson.Steps().back().CommandNumber));
            const TCommandCost &row = rows.back();
            const TCommandCost *previous = rows.size() > 1 ? &rows[rows.size() - 2] : nullptr;
            QVERIFY2(row.Finished, qPrintable(where));

            // Φ starts at 0 and goes on from command to command, it is the
            // number of trees (twice that on the lazy heap), and the totals are the actual costs and the Φ
            // now: so the amortised total is never below the actual one.
            CHECK(Fault("eager Phi before", row.Eager.PhiBefore, previous ? previous->Eager.PhiAfter : 0));
            CHECK(Fault("lazy Phi before", row.Lazy.PhiBefore, previous ? previous->Lazy.PhiAfter : 0));
            CHECK(Fault("eager Phi after", row.Eager.PhiAfter, qint64(heap.Trees().size())));
            CHECK(Fault("lazy Phi after", row.Lazy.PhiAfter, 2 * ledger.Lazy().Trees()));
            CHECK(Fault("eager totals", row.EagerTotal.Amortised - row.EagerTotal.Actual, row.Eager.PhiAfter));
            CHECK(Fault("lazy totals", row.LazyTotal.Amortised - row.LazyTotal.Actual, row.Lazy.PhiAfter));
            QVERIFY2(row.EagerTotal.Amortised >= row.EagerTotal.Actual, qPrintable(where));
            QVERIFY2(row.LazyTotal.Amortised >= row.LazyTotal.Actual, qPrintable(where));
            CHECK(Fault("eager actual total", row.EagerTotal.Actual - (previous ? previous->EagerTotal.Actual : 0),
                        row.Eager.Actual));
            CHECK(Fault("lazy actual total", row.LazyTotal.Actual - (previous ? previous->LazyTotal.Actual : 0),
                        row.Lazy.Actual));

            // Both heaps hold the same keys, extractions included.
            QVERIFY2(ledger.Lazy().Keys() == KeysOf(heap), qPrintable(where));

            switch (row.Command) {
            case TCommandKind::Create:
            case TCommandKind::CreateFromKeys:
                // One per element on both heaps.
                CHECK(Fault("eager create", row.Eager.Actual, heap.Count));
                CHECK(Fault("lazy create", row.Lazy.Actual, heap.Count));
                break;
            case TCommandKind::Union:
            case TCommandKind::Add:
            case TCommandKind::AddKey: {
                // The second heap's roots, one per 1 of its count, and on the
                // eager heap a link for every carry of the sum.
                const std::int32_t second = heap.Count - countBefore;
                CHECK(Fault("eager union", row.Eager.Actual, Popcount(second) + BinaryCarries(countBefore, second)));
                CHECK(Fault("lazy union", row.Lazy.Actual, Popcount(second)));
                if (row.Command != TCommandKind::Union) {
                    ++adds;
                    QVERIFY2(row.Eager.Amortised() <= 2, qPrintable(where));
                }
                break;
            }
            case TCommandKind::Extract: {
                ++extractions;
                // Every root searched, the removed root's children returned,
                // and one link for each tree fewer than the list then holds.
                const std::int32_t eagerLinks = Popcount(countBefore) - 1 + eagerMinimumOrder - Popcount(heap.Count);
                CHECK(Fault("eager extraction", row.Eager.Actual,
                            Popcount(countBefore) + eagerMinimumOrder + eagerLinks));
                const std::int32_t lazyLinks = lazyTreesBefore - 1 + lazyMinimumOrder - ledger.Lazy().Trees();
                CHECK(Fault("lazy extraction", row.Lazy.Actual, lazyTreesBefore + lazyMinimumOrder + lazyLinks));
                // Consolidated: no two trees of an order, so no more trees
                // than the eager heap has.
                const std::vector<std::int32_t> orders = ledger.Lazy().Orders();
                QVERIFY2(std::adjacent_find(orders.begin(), orders.end(), std::greater_equal<>()) == orders.end(),
                         qPrintable(where));
                QVERIFY2(ledger.Lazy().Trees() == Popcount(heap.Count), qPrintable(where));
                break;
            }
            case TCommandKind::DecreaseKey:
            case TCommandKind::Delete:
                // These sessions make neither; TestDecreaseCost checks them.
                break;
            }
        }
    }
#undef CHECK
    qInfo("%d sessions: %lld commands, %lld adds, %lld extractions", sessions, commands, adds, extractions);
    QVERIFY(extractions > 0 && adds > 0);
}

QTEST_MAIN(TestCostRandom)
#include "TestCostRandom.moc"
