// Smooth moves without a window: the first frame of every glide is the
// picture of the pause before and its last the picture of the pause it
// leads to, pixel for pixel, for unions, links, extractions and swaps of
// known and of random heaps at whole and fractional pixel ratios, and at
// whole ones the frames drawn by the rules alone run into them; a link hangs the lower
// tree under its parent, an extraction raises the children into the root
// list, a swap moves two keys and no line; a frame halfway shows a circle
// halfway; the steps that move nothing have no glide; and a glide is never
// longer than half its pause. And the ways a class can follow: the trees of
// a merge and of an extraction pass each other in lanes where no circle
// covers another at any sampled frame (the second root list below the
// first), wherever the plan finds room for them in the drawing area, as it
// does for the known heaps and, checked for random heaps, claims no room
// it lacks; the two keys of a swap go along the line between them while
// every line keeps both ends on a circle at every frame.

#include "GlideSteps.h"
#include "GlideTiming.h"
#include "HeapFixture.h"
#include "KeyText.h"
#include "Settings.h"
#include "TAreaRecord.h"
#include "TBitmap.h"
#include "TGlideFrame.h"
#include "TGlidePlan.h"
#include "TPixelRatioScope.h"
#include "TRandomSource.h"
#include "TestSeed.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

using namespace GlideSteps;
using HeapFixture::HeapOfKeys;

namespace {

// A frame as the glide shows it, or as the rules alone draw it.
std::unique_ptr<TBitmap> Frame(const TGlidePlan &plan, double progress, double ratio, bool byRules = false)
{
    auto frame = std::make_unique<TBitmap>(ratio);
    frame->SetWidth(AreaWidth);
    frame->SetHeight(AreaHeight);
    TGlideFrame frames;
    if (byRules)
        frames.DrawMoving(plan, progress, *frame);
    else
        frames.Draw(plan, progress, *frame);
    return frame;
}

// The first differing device pixel, or an empty text.
QString Difference(const QImage &seen, const QImage &expected)
{
    if (seen == expected)
        return {};
    if (seen.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(seen.width()).arg(seen.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y).arg(seen.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
    return {};
}

bool Glides(const TStepEvent &event)
{
    return std::holds_alternative<TMergedEvent>(event) || std::holds_alternative<TLinkedEvent>(event)
           || std::holds_alternative<TExtractedEvent>(event) || std::holds_alternative<TSwappedEvent>(event);
}

// The glide nodes by key; the fixtures' keys differ, so each is one node.
std::map<std::int32_t, TGlideNode> ByKey(const TGlidePlan &plan)
{
    std::map<std::int32_t, TGlideNode> nodes;
    for (const TGlideNode &node : plan.Nodes)
        nodes[node.Key] = node;
    return nodes;
}

// The plan of the first step of the given kind.
template <typename TEvent>
std::optional<TGlidePlan> FirstPlanOf(const TSteps &steps)
{
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (std::holds_alternative<TEvent>(steps[i].Event))
            return TGlidePlan::Between(steps[i - 1].Area, steps[i].Area, steps[i].Event);
    return std::nullopt;
}

// Sets the random keys to a seed of the test's for as long as it lives.
class TSeededKeys {
public:
    explicit TSeededKeys(std::uint32_t seed)
        : previous_(TRandomSource::SessionSeed())
    {
        TRandomSource::Seed(seed);
    }
    ~TSeededKeys() { TRandomSource::Seed(previous_); }

private:
    std::uint32_t previous_;
};

using TScenario = std::function<TSteps()>;

// The two large random glides several tests share, each from its own keys.
TSteps RandomUnionOf17And18()
{
    const TSeededKeys keys(2024);
    return Union(std::make_unique<THeap>(17), std::make_unique<THeap>(18));
}

TSteps RandomExtractionFrom35()
{
    const TSeededKeys keys(77);
    return Extraction(std::make_unique<THeap>(35));
}

// How finely the frames of a glide are sampled: finer than the plan checks
// its lanes, so that a way it found free is seen free between its samples.
constexpr int Samples = 400;

// Whether two circles, by the top-left corners of their cells, cover some
// of the same pixels; circles whose rims touch do not.
bool Cover(QPoint a, QPoint b)
{
    const QPoint d = a - b;
    return d.x() * d.x() + d.y() * d.y() < 4 * NodeRadius * NodeRadius;
}

// The first sampled frame where a node for which `watched` holds covers
// another node, as a sentence; empty when there is none.
QString Crossed(const TGlidePlan &plan, const std::function<bool(const TGlideNode &)> &watched)
{
    for (int sample = 0; sample <= Samples; ++sample) {
        const double progress = double(sample) / Samples;
        for (std::size_t i = 0; i < plan.Nodes.size(); ++i) {
            const TGlideNode &a = plan.Nodes[i];
            if (!TGlidePlan::Shown(a.Span, progress))
                continue;
            for (std::size_t j = i + 1; j < plan.Nodes.size(); ++j) {
                const TGlideNode &b = plan.Nodes[j];
                if (!TGlidePlan::Shown(b.Span, progress) || (!watched(a) && !watched(b)))
                    continue;
                if (Cover(a.At(progress), b.At(progress)))
                    return QStringLiteral("at %1 the keys %2 and %3 cover each other").arg(progress).arg(a.Key).arg(b.Key);
            }
        }
    }
    return {};
}

bool Any(const TGlideNode &)
{
    return true;
}

// A rising child: a node that ends a row or more higher than it starts.
bool Rises(const TGlideNode &node)
{
    return node.Span == TGlideSpan::Both && node.To.y() < node.From.y();
}

// The plans of every step of the given kind.
template <typename TEvent>
std::vector<TGlidePlan> PlansOf(const TSteps &steps)
{
    std::vector<TGlidePlan> plans;
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (std::holds_alternative<TEvent>(steps[i].Event))
            if (auto plan = TGlidePlan::Between(steps[i - 1].Area, steps[i].Area, steps[i].Event))
                plans.push_back(std::move(*plan));
    return plans;
}

} // namespace

Q_DECLARE_METATYPE(TScenario)
Q_DECLARE_METATYPE(TAreaRecord)
Q_DECLARE_METATYPE(TStepEvent)

class TestGlidePlan : public QObject {
    Q_OBJECT

private slots:
    void endsAreThePicturesOfThePauses_data();
    void endsAreThePicturesOfThePauses();
    void linkHangsTheLowerTreeUnderItsParent_data();
    void linkHangsTheLowerTreeUnderItsParent();
    void extractionRaisesTheChildren();
    void swapMovesTwoKeysAndNoLine();
    void frameHalfwayShowsTheCircleHalfway();
    void framesOneAfterAnotherAreTheRulesFrames_data();
    void framesOneAfterAnotherAreTheRulesFrames();
    void lastFrameForTheScreenIsThePicture_data();
    void lastFrameForTheScreenIsThePicture();
    void mergeMovesInTwoLanesWithoutCovering_data();
    void mergeMovesInTwoLanesWithoutCovering();
    void risingChildrenCrossNoNode_data();
    void risingChildrenCrossNoNode();
    void lanesFoundFreeAreFree();
    void swapKeepsEveryLineOnACircle_data();
    void swapKeepsEveryLineOnACircle();
    void stepsThatMoveNothingHaveNoGlide_data();
    void stepsThatMoveNothingHaveNoGlide();
    void glideLastsAtMostHalfThePause_data();
    void glideLastsAtMostHalfThePause();
};

void TestGlidePlan::endsAreThePicturesOfThePauses_data()
{
    QTest::addColumn<TScenario>("scenario");
    QTest::addColumn<int>("glides");
    QTest::addColumn<double>("ratio");
    const QList<QPair<const char *, QPair<TScenario, int>>> scenarios{
        // [0 1] + [0] -> merge [0 0 1], link, link.
        {"union of 3 and 1, the later root on top at both links",
         {[] { return Union(HeapOfKeys({{30}, {5, 6}}), HeapOfKeys({{10}})); }, 3}},
        {"union of 3 and 1, the earlier root on top at both links",
         {[] { return Union(HeapOfKeys({{10}, {20, 25}}), HeapOfKeys({{30}})); }, 3}},
        // [0 1] + [0 1] -> [0 0 1 1] -> [1 1 1]: the first of three is stepped over.
        {"union of 3 and 3, three trees of an order",
         {[] { return Union(HeapOfKeys({{8}, {2, 9}}), HeapOfKeys({{5}, {4, 7}})); }, 3}},
        {"union of equal keys",
         {[] { return Union(HeapOfKeys({{7}, {7, 7}, {7, 7, 7, 7}}), HeapOfKeys({{7}, {7, 7}})); }, 4}},
        {"union with an empty first heap",
         {[] { return Union(HeapOfKeys({}), HeapOfKeys({{3}, {1, 2}})); }, 1}},
        {"extraction from a tree of order 3",
         {[] { return Extraction(HeapOfKeys({{50}, {60, 61}, {1, 9, 5, 12, 3, 8, 6, 7}})); }, 4}},
        {"extraction of the last element",
         {[] { return Extraction(HeapOfKeys({{42}})); }, 1}},
        {"decrease key up to the root",
         {[] { return Decrease(HeapOfKeys({{70}, {1, 9, 5, 12, 3, 8, 6, 7}}), 1, 7, 0); }, 3}},
        {"delete node",
         {[] { return Decrease(HeapOfKeys({{70}, {1, 9, 5, 12, 3, 8, 6, 7}}), 1, 6, std::nullopt); }, 6}},
        {"union of 17 and 18 at random", {RandomUnionOf17And18, -1}},
        {"extraction from 35 at random", {RandomExtractionFrom35, -1}},
    };
    // The ratios of a plain screen and, but for the large random heaps, a
    // HiDPI one; for two the presentation view's on a screen 1920 pixels
    // wide.
    for (const double ratio : {1.0, 2.0})
        for (qsizetype row = 0; row < scenarios.size(); ++row) {
            const auto &[name, scenario] = scenarios[row];
            if (ratio == 1.0 || scenario.second >= 0)
                QTest::addRow("%s, ratio %g", name, ratio) << scenario.first << scenario.second << ratio;
        }
    for (const qsizetype row : {2, 5}) {
        const auto &[name, scenario] = scenarios[row];
        QTest::addRow("%s, ratio 1884/737", name) << scenario.first << scenario.second << 1884.0 / AreaWidth;
    }
}

void TestGlidePlan::endsAreThePicturesOfThePauses()
{
    QFETCH(TScenario, scenario);
    QFETCH(int, glides);
    QFETCH(double, ratio);
    const TPixelRatioScope scope(ratio);
    const TSteps steps = scenario();
    int planned = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::optional<TGlidePlan> plan = TGlidePlan::Between(steps[i - 1].Area, steps[i].Area, steps[i].Event);
        QCOMPARE(plan.has_value(), Glides(steps[i].Event));
        if (!plan)
            continue;
        ++planned;
        QVERIFY2(plan->Moves(), qPrintable(QStringLiteral("step %1").arg(i)));
        const QImage before = steps[i - 1].Area.Draw()->Image();
        const QImage after = steps[i].Area.Draw()->Image();
        // At whole-number ratios the rules alone run into both pictures.
        const bool whole = ratio == std::floor(ratio);
        for (const bool byRules : whole ? QList<bool>{false, true} : QList<bool>{false}) {
            const QString first = Difference(Frame(*plan, 0.0, ratio, byRules)->Image(), before);
            QVERIFY2(first.isEmpty(), qPrintable(QStringLiteral("first frame of step %1: %2").arg(i).arg(first)));
            const QString last = Difference(Frame(*plan, 1.0, ratio, byRules)->Image(), after);
            QVERIFY2(last.isEmpty(), qPrintable(QStringLiteral("last frame of step %1: %2").arg(i).arg(last)));
        }
        // On the way a frame where something moves is neither picture.
        if (std::any_of(plan->Nodes.begin(), plan->Nodes.end(), [](const TGlideNode &node) { return node.Moves(); })) {
            const QImage midway = Frame(*plan, 0.5, ratio)->Image();
            QVERIFY(midway != before);
            QVERIFY(midway != after);
        }
    }
    if (glides >= 0)
        QCOMPARE(planned, glides);
    else
        QVERIFY(planned > 1);
}

void TestGlidePlan::linkHangsTheLowerTreeUnderItsParent_data()
{
    QTest::addColumn<QList<int>>("earlier");
    QTest::addColumn<QList<int>>("later");
    // How far the parent tree and the lower tree move, in cells.
    QTest::addColumn<QPoint>("parentMoves");
    QTest::addColumn<QPoint>("lowerMoves");
    // A tree of order 1 is one column wide: the parent goes to the earlier
    // tree's column.
    QTest::newRow("order 0, the later root on top") << QList<int>{20} << QList<int>{10} << QPoint(-1, 0) << QPoint(0, 1);
    QTest::newRow("order 0, the earlier root on top") << QList<int>{10} << QList<int>{20} << QPoint(0, 0) << QPoint(-1, 1);
    QTest::newRow("order 2, the later root on top")
        << QList<int>{30, 31, 32, 33} << QList<int>{10, 11, 12, 13} << QPoint(0, 0) << QPoint(0, 1);
    QTest::newRow("order 2, the earlier root on top")
        << QList<int>{10, 11, 12, 13} << QList<int>{30, 31, 32, 33} << QPoint(2, 0) << QPoint(-2, 1);
}

void TestGlidePlan::linkHangsTheLowerTreeUnderItsParent()
{
    QFETCH(QList<int>, earlier);
    QFETCH(QList<int>, later);
    QFETCH(QPoint, parentMoves);
    QFETCH(QPoint, lowerMoves);
    // A tree of 99 first, so that the two to link are not at the heap's
    // edge; with two trees of order 0 after it, the first is stepped over.
    auto heap = HeapOfKeys({{99}, earlier, later});
    TSteps steps = Start(*heap);
    Follow(*heap, steps);
    QVERIFY(heap->LinkNext());
    const std::optional<TGlidePlan> plan = FirstPlanOf<TLinkedEvent>(steps);
    QVERIFY(plan);
    const bool laterOnTop = later.front() < earlier.front();
    const QList<int> &parent = laterOnTop ? later : earlier;
    const QList<int> &lower = laterOnTop ? earlier : later;
    const auto nodes = ByKey(*plan);
    QCOMPARE(nodes.at(99).To - nodes.at(99).From, QPoint());
    for (const int key : parent)
        QCOMPARE(nodes.at(key).To - nodes.at(key).From, parentMoves * CellSize);
    for (const int key : lower)
        QCOMPARE(nodes.at(key).To - nodes.at(key).From, lowerMoves * CellSize);
    // The lower tree's root hangs from the parent by an edge that goes with it.
    const QPoint lowerRoot = nodes.at(lower.front()).To;
    const bool edgeGoesDown = std::any_of(plan->Lines.begin(), plan->Lines.end(), [&](const TGlideLine &line) {
        return line.Span == TGlideSpan::Arriving && line.ToStart.y() == lowerRoot.y()
               && line.FromStart.y() == lowerRoot.y() - CellSize;
    });
    QVERIFY(edgeGoesDown);
}

void TestGlidePlan::extractionRaisesTheChildren()
{
    const std::optional<TGlidePlan> plan =
        FirstPlanOf<TExtractedEvent>(Extraction(HeapOfKeys({{50}, {60, 61}, {1, 9, 5, 12, 3, 8, 6, 7}})));
    QVERIFY(plan);
    const auto nodes = ByKey(*plan);
    QCOMPARE(int(nodes.size()), 11);
    QCOMPARE(nodes.at(1).Span, TGlideSpan::Leaving);
    // The children 5, 3 and 9 come up with their trees, one row each.
    for (const int key : {9, 5, 12, 3, 8, 6, 7}) {
        QCOMPARE(nodes.at(key).Span, TGlideSpan::Both);
        QCOMPARE(nodes.at(key).To.y() - nodes.at(key).From.y(), -CellSize);
    }
    for (const int key : {50, 60, 61})
        QCOMPARE(nodes.at(key).To.y(), nodes.at(key).From.y());
    // The removed root is gone from the first frame after the start: the top
    // of its rim is black before and white once the glide runs.
    const QPoint root = nodes.at(1).From + QPoint(NodeRadius, 0);
    QCOMPARE(Frame(*plan, 0.0, 1.0)->Pixel(root.x(), root.y()), clBlack);
    QCOMPARE(Frame(*plan, 0.01, 1.0)->Pixel(root.x(), root.y()), clWhite);
}

void TestGlidePlan::swapMovesTwoKeysAndNoLine()
{
    const std::optional<TGlidePlan> plan =
        FirstPlanOf<TSwappedEvent>(Decrease(HeapOfKeys({{70}, {10, 19, 15, 22, 13, 18, 16, 17}}), 1, 7, 0));
    QVERIFY(plan);
    std::vector<TGlideNode> moving;
    for (const TGlideNode &node : plan->Nodes) {
        QCOMPARE(node.Span, TGlideSpan::Both);
        if (node.Moves())
            moving.push_back(node);
    }
    QCOMPARE(int(moving.size()), 2);
    QCOMPARE(moving[0].From, moving[1].To);
    QCOMPARE(moving[1].From, moving[0].To);
    // 0 set at node 7 goes up to node 6, whose 16 comes down.
    QCOMPARE((std::set<std::int32_t>{moving[0].Key, moving[1].Key}), (std::set<std::int32_t>{0, 16}));
    for (const TGlideLine &line : plan->Lines) {
        QCOMPARE(line.Span, TGlideSpan::Both);
        QVERIFY(!line.Moves());
    }
}

void TestGlidePlan::frameHalfwayShowsTheCircleHalfway()
{
    // 40 goes straight down one row under 30.
    const std::optional<TGlidePlan> plan =
        FirstPlanOf<TLinkedEvent>(Union(HeapOfKeys({{40}}), HeapOfKeys({{30}})));
    QVERIFY(plan);
    const TGlideNode lower = ByKey(*plan).at(40);
    QCOMPARE(lower.To - lower.From, QPoint(0, CellSize));
    const QPoint halfway = lower.From + QPoint(0, CellSize / 2);
    const std::unique_ptr<TBitmap> frame = Frame(*plan, 0.5, 1.0);
    // The rim's top and left and the silver inside, at the halfway place.
    QCOMPARE(frame->Pixel(halfway.x() + NodeRadius, halfway.y()), clBlack);
    QCOMPARE(frame->Pixel(halfway.x(), halfway.y() + NodeRadius), clBlack);
    QCOMPARE(frame->Pixel(halfway.x() + 4, halfway.y() + NodeRadius), clSilver);
    // Above it, inside where the circle was, nothing is left.
    QCOMPARE(frame->Pixel(lower.From.x() + 4, lower.From.y() + 7), clWhite);
    QCOMPARE(frame->Pixel(lower.From.x() + NodeRadius, lower.From.y()), clWhite);
}

void TestGlidePlan::framesOneAfterAnotherAreTheRulesFrames_data()
{
    QTest::addColumn<TScenario>("scenario");
    QTest::addColumn<double>("ratio");
    const QList<QPair<const char *, TScenario>> scenarios{
        {"union of 17 and 18 at random", RandomUnionOf17And18},
        {"extraction from 35 at random", RandomExtractionFrom35},
        {"delete node", [] { return Decrease(HeapOfKeys({{70}, {1, 9, 5, 12, 3, 8, 6, 7}}), 1, 6, std::nullopt); }},
    };
    for (const double ratio : {1.0, 2.0, 1884.0 / AreaWidth})
        for (const auto &[name, scenario] : scenarios)
            QTest::addRow("%s, ratio %g", name, ratio) << scenario << ratio;
}

void TestGlidePlan::framesOneAfterAnotherAreTheRulesFrames()
{
    // Each frame for the screen redraws only where something moved since
    // the frame before, over the still parts drawn once: it must be the
    // whole frame the rules draw at that progress, at uneven steps, the
    // first step short, and the last, reaching the end, the pause's picture.
    QFETCH(TScenario, scenario);
    QFETCH(double, ratio);
    const TPixelRatioScope scope(ratio);
    const TSteps steps = scenario();
    TGlideFrame frames;
    int compared = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::optional<TGlidePlan> plan = TGlidePlan::Between(steps[i - 1].Area, steps[i].Area, steps[i].Event);
        if (!plan || !plan->Moves())
            continue;
        frames.Start(*plan, ratio, steps[i - 1].Area.Draw()->Image());
        QVERIFY(frames.Frame() == steps[i - 1].Area.Draw()->Image());
        for (const double progress : {0.004, 0.1, 0.13, 0.35, 0.5, 0.52, 0.9, 0.999, 1.0}) {
            frames.Advance(progress);
            // The last frame is the pause's own picture, whose nested
            // pictures round their places on their own (a device pixel off
            // the rules' places at fractional ratios).
            const QImage expected = progress >= 1.0 ? steps[i].Area.Draw()->Image()
                                                    : Frame(*plan, progress, ratio, true)->Image();
            const QString difference = Difference(frames.Frame(), expected);
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("step %1 at %2: %3").arg(i).arg(progress).arg(difference)));
            ++compared;
        }
        frames.Finish();
        QVERIFY(frames.Frame().isNull());
    }
    QVERIFY(compared > 0);
}

void TestGlidePlan::lastFrameForTheScreenIsThePicture_data()
{
    QTest::addColumn<TScenario>("scenario");
    QTest::addColumn<double>("ratio");
    const QList<QPair<const char *, TScenario>> scenarios{
        {"union of 17 and 18 at random", RandomUnionOf17And18},
        {"extraction from 35 at random", RandomExtractionFrom35},
        {"decrease key up to the root",
         [] { return Decrease(HeapOfKeys({{70}, {1, 9, 5, 12, 3, 8, 6, 7}}), 1, 7, 0); }},
    };
    // Fractional ratios, where the record's nested pictures round each
    // place on its own, and the presentation view's zoom gives such ones.
    for (const double ratio : {1.25, 2.5, 3.7, 4.6})
        for (const auto &[name, scenario] : scenarios)
            QTest::addRow("%s, ratio %g", name, ratio) << scenario << ratio;
}

void TestGlidePlan::lastFrameForTheScreenIsThePicture()
{
    // The view shows the pause's picture once the glide is over: the last
    // frame must be that picture pixel for pixel, or nodes jump as it hides.
    QFETCH(TScenario, scenario);
    QFETCH(double, ratio);
    const TPixelRatioScope scope(ratio);
    const TSteps steps = scenario();
    TGlideFrame frames;
    int compared = 0;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const std::optional<TGlidePlan> plan = TGlidePlan::Between(steps[i - 1].Area, steps[i].Area, steps[i].Event);
        if (!plan || !plan->Moves())
            continue;
        const QImage after = steps[i].Area.Draw()->Image();
        frames.Start(*plan, ratio, steps[i - 1].Area.Draw()->Image());
        frames.Advance(0.5);
        const QRect changed = frames.Advance(1.0);
        const QString difference = Difference(frames.Frame(), after);
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(difference)));
        QCOMPARE(changed, frames.Frame().rect());
        frames.Finish();
        // Straight from the first frame to the last as well.
        frames.Start(*plan, ratio);
        frames.Advance(1.0);
        QVERIFY2(frames.Frame() == after, qPrintable(QStringLiteral("step %1 in one go").arg(i)));
        frames.Finish();
        ++compared;
    }
    QVERIFY(compared > 0);
}

void TestGlidePlan::mergeMovesInTwoLanesWithoutCovering_data()
{
    QTest::addColumn<TScenario>("scenario");
    // Whether a tree of the second list must pass one of the first, and so
    // goes down into the lower lane.
    QTest::addColumn<bool>("passes");
    // [0] + [0 1]: the second list's order 1 goes last; nothing passes.
    QTest::newRow("union of 1 and 3, in order already")
        << TScenario([] { return Union(HeapOfKeys({{30}}), HeapOfKeys({{5}, {6, 7}})); }) << false;
    // [0 1] + [0]: the second list's order 0 passes the first list's order 1.
    QTest::newRow("union of 3 and 1")
        << TScenario([] { return Union(HeapOfKeys({{30}, {5, 6}}), HeapOfKeys({{10}})); }) << true;
    QTest::newRow("union of equal keys")
        << TScenario([] { return Union(HeapOfKeys({{7}, {7, 7}, {7, 7, 7, 7}}), HeapOfKeys({{7}, {7, 7}})); }) << true;
    QTest::newRow("union of 17 and 18 at random") << TScenario(RandomUnionOf17And18) << true;
    QTest::newRow("union of 12 and 3 at random") << TScenario([] {
        const TSeededKeys keys(5);
        return Union(std::make_unique<THeap>(12), std::make_unique<THeap>(3));
    }) << true;
}

void TestGlidePlan::mergeMovesInTwoLanesWithoutCovering()
{
    QFETCH(TScenario, scenario);
    QFETCH(bool, passes);
    const std::vector<TGlidePlan> plans = PlansOf<TMergedEvent>(scenario());
    QCOMPARE(int(plans.size()), 1);
    const TGlidePlan &plan = plans.front();
    QVERIFY(!plan.Crossing);
    const QString crossed = Crossed(plan, Any);
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed));
    // The first list keeps its row throughout and the second never rises
    // above its own; halfway, some of the second list is in the lower lane
    // exactly when it has a tree of the first to pass.
    bool lowered = false;
    for (const TGlideNode &node : plan.Nodes) {
        for (int sample = 0; sample <= 10; ++sample)
            QVERIFY(node.At(sample / 10.0).y() >= node.From.y());
        lowered = lowered || node.At(0.5).y() > node.From.y();
    }
    QCOMPARE(lowered, passes);
}

void TestGlidePlan::risingChildrenCrossNoNode_data()
{
    QTest::addColumn<TScenario>("scenario");
    QTest::newRow("extraction from a tree of order 3")
        << TScenario([] { return Extraction(HeapOfKeys({{50}, {60, 61}, {1, 9, 5, 12, 3, 8, 6, 7}})); });
    // The children of order 0 and 1 go left past the trees 50 and 60 61.
    QTest::newRow("extraction from the last of three trees")
        << TScenario([] { return Extraction(HeapOfKeys({{50}, {60, 61}, {1, 9, 5, 12}})); });
    QTest::newRow("extraction from the first tree")
        << TScenario([] { return Extraction(HeapOfKeys({{1, 9}, {50, 51, 52, 53}})); });
    QTest::newRow("extraction of the last element") << TScenario([] { return Extraction(HeapOfKeys({{42}})); });
}

void TestGlidePlan::risingChildrenCrossNoNode()
{
    QFETCH(TScenario, scenario);
    const std::vector<TGlidePlan> plans = PlansOf<TExtractedEvent>(scenario());
    QCOMPARE(int(plans.size()), 1);
    QVERIFY(!plans.front().Crossing);
    const QString crossed = Crossed(plans.front(), Rises);
    QVERIFY2(crossed.isEmpty(), qPrintable(crossed));
}

void TestGlidePlan::lanesFoundFreeAreFree()
{
    // Random unions and extractions of up to 35 elements: where the plan
    // says every tree found a free lane, no circle covers another at any
    // sampled frame, although its lanes were checked more coarsely.
    const std::uint32_t seed = TestSeed("random unions and extractions");
    const TSeededKeys keys(seed);
    QRandomGenerator counts(seed);
    int free = 0;
    for (int round = 0; round < 40; ++round) {
        const int first = counts.bounded(1, 35);
        const int second = counts.bounded(1, 36 - first);
        std::vector<TGlidePlan> plans = PlansOf<TMergedEvent>(
            Union(std::make_unique<THeap>(first), std::make_unique<THeap>(second)));
        for (TGlidePlan &plan : PlansOf<TExtractedEvent>(Extraction(std::make_unique<THeap>(first + second))))
            plans.push_back(std::move(plan));
        for (const TGlidePlan &plan : plans) {
            if (plan.Crossing)
                continue;
            ++free;
            const QString crossed = Crossed(plan, Any);
            QVERIFY2(crossed.isEmpty(), qPrintable(QStringLiteral("%1 and %2: %3").arg(first).arg(second).arg(crossed)));
        }
    }
    QVERIFY(free > 0);
}

void TestGlidePlan::swapKeepsEveryLineOnACircle_data()
{
    QTest::addColumn<TScenario>("scenario");
    QTest::addColumn<int>("swaps");
    QTest::newRow("decrease key up to the root")
        << TScenario([] { return Decrease(HeapOfKeys({{70}, {1, 9, 5, 12, 3, 8, 6, 7}}), 1, 7, 0); }) << 3;
    QTest::newRow("decrease key one level, order 1")
        << TScenario([] { return Decrease(HeapOfKeys({{70}, {10, 20}}), 1, 1, 5); }) << 1;
    QTest::newRow("delete node") << TScenario([] {
        return Decrease(HeapOfKeys({{70}, {1, 9, 5, 12, 3, 8, 6, 7}}), 1, 6, std::nullopt);
    }) << 2;
}

void TestGlidePlan::swapKeepsEveryLineOnACircle()
{
    QFETCH(TScenario, scenario);
    QFETCH(int, swaps);
    const std::vector<TGlidePlan> plans = PlansOf<TSwappedEvent>(scenario());
    QCOMPARE(int(plans.size()), swaps);
    for (const TGlidePlan &plan : plans) {
        QCOMPARE(int(plan.Blanks.size()), 2);
        for (int sample = 0; sample <= Samples; ++sample) {
            const double progress = double(sample) / Samples;
            // The circles of the frame: the empty ones left while the keys
            // are away, and every key shown.
            std::vector<QPoint> circles;
            if (progress > 0.0 && progress < 1.0)
                circles = plan.Blanks;
            for (const TGlideNode &node : plan.Nodes)
                if (TGlidePlan::Shown(node.Span, progress) && !node.Moves())
                    circles.push_back(node.At(progress));
            if (progress <= 0.0 || progress >= 1.0)
                for (const TGlideNode &node : plan.Nodes)
                    if (node.Moves())
                        circles.push_back(node.At(progress));
            // A line ends inside a circle or at its rim: the top of a
            // child's cell is a pixel or two above the rim, left of its middle.
            const auto onACircle = [&](QPoint end) {
                return std::any_of(circles.begin(), circles.end(), [&](QPoint corner) {
                    const QPoint d = end - (corner + QPoint(NodeRadius, NodeRadius));
                    return d.x() * d.x() + d.y() * d.y() <= (NodeRadius + 2) * (NodeRadius + 2);
                });
            };
            for (std::size_t i = 0; i < plan.Lines.size(); ++i) {
                // The root list's first line starts at the heap's left edge.
                if (!TGlidePlan::Shown(plan.Lines[i].Span, progress) || plan.Lines[i].FromStart.x() == NodeRadius)
                    continue;
                const auto [start, end] = plan.LineAt(i, progress);
                QVERIFY2(onACircle(start) && onACircle(end),
                         qPrintable(QStringLiteral("line %1 at %2 ends off its circles").arg(i).arg(progress)));
            }
        }
    }
}

void TestGlidePlan::stepsThatMoveNothingHaveNoGlide_data()
{
    QTest::addColumn<TAreaRecord>("from");
    QTest::addColumn<TAreaRecord>("to");
    QTest::addColumn<TStepEvent>("event");
    QTest::addColumn<bool>("planned");
    const THeapRecord two = THeapRecord::Of(*HeapOfKeys({{4}, {1, 2}}));
    const THeapRecord one = THeapRecord::Of(*HeapOfKeys({{9}}));
    const TAreaRecord area{two, std::nullopt};
    const TAreaRecord withSecond{two, one};
    QTest::newRow("a new heap") << area << area << TStepEvent(TCreatedEvent{}) << false;
    QTest::newRow("the second heap of a union") << area << withSecond << TStepEvent(TSecondHeapEvent{}) << false;
    QTest::newRow("the end of a command") << area << area << TStepEvent(TFinishedEvent{}) << false;
    QTest::newRow("a key set in place") << area << area << TStepEvent(TKeySetEvent{}) << false;
    QTest::newRow("a settled key") << area << area << TStepEvent(TSettledEvent{}) << false;
    QTest::newRow("a link that made nothing") << area << area << TStepEvent(TLinkedEvent{}) << false;
    QTest::newRow("a merge without a second heap") << area << area << TStepEvent(TMergedEvent{}) << false;
    QTest::newRow("a merge to another heap")
        << withSecond << TAreaRecord{one, std::nullopt} << TStepEvent(TMergedEvent{}) << false;
    QTest::newRow("a swap of keys that did not change") << area << area << TStepEvent(TSwappedEvent{1, 2, 1, 1, 1, 0, 1})
                                                        << false;
    QTest::newRow("a swap outside the tree") << area << area << TStepEvent(TSwappedEvent{1, 2, 1, 1, 2, 0, 1}) << false;
    // Nothing moves when the second heap is empty; there is a plan, of nothing.
    QTest::newRow("a merge with an empty heap")
        << TAreaRecord{two, THeapRecord{}} << area << TStepEvent(TMergedEvent{}) << true;
}

void TestGlidePlan::stepsThatMoveNothingHaveNoGlide()
{
    QFETCH(TAreaRecord, from);
    QFETCH(TAreaRecord, to);
    QFETCH(TStepEvent, event);
    QFETCH(bool, planned);
    const std::optional<TGlidePlan> plan = TGlidePlan::Between(from, to, event);
    QCOMPARE(plan.has_value(), planned);
    if (plan)
        QVERIFY(!plan->Moves());
}

void TestGlidePlan::glideLastsAtMostHalfThePause_data()
{
    QTest::addColumn<bool>("holds");
    QTest::addColumn<int>("pause");
    QTest::addColumn<int>("glide");
    QTest::newRow("no pause") << false << 0 << 0;
    QTest::newRow("a tenth of a second") << false << 100 << 50;
    QTest::newRow("0.7 s") << false << 700 << 350;
    QTest::newRow("0.8 s, the shortest full glide") << false << 800 << 400;
    QTest::newRow("5 s") << false << 5000 << 400;
    QTest::newRow("held for Next step") << true << 0 << 400;
}

void TestGlidePlan::glideLastsAtMostHalfThePause()
{
    QFETCH(bool, holds);
    QFETCH(int, pause);
    QFETCH(int, glide);
    QCOMPARE(GlideMilliseconds(holds, pause), glide);
}

QTEST_MAIN(TestGlidePlan)
#include "TestGlidePlan.moc"
