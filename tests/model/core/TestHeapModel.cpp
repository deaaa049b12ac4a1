// The heap against a plain multiset of keys: random sequences of creating,
// merging and extracting, with every invariant of the trees, the root list
// and the picture checked after every single operation.

#include "HeapInvariants.h"
#include "Settings.h"
#include "THeap.h"
#include "TRandomSource.h"
#include "TestSeed.h"

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <vector>

namespace {

using Keys = std::multiset<std::int32_t>;

// Enough sequences to meet every shape of root list many times over, few
// enough to run in seconds; a fifth of them under the sanitizers, which
// make every picture several times slower.
int Sequences()
{
    return qEnvironmentVariableIsSet("QUORVEL_SANITIZED") ? 2000 : 10000;
}
constexpr int MaxOperations = 4;
constexpr std::uint32_t DefaultSeed = 20240607u;

QString Fault(const char *what, qint64 got, qint64 expected)
{
    return QStringLiteral("%1: got %2, expected %3").arg(QLatin1String(what)).arg(got).arg(expected);
}

QString Expect(const char *what, qint64 got, qint64 expected)
{
    return got == expected ? QString() : Fault(what, got, expected);
}

QString HeapFault(const THeap &heap, const Keys &expected, bool consolidated)
{
    return QString::fromStdString(CheckHeap(heap, expected, consolidated ? THeapState::Consolidated : THeapState::Merged));
}

QString PictureFault(const THeap &heap, std::int32_t heightBefore)
{
    return QString::fromStdString(CheckPicture(heap, heightBefore));
}

std::int32_t MinimumRootKey(const THeap &heap)
{
    std::int32_t minimum = INT32_MAX;
    for (const auto &tree : heap.Trees())
        minimum = std::min(minimum, tree->Root()->Key);
    return minimum;
}

// The random source for the heaps under test: its own generator, so that
// the keys do not depend on how the sequences are chosen, and a record of
// what it handed out.
class RecordedKeys {
public:
    explicit RecordedKeys(std::uint32_t seed)
        : generator_(seed)
    {
        TRandomSource::Inject([this] {
            const std::int32_t key = uniform_(generator_);
            drawn.insert(key);
            return key;
        });
    }
    ~RecordedKeys() { TRandomSource::Inject({}); }
    RecordedKeys(const RecordedKeys &) = delete;
    RecordedKeys &operator=(const RecordedKeys &) = delete;

    Keys drawn;

private:
    std::mt19937 generator_;
    std::uniform_int_distribution<std::int32_t> uniform_{0, TRandomSource::KeyBound - 1};
};

// A new heap of n elements whose keys are some of the keys drawn for it.
std::unique_ptr<THeap> Created(std::int32_t n, RecordedKeys &source, Keys &keys, QString &fault)
{
    source.drawn.clear();
    auto heap = std::make_unique<THeap>(static_cast<std::uint16_t>(n));
    keys.clear();
    for (const auto &tree : heap->Trees())
        CheckTree(*tree, keys);
    if (qint64(keys.size()) != n)
        fault = Fault("keys in a new heap", qint64(keys.size()), n);
    else if (!std::includes(source.drawn.begin(), source.drawn.end(), keys.begin(), keys.end()))
        fault = QStringLiteral("a new heap holds a key that was never drawn");
    else
        fault = HeapFault(*heap, keys, true);
    return heap;
}

} // namespace

class TestHeapModel : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void randomSequencesAgainstMultiset();
};

void TestHeapModel::cleanup()
{
    TRandomSource::Inject({});
}

void TestHeapModel::randomSequencesAgainstMultiset()
{
    const std::uint32_t seed = TestSeed("randomSequencesAgainstMultiset", DefaultSeed);
    std::mt19937 choices(seed);
    RecordedKeys source(seed + 1);
    auto below = [&choices](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(choices);
    };

    QString where;
#define CHECK_FAULT(expression)                                                           \
    do {                                                                                  \
        const QString fault_ = (expression);                                              \
        QVERIFY2(fault_.isEmpty(), qPrintable(where + QStringLiteral(": ") + fault_));    \
    } while (false)

    qint64 merges = 0, extractions = 0, links = 0;
    const int sequences = Sequences();
    for (int sequence = 0; sequence < sequences; ++sequence) {
        Keys reference;
        QString fault;
        where = QStringLiteral("seed %1, sequence %2, create").arg(seed).arg(sequence);
        std::unique_ptr<THeap> heap = Created(below(0, MaxElements), source, reference, fault);
        CHECK_FAULT(fault);

        // Every display step sees a heap that is rendered for it. Rendering
        // is most of the cost, so the test renders only where Consolidate
        // did not.
        std::int32_t height = heap->Picture.Height();
        std::int32_t linksSeen = 0;
        QString linkFault;
        heap->OnLink = [&] {
            ++linksSeen;
            if (linkFault.isEmpty())
                linkFault = PictureFault(*heap, height);
            height = heap->Picture.Height();
        };

        const int operations = below(1, MaxOperations);
        for (int operation = 0; operation < operations; ++operation) {
            const bool extract = heap->Count == MaxElements || (heap->Count > 0 && below(0, 1) == 1);
            where = QStringLiteral("seed %1, sequence %2, operation %3 (%4)")
                        .arg(seed).arg(sequence).arg(operation)
                        .arg(QLatin1String(extract ? "extract" : "merge"));
            if (extract) {
                ++extractions;
                CHECK_FAULT(Expect("smallest root key", MinimumRootKey(*heap), *reference.begin()));
                heap->ExtractMin();
                reference.erase(reference.begin());
            } else {
                ++merges;
                Keys incoming;
                std::unique_ptr<THeap> other = Created(below(0, MaxElements - heap->Count), source, incoming, fault);
                CHECK_FAULT(fault);
                other->MergeInto(*heap);
                reference.insert(incoming.begin(), incoming.end());
            }
            CHECK_FAULT(HeapFault(*heap, reference, false));

            const std::int32_t treesBefore = std::int32_t(heap->Trees().size());
            height = heap->Picture.Height();
            linksSeen = 0;
            heap->Consolidate();
            CHECK_FAULT(linkFault);
            CHECK_FAULT(HeapFault(*heap, reference, true));
            // Each link makes one tree of two, and each is shown.
            CHECK_FAULT(Expect("display steps", linksSeen, treesBefore - std::int32_t(heap->Trees().size())));
            links += linksSeen;
            if (linksSeen == 0) {
                heap->Render();
                CHECK_FAULT(PictureFault(*heap, height));
                height = heap->Picture.Height();
            }
        }
    }
#undef CHECK_FAULT
    qInfo("%d sequences: %lld merges, %lld extractions, %lld links", sequences, merges, extractions, links);
}

QTEST_MAIN(TestHeapModel)
#include "TestHeapModel.moc"
