// The step a rise makes next, worked out before it is made: for every node
// of random heaps, decreased or deleted, the step announced before each
// SwapUp is the very one SwapUp then reports, and none is announced once
// the rise is over or before it begins.

#include "DecreaseFixture.h"
#include "KeyText.h"
#include "Settings.h"
#include "TRandomSource.h"
#include "TRiseStep.h"

#include <QtTest>

#include <random>
#include <type_traits>
#include <variant>

using namespace DecreaseFixture;

namespace {

// Every field of a rise's step, so that two steps compare as text.
QString StepText(const std::optional<TStepEvent> &event)
{
    if (!event)
        return QStringLiteral("none");
    if (const auto *swapped = std::get_if<TSwappedEvent>(&*event))
        return QStringLiteral("swap %1 with %2 in tree %3 of order %4 from %5 to %6, number %7")
            .arg(KeyText(swapped->Key), KeyText(swapped->ParentKey))
            .arg(swapped->Tree).arg(swapped->Order).arg(swapped->From).arg(swapped->To).arg(swapped->Number);
    if (const auto *settled = std::get_if<TSettledEvent>(&*event))
        return QStringLiteral("stays %1 in tree %2 of order %3 at %4, root %5, under %6, after %7")
            .arg(KeyText(settled->Key))
            .arg(settled->Tree).arg(settled->Order).arg(settled->Node).arg(settled->AtRoot)
            .arg(settled->AtRoot ? QStringLiteral("-") : KeyText(settled->ParentKey))
            .arg(settled->Swaps);
    return QStringLiteral("another step");
}

// Runs the rise of a begun heap, and returns the first step whose
// announcement differed from what SwapUp reported, or an empty text.
QString CheckRise(THeap &heap)
{
    std::optional<TStepEvent> reported;
    heap.OnEvent = [&reported](const TStepEvent &event) { reported = event; };
    for (int step = 0;; ++step) {
        const QString announced = StepText(NextRiseStep(heap));
        reported.reset();
        const bool more = heap.SwapUp();
        const QString made = StepText(reported);
        if (announced != made)
            return QStringLiteral("step %1: announced %2, made %3").arg(step).arg(announced, made);
        if (!more)
            break;
    }
    heap.OnEvent = nullptr;
    if (NextRiseStep(heap))
        return QStringLiteral("a step announced after the rise: %1").arg(StepText(NextRiseStep(heap)));
    return {};
}

} // namespace

class TestRiseStep : public QObject {
    Q_OBJECT

private slots:
    void noneWithoutARise();
    void announcedIsMade();
};

void TestRiseStep::noneWithoutARise()
{
    const auto heap = THeapRecord{{TTreeRecord{0, {9}}, TTreeRecord{1, {3, 12}}}}.Rebuild();
    QCOMPARE(StepText(NextRiseStep(*heap)), QStringLiteral("none"));
    QVERIFY(heap->DecreaseKeyBegin(1, 1, 1));
    QCOMPARE(StepText(NextRiseStep(*heap)),
             QStringLiteral("swap 1 with 3 in tree 1 of order 1 from 1 to 0, number 1"));
    // Another operation ends the rise where it has got to.
    heap->ExtractMin();
    QCOMPARE(StepText(NextRiseStep(*heap)), QStringLiteral("none"));
}

// Nodes of every depth of heaps of 1 to 35 elements, decreased to a
// random smaller key and deleted.
void TestRiseStep::announcedIsMade()
{
    // Every step redraws the heap, which costs: one seed, and in each tree
    // every second node besides its last (every sixth under the
    // sanitizers) still meet every size and every depth.
    const std::size_t every = qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 6 : 2;
    int rises = 0;
    for (const std::uint32_t seed : {7u}) {
        std::mt19937 choices(seed);
        for (std::int32_t n = 1; n <= MaxElements; ++n) {
            TRandomSource::Seed(seed * 100 + std::uint32_t(n));
            const THeapRecord record = THeapRecord::Of(THeap(static_cast<std::uint16_t>(n)));
            for (std::size_t t = 0; t < record.Trees.size(); ++t) {
                const std::size_t size = record.Trees[t].Keys.size();
                for (std::size_t i = 0; i < size; ++i) {
                    if (i % every != 0 && i + 1 != size)
                        continue;
                    const std::int32_t key = record.Trees[t].Keys[i];
                    const QString where = QStringLiteral("seed %1, %2, node %3/%4").arg(seed).arg(Keys(record)).arg(t).arg(i);
                    for (const bool deleting : {false, true}) {
                        if (!deleting && key == 0)
                            continue;
                        const auto heap = record.Rebuild();
                        const std::int32_t newKey =
                            deleting ? MinusInfinity : std::uniform_int_distribution<std::int32_t>(0, key - 1)(choices);
                        QVERIFY(deleting ? heap->DeleteBegin(t, std::int32_t(i))
                                         : heap->DecreaseKeyBegin(t, std::int32_t(i), newKey));
                        const QString fault = CheckRise(*heap);
                        QVERIFY2(fault.isEmpty(), qPrintable(where + QStringLiteral(" to ") + KeyText(newKey)
                                                             + QStringLiteral(": ") + fault));
                        ++rises;
                    }
                }
            }
        }
    }
    qInfo("%d rises", rises);
}

QTEST_MAIN(TestRiseStep)
#include "TestRiseStep.moc"
