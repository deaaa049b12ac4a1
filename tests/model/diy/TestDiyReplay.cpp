// Do it yourself mode against the program's own consolidation, for every
// union of a and b elements with a + b <= 35 and every extraction from
// heaps of 1 to 35 elements, with random keys and with keys drawn from very
// few values (so that equal roots meet in every kind of link): replaying
// the check's right move at each step, made with THeap::LinkNext, is
// accepted, reports the very links Consolidate reports and ends with the
// heap Consolidate builds; at each step every other move is refused with
// the kind of mistake worked out from the link the program makes next, and
// judging leaves the heap as it was.

#include "DiyFixture.h"
#include "Settings.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TMove.h"
#include "TMoveCheck.h"
#include "TMoveVerdict.h"
#include "TRandomSource.h"

#include <QtTest>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

using namespace DiyFixture;

namespace {

// Key draws for one group of runs: uniform over `values` keys from a seeded
// generator of the test's own.
class DrawnKeys {
public:
    DrawnKeys(std::uint32_t seed, std::int32_t values)
        : generator_(seed)
        , uniform_(0, values - 1)
    {
        TRandomSource::Inject([this] { return uniform_(generator_); });
    }
    ~DrawnKeys() { TRandomSource::Inject({}); }
    DrawnKeys(const DrawnKeys &) = delete;
    DrawnKeys &operator=(const DrawnKeys &) = delete;

private:
    std::mt19937 generator_;
    std::uniform_int_distribution<std::int32_t> uniform_;
};

struct KeyGroup {
    std::uint32_t seed;
    std::int32_t values;
};

// Random keys, keys of two or three values, and all keys equal. Under the
// sanitizers, which make every picture several times slower, random keys
// and keys of two values, which meet the ties too.
std::vector<KeyGroup> KeyGroups()
{
    if (qEnvironmentVariableIsSet("QUORVEL_SANITIZED"))
        return {{11u, TRandomSource::KeyBound}, {12u, 2}};
    return {{11u, TRandomSource::KeyBound}, {21u, TRandomSource::KeyBound}, {31u, TRandomSource::KeyBound},
            {12u, 2}, {22u, 3}, {32u, 2}, {13u, 1}};
}

// An extraction is cheap beside the unions, and each count has one shape
// of heap only, so each is tried with several draws of keys.
constexpr std::int32_t ExtractionRounds = 4;

QString LinkText(const TLinkedEvent &link)
{
    QStringList after;
    for (const std::int32_t degree : link.DegreesAfter)
        after.append(QString::number(degree));
    return QStringLiteral("order %1 at %2,%3 keys %4,%5 parent %6 child %7 equal %8 stepped over %9 after %10")
        .arg(link.Order).arg(link.EarlierPosition).arg(link.LaterPosition)
        .arg(link.EarlierKey).arg(link.LaterKey).arg(link.ParentKey).arg(link.ChildKey)
        .arg(link.EqualKeys).arg(link.SteppedOver).arg(after.join(QLatin1Char(' ')));
}

// Every report a heap makes while it links, in order, as text.
class Reports {
public:
    explicit Reports(THeap &heap)
        : heap_(heap)
    {
        heap.OnLinkPlanned = [this](const TLinkedEvent &link) {
            planned.push_back(link);
            log.append(QStringLiteral("planned ") + LinkText(link));
        };
        heap.OnEvent = [this, &heap](const TStepEvent &event) {
            const auto *link = std::get_if<TLinkedEvent>(&event);
            log.append(link ? QStringLiteral("linked ") + LinkText(*link)
                            : QStringLiteral("event %1").arg(event.index()));
            // Render makes the picture one cell wider than the trees side by side.
            std::int32_t width = CellSize;
            for (const auto &tree : heap.Trees())
                width += tree->Picture.Width();
            log.append(heap.Picture.Width() == width
                           ? QStringLiteral("picture %1 x %2").arg(heap.Picture.Width()).arg(heap.Picture.Height())
                           : QStringLiteral("stale picture"));
        };
        heap.OnLink = [this] { log.append(QStringLiteral("shown")); };
    }
    ~Reports()
    {
        heap_.OnLinkPlanned = {};
        heap_.OnEvent = {};
        heap_.OnLink = {};
    }
    Reports(const Reports &) = delete;
    Reports &operator=(const Reports &) = delete;

    std::vector<TLinkedEvent> planned;
    QStringList log;

private:
    THeap &heap_;
};

// The kind of mistake a link move makes, worked out from the link the
// program makes next (none once it links no more) and the trees themselves;
// nothing where two trees share an order although the program links no more.
std::optional<TMistake> ExpectedMistake(const THeap &heap, const TLinkedEvent *next, std::int32_t child,
                                        std::int32_t parent)
{
    const auto &trees = heap.Trees();
    const TBinomTree &c = *trees[std::size_t(child)];
    const TBinomTree &p = *trees[std::size_t(parent)];
    if (c.Degree() != p.Degree())
        return TMistake::OrdersDiffer;
    if (next == nullptr)
        return std::nullopt;
    const bool pair = (child == next->EarlierPosition && parent == next->LaterPosition)
                      || (child == next->LaterPosition && parent == next->EarlierPosition);
    if (pair) {
        const std::int32_t rightParent =
            next->ParentKey == next->LaterKey ? next->LaterPosition : next->EarlierPosition;
        if (parent == rightParent)
            return TMistake::None;
        return c.Root()->Key == p.Root()->Key ? TMistake::EqualKeys : TMistake::HeapOrder;
    }
    const std::int32_t first = next->EarlierPosition - 1;
    if (next->SteppedOver && (child == first || parent == first))
        return TMistake::FirstOfThree;
    return TMistake::NotNextPair;
}

struct Counts {
    qint64 runs = 0;
    qint64 steps = 0;
    qint64 judged = 0;
    // How often each kind of verdict was given, indexed by TMistake.
    std::array<qint64, std::size_t(TMistake::NotFirstOfEqual) + 1> kinds{};

    void Judged(TMistake kind)
    {
        ++judged;
        ++kinds[std::size_t(kind)];
    }
    // The kinds among `wanted` that never came up: the runs would not show
    // a fault in them.
    QStringList Missing(const std::vector<TMistake> &wanted) const
    {
        QStringList missing;
        for (const TMistake kind : wanted) {
            if (kinds[std::size_t(kind)] == 0)
                missing.append(MistakeName(kind));
        }
        return missing;
    }
};

// Consolidates heap one learner step at a time, as Do it yourself mode
// does, and checks every step against the program's own consolidation of a
// copy. Returns a fault, or an empty string.
QString ReplayConsolidation(THeap &heap, const QString &where, Counts &counts)
{
    const THeapRecord start = THeapRecord::Of(heap);
    std::unique_ptr<THeap> program = start.Rebuild();
    Reports programReports(*program);
    program->Consolidate();

    Reports learnerReports(heap);
    const std::int32_t links = std::int32_t(programReports.planned.size());
    for (std::int32_t step = 0;; ++step) {
        ++counts.steps;
        const QString at = QStringLiteral("%1, step %2 (%3)").arg(where).arg(step).arg(HeapFixture::RootList(heap));
        const TLinkedEvent *next = step < links ? &programReports.planned[std::size_t(step)] : nullptr;
        const THeapRecord before = THeapRecord::Of(heap);
        const TMoveCheck check(TDiyPhase::Consolidate, heap);

        TMove expected = TMove::Finished();
        if (next) {
            const bool laterOnTop = next->ParentKey == next->LaterKey;
            expected = laterOnTop ? TMove::Link(next->EarlierPosition, next->LaterPosition)
                                  : TMove::Link(next->LaterPosition, next->EarlierPosition);
        }
        if (!(check.Next() == expected))
            return at + QStringLiteral(": next move %1, the program makes %2")
                            .arg(MoveName(check.Next()), MoveName(expected));

        const std::int32_t roots = std::int32_t(heap.Trees().size());
        for (std::int32_t child = 0; child < roots; ++child) {
            for (std::int32_t parent = 0; parent < roots; ++parent) {
                if (child == parent)
                    continue;
                const TMove move = TMove::Link(child, parent);
                const std::optional<TMistake> want = ExpectedMistake(heap, next, child, parent);
                if (!want)
                    return at + QStringLiteral(": two trees of one order where the program links no more");
                const TMoveVerdict verdict = check.Judge(move);
                counts.Judged(verdict.Mistake);
                if (verdict.Mistake != *want)
                    return at + QStringLiteral(": %1 judged %2, expected %3")
                                    .arg(MoveName(move), MistakeName(verdict.Mistake), MistakeName(*want));
                if (verdict.Reason.isEmpty() != verdict.Right())
                    return at + QStringLiteral(": %1 has the reason \"%2\"").arg(MoveName(move), verdict.Reason);
            }
        }
        const TMoveVerdict finished = check.Judge(TMove::Finished());
        counts.Judged(finished.Mistake);
        const TMistake wantFinished = next ? TMistake::NotFinished : TMistake::None;
        if (finished.Mistake != wantFinished)
            return at + QStringLiteral(": finished judged %1, expected %2")
                            .arg(MistakeName(finished.Mistake), MistakeName(wantFinished));
        if (!(THeapRecord::Of(heap) == before))
            return at + QStringLiteral(": judging changed the heap");

        if (!next)
            break;
        if (!heap.LinkNext())
            return at + QStringLiteral(": LinkNext made no link where the program makes one");
    }
    if (heap.LinkNext())
        return where + QStringLiteral(": LinkNext linked after the last link");
    if (!(THeapRecord::Of(heap) == THeapRecord::Of(*program)))
        return where + QStringLiteral(": the heap differs from the program's: %1 against %2")
                           .arg(HeapFixture::RootList(heap), HeapFixture::RootList(*program));
    // Each link is planned, made and redrawn, reported, and then shown.
    for (qsizetype j = 0; j < learnerReports.log.size(); ++j) {
        static const QStringList order{"planned ", "linked ", "picture ", "shown"};
        if (!learnerReports.log[j].startsWith(order[j % order.size()]) || learnerReports.log.size() != 4 * links)
            return where + QStringLiteral(": a link was not planned, redrawn, reported and shown in turn:\n  %1")
                               .arg(learnerReports.log.join(QStringLiteral("\n  ")));
    }
    if (learnerReports.log != programReports.log)
        return where + QStringLiteral(": the reports differ:\n  %1\nagainst the program's\n  %2")
                           .arg(learnerReports.log.join(QStringLiteral("\n  ")),
                                programReports.log.join(QStringLiteral("\n  ")));
    if (heap.Picture.Width() != program->Picture.Width() || heap.Picture.Height() != program->Picture.Height())
        return where + QStringLiteral(": the picture's size differs from the program's");
    return QString();
}

// The pick of Extract minimum: the right pick is the root the program's
// extraction removes, and every other root is refused with its reason.
QString ReplayPick(THeap &heap, const QString &where, Counts &counts)
{
    std::unique_ptr<THeap> program = THeapRecord::Of(heap).Rebuild();
    std::int32_t removed = -1;
    program->OnEvent = [&removed](const TStepEvent &event) {
        if (const auto *extracted = std::get_if<TExtractedEvent>(&event))
            removed = extracted->Position;
    };
    program->ExtractMin();

    const THeapRecord before = THeapRecord::Of(heap);
    const TMoveCheck check(TDiyPhase::PickMinimum, heap);
    if (!(check.Next() == TMove::Pick(removed)))
        return where + QStringLiteral(": next move %1, the program removes root %2")
                           .arg(MoveName(check.Next()))
                           .arg(removed);
    const std::int32_t smallest = heap.Trees()[std::size_t(removed)]->Root()->Key;
    for (std::int32_t position = 0; position < std::int32_t(heap.Trees().size()); ++position) {
        const std::int32_t key = heap.Trees()[std::size_t(position)]->Root()->Key;
        const TMistake want = position == removed ? TMistake::None
                              : key == smallest   ? TMistake::NotFirstOfEqual
                                                  : TMistake::NotSmallest;
        const TMoveVerdict verdict = check.Judge(TMove::Pick(position));
        counts.Judged(verdict.Mistake);
        if (verdict.Mistake != want)
            return where + QStringLiteral(": pick %1 judged %2, expected %3")
                               .arg(position)
                               .arg(MistakeName(verdict.Mistake), MistakeName(want));
    }
    if (!(THeapRecord::Of(heap) == before))
        return where + QStringLiteral(": judging the picks changed the heap");
    heap.ExtractMin();
    if (!(THeapRecord::Of(heap) == THeapRecord::Of(*program)))
        return where + QStringLiteral(": the extraction left another list than the program's");
    return QString();
}

} // namespace

class TestDiyReplay : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void everyUnion();
    void everyExtraction();
};

void TestDiyReplay::cleanup()
{
    TRandomSource::Inject({});
}

void TestDiyReplay::everyUnion()
{
    Counts counts;
    for (const KeyGroup &group : KeyGroups()) {
        const DrawnKeys keys(group.seed, group.values);
        for (std::int32_t a = 0; a <= MaxElements; ++a) {
            for (std::int32_t b = 0; a + b <= MaxElements; ++b) {
                const QString where =
                    QStringLiteral("keys %1 of %2, union of %3 and %4").arg(group.seed).arg(group.values).arg(a).arg(b);
                THeap heap(static_cast<std::uint16_t>(a));
                THeap second(static_cast<std::uint16_t>(b));
                second.MergeInto(heap);
                ++counts.runs;
                const QString fault = ReplayConsolidation(heap, where, counts);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }
    }
    qInfo("%lld unions, %lld steps, %lld moves judged", counts.runs, counts.steps, counts.judged);
    const QStringList missing = counts.Missing({TMistake::None, TMistake::OrdersDiffer, TMistake::NotNextPair,
                                                TMistake::FirstOfThree, TMistake::HeapOrder, TMistake::EqualKeys,
                                                TMistake::NotFinished});
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("never judged: ") + missing.join(QStringLiteral(", "))));
}

void TestDiyReplay::everyExtraction()
{
    Counts counts;
    for (const KeyGroup &group : KeyGroups()) {
        const DrawnKeys keys(group.seed, group.values);
        for (std::int32_t n = 1; n <= MaxElements; ++n) {
            for (std::int32_t round = 0; round < ExtractionRounds; ++round) {
                const QString where = QStringLiteral("keys %1 of %2, extraction from %3, round %4")
                                          .arg(group.seed).arg(group.values).arg(n).arg(round);
                THeap heap(static_cast<std::uint16_t>(n));
                ++counts.runs;
                QString fault = ReplayPick(heap, where, counts);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
                fault = ReplayConsolidation(heap, where, counts);
                QVERIFY2(fault.isEmpty(), qPrintable(fault));
            }
        }
    }
    qInfo("%lld extractions, %lld steps, %lld moves judged", counts.runs, counts.steps, counts.judged);
    const QStringList missing = counts.Missing({TMistake::None, TMistake::OrdersDiffer, TMistake::NotNextPair,
                                                TMistake::FirstOfThree, TMistake::HeapOrder, TMistake::EqualKeys,
                                                TMistake::NotFinished, TMistake::NotSmallest,
                                                TMistake::NotFirstOfEqual});
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("never judged: ") + missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestDiyReplay)
#include "TestDiyReplay.moc"
