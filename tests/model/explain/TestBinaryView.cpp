// The binary view's words, digits and picture, made from the states that
// a lesson records: the worked union and the worked extraction step by
// step, every union of two counts the program can make, and a few pixels
// of the drawn row.

#include "BinaryViewText.h"
#include "HeapFixture.h"
#include "Settings.h"
#include "TBinaryPicture.h"
#include "TBinaryText.h"
#include "TCanvas.h"
#include "THeap.h"
#include "THeapRecord.h"
#include "TLesson.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using namespace HeapFixture;

// Runs real heap commands through a lesson and checks what the binary view makes of the recorded
// states. Recorder drives a union or an extraction and returns one TBinaryState per pause; a few
// other states are filled in by hand where a test needs a plain or an extremely wide row. From a
// state the tests build a TBinaryPicture or ask TBinaryText, then compare strings, box and arrow
// geometry, or pixels of an image painted on white. Tests that pick a state by index rely on the
// fixed order of pauses: second heap, merge, links, finish for a union, and extraction, links,
// finish for an extraction.
Q_DECLARE_METATYPE(TBinaryState)

using namespace BinaryViewText;

namespace {

// Pictures are both laid out for this size and painted into it, so the layout checks and the pixel
// checks speak of the same coordinates.
constexpr QSize Strip(560, 18);

// The states a lesson records for one command run on the heap as the main
// window runs it: a heap's event is shown with the picture that follows it.
class Recorder {
public:
    // Both callbacks capture this object's address, so a Recorder must stay where it was built
    // while its heap is in use. The helpers below use it as a temporary within one expression.
    explicit Recorder(std::unique_ptr<THeap> heap)
        : heap_(std::move(heap))
    {
        // The event is only kept here; recording waits for OnLink or an explicit ShowPending, when
        // the heap already has the shape the event led to.
        heap_->OnEvent = [this](const TStepEvent &event) { pending_ = event; };
        heap_->OnLink = [this] { ShowPending(); };
    }

    // Gives one state for the second heap, one for the merge, one per link and one for the finish.
    // The worked union makes three links, hence six states.
    std::vector<TBinaryState> Unite(std::unique_ptr<THeap> second)
    {
        lesson_.BeginCommand(TCommandKind::Union, heap_.get());
        // Must come before MergeInto: both counts are still separate, and the recorded digits are
        // those of the first heap alone, 000011 for a heap of 3.
        Shown(TSecondHeapEvent{heap_->Count, second->Count, THeapRecord::Of(*second)});
        second->MergeInto(*heap_);
        // The merge makes no link, so nothing else would record its event; without this call the
        // first link's event would take its place in pending_.
        ShowPending();
        heap_->Consolidate();
        Shown(TFinishedEvent{heap_->Count, heap_->Degrees()});
        return States();
    }

    // Gives one state for the extraction, one per link and one for the finish, so the worked
    // extraction with two links has four. There is no state from before the minimum is removed.
    std::vector<TBinaryState> Extract()
    {
        lesson_.BeginCommand(TCommandKind::Extract, heap_.get());
        heap_->ExtractMin();
        ShowPending();
        heap_->Consolidate();
        Shown(TFinishedEvent{heap_->Count, heap_->Degrees()});
        return States();
    }

private:
    void ShowPending()
    {
        if (pending_)
            Shown(*pending_);
        // Clearing the event keeps it from being recorded twice; a call with nothing pending then
        // records nothing.
        pending_.reset();
    }
    // The lesson gets the heap as it stands at this moment, so the time of the call decides which
    // digits the state holds.
    void Shown(const TStepEvent &event) { lesson_.Record(event, *heap_); }
    std::vector<TBinaryState> States() const
    {
        std::vector<TBinaryState> states;
        for (const TLessonStep &step : lesson_.Steps())
            states.push_back(step.Binary);
        return states;
    }

    std::unique_ptr<THeap> heap_;
    TLesson lesson_;
    std::optional<TStepEvent> pending_;
};

// The worked union: [0/42, 1/17 over 58] and [0/8, 2/12].
std::vector<TBinaryState> WorkedUnion()
{
    return Recorder(HeapOfKeys({{42}, {17, 58}})).Unite(HeapOfKeys({{8}, {12, 30, 20, 40}}));
}

// The worked extraction: [0/30, 1/25 over 50, 2/9 of 9 over 41 and 15 over 77].
std::vector<TBinaryState> WorkedExtraction()
{
    return Recorder(HeapOfKeys({{30}, {25, 50}, {9, 41, 15, 77}})).Extract();
}

QImage Drawn(const TBinaryPicture &picture)
{
    QImage image(Strip, QImage::Format_ARGB32);
    // White is the background that Inked and the blank-gap check compare against as 0xffffffff.
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Draw(painter, Qt::black);
    return image;
}

// The union of 11 and 7 (1011 + 111, four carries) at its second link, as
// the documentation's picture shows it.
TBinaryState ElevenAndSevenHalfway()
{
    // Index 3 is the second link, after the second heap, the merge and the first link. The digits
    // go from 001122 after the merge to 001130 and then 001210, which is still 8 + 2 * 4 + 2 = 18.
    return Recorder(std::make_unique<THeap>(std::uint16_t(11))).Unite(std::make_unique<THeap>(std::uint16_t(7)))[3];
}

TBinaryState CreatedTen()
{
    TBinaryState created;
    created.Count = 10;
    // The index is the order, lowest first, while the view shows the highest first. One tree of
    // order 1 and one of order 3 give 2 + 8 = 10, shown as 001010.
    created.TreesOfOrder = {0, 1, 0, 1, 0, 0};
    return created;
}

// The widest rows: two two-digit numbers with five binary digits each,
// 35 elements and five carries made.
TBinaryState Widest()
{
    // Filled in by hand for its width, not as a state a heap could reach: 17 + 18 really makes one
    // carry, and six digits of 3 would stand for far more than 35 elements.
    TBinaryState widest;
    widest.Command = TCommandKind::Union;
    widest.Adding = true;
    widest.First = 17;
    widest.Second = 18;
    widest.Count = 35;
    widest.Carries = 5;
    widest.Links = 5;
    widest.Comparisons = 34;
    widest.TreesOfOrder = {3, 3, 3, 3, 3, 3};
    // One entry per link in the order they were made; the last one is the newest carry, here the
    // one out of order 4.
    widest.LinkOrders = {0, 1, 2, 3, 4};
    return widest;
}

// The labels over the boxes from left to right, "5 4 3 2 1 0".
QString LabelText(const TBinaryPicture &picture)
{
    QStringList labels;
    for (const TBinaryPicture::TBox &box : picture.Boxes())
        labels.append(box.Label);
    return labels.join(QLatin1Char(' '));
}

// Whether any pixel inside the rectangle differs from the background.
bool Inked(const QImage &image, const QRect &rect)
{
    // Both bounds are inclusive because QRect's bottom() and right() name the last row and column
    // inside it. The rectangle must lie within the image, as pixel() has no valid answer outside.
    for (std::int32_t y = rect.top(); y <= rect.bottom(); ++y)
        for (std::int32_t x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != 0xffffffffu)
                return true;
    return false;
}

} // namespace

// QtTest treats each private slot as a test, except that a slot ending in _data fills the table
// for the test of the same name, which then runs once per row.
class TestBinaryView : public QObject {
    Q_OBJECT

private slots:
    void commandStepByStep_data();
    void commandStepByStep();
    void spokenSaysTheViewInWords_data();
    void spokenSaysTheViewInWords();
    void everyUnionEndsWithOneLinkPerCarry();
    void widestRowsFitTheStrip_data();
    void widestRowsFitTheStrip();
    void boxesAndCarriesAreDrawnInTheirColours();
    void additionInBinaryAndOrderLabels_data();
    void additionInBinaryAndOrderLabels();
    void carryArrowsAreLongEnoughToRead();
    void everythingDrawnStaysInTheStrip_data();
    void everythingDrawnStaysInTheStrip();
};

void TestBinaryView::commandStepByStep_data()
{
    QTest::addColumn<bool>("extraction");
    // Index into the recorded states, counted from 0 and including the finish.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("sum");
    // Begins with "makes" while carries are still to come, and with "=" once the digits themselves
    // read the binary sum.
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("tally");
    // The orders that carries went out of, oldest first, with a star on the newest.
    QTest::addColumn<QString>("carries");

    const QString unionSum = QStringLiteral("3 + 5");
    QTest::newRow("union, second heap: the first heap's digits, 8 to come")
        << false << 0 << "000011" << unionSum << "makes 1000 (8)" << "links 0 of 3 (one per carry) \u00b7 0 comparisons" << "";
    // 3 is made of orders 0 and 1, and 5 of orders 0 and 2. Merged without linking, that is two
    // trees of order 0 and one each of orders 1 and 2, so the digits add up place by place.
    QTest::newRow("union, merged: digit sums 1, 1, 2")
        << false << 1 << "000112" << unionSum << "makes 1000 (8)" << "links 0 of 3 (one per carry) \u00b7 0 comparisons" << "";
    QTest::newRow("union, link 1: the carry moves to order 1")
        << false << 2 << "000120" << unionSum << "makes 1000 (8)" << "links 1 of 3 (one per carry) \u00b7 1 comparison" << "0*";
    QTest::newRow("union, link 2: on to order 2")
        << false << 3 << "000200" << unionSum << "makes 1000 (8)" << "links 2 of 3 (one per carry) \u00b7 2 comparisons" << "0 1*";
    QTest::newRow("union, link 3: the digits read 1000")
        << false << 4 << "001000" << unionSum << "= 1000 (8)" << "links 3 of 3 (one per carry) \u00b7 3 comparisons" << "0 1 2*";
    QTest::newRow("union, finished: as after the last link")
        << false << 5 << "001000" << unionSum << "= 1000 (8)" << "links 3 of 3 (one per carry) \u00b7 3 comparisons" << "0 1 2*";

    // 6 left, 3 of them the children; finding the smallest of three roots takes two comparisons.
    const QString extractSum = QStringLiteral("3 + 3");
    QTest::newRow("extraction, extracted: what is left plus the children")
        << true << 0 << "000022" << extractSum << "makes 110 (6)" << "links 0 of 2 (one per carry) \u00b7 2 comparisons" << "";
    // Orders 0 and 1 start with two trees each. Linking the pair of order 0 adds a third tree to
    // order 1, so a digit can rise to 3.
    QTest::newRow("extraction, link 1: three trees of order 1")
        << true << 1 << "000030" << extractSum << "makes 110 (6)" << "links 1 of 2 (one per carry) \u00b7 3 comparisons" << "0*";
    // A link takes only two of the three trees of order 1: one stays behind and one new tree
    // appears at order 2, giving 4 + 2 = 6.
    QTest::newRow("extraction, link 2: the digits read 110")
        << true << 2 << "000110" << extractSum << "= 110 (6)" << "links 2 of 2 (one per carry) \u00b7 4 comparisons" << "0 1*";
    QTest::newRow("extraction, finished")
        << true << 3 << "000110" << extractSum << "= 110 (6)" << "links 2 of 2 (one per carry) \u00b7 4 comparisons" << "0 1*";
}

void TestBinaryView::commandStepByStep()
{
    QFETCH(bool, extraction);
    QFETCH(int, step);
    const std::vector<TBinaryState> states = extraction ? WorkedExtraction() : WorkedUnion();
    // Checked before indexing: a failed QCOMPARE leaves the function, so a run that is too short
    // never reaches states[step].
    QCOMPARE(states.size(), extraction ? 4u : 6u);
    const TBinaryState &state = states[std::size_t(step)];
    const TBinaryPicture picture(state, DefaultFont(), Strip);

    QTEST(DigitText(state), "digits");
    QTEST(picture.Sum(), "sum");
    QTEST(picture.Result(), "result");
    QTEST(picture.Tally(), "tally");
    QTEST(CarryText(picture), "carries");
    // One box per digit, highest order on the left.
    QCOMPARE(picture.Boxes().size(), std::size_t(DigitText(state).size()));
    // Box i matches character i of the digit text. With six boxes, i = 0 is order 5 and i = 5 is
    // order 0. The strict comparison of edges also rules out overlapping neighbours.
    for (std::size_t i = 0; i < picture.Boxes().size(); ++i) {
        const TBinaryPicture::TBox &box = picture.Boxes()[i];
        QCOMPARE(box.Order, std::int32_t(picture.Boxes().size() - 1 - i));
        QCOMPARE(QString::number(box.Trees), DigitText(state).mid(qsizetype(i), 1));
        if (i > 0)
            QVERIFY(box.Rect.left() > picture.Boxes()[i - 1].Rect.right());
    }
}

void TestBinaryView::spokenSaysTheViewInWords_data()
{
    QTest::addColumn<TBinaryState>("state");
    QTest::addColumn<QString>("spoken");

    const std::vector<TBinaryState> worked = WorkedUnion();
    // Two carries are made and one is left, so the text names both the order where the next is due
    // and the order the newest came from.
    QTest::newRow("union at its second link")
        << worked[3]
        << "Adding 3 + 5, in binary 11 + 101, makes 3 carries. Trees now: 2 of order 2. "
           "The digits for orders 5 to 0 are 0 0 0 2 0 0. "
           "A carry is still to be made at order 2. When the addition is done the list reads 1000, which is 8. "
           "Links so far: 2 of 3, one per carry; 2 key comparisons. "
           "The newest link carried two trees of order 1 into one of order 2.";
    // With no link made yet, the sentence about the newest link is left out altogether.
    QTest::newRow("union just merged: one carry to make")
        << worked[1]
        << "Adding 3 + 5, in binary 11 + 101, makes 3 carries. Trees now: 2 of order 0, 1 of order 1 and 1 of order 2. "
           "The digits for orders 5 to 0 are 0 0 0 1 1 2. "
           "A carry is still to be made at order 0. When the addition is done the list reads 1000, which is 8. "
           "Links so far: 0 of 3, one per carry; 0 key comparisons.";
    // Three trees of one order count as a carry still to be made, just as two do.
    QTest::newRow("extraction with three trees of one order")
        << WorkedExtraction()[1]
        << "Adding 3 + 3, in binary 11 + 11, makes 2 carries. Trees now: 3 of order 1. "
           "The digits for orders 5 to 0 are 0 0 0 0 3 0. "
           "A carry is still to be made at order 1. When the addition is done the list reads 110, which is 6. "
           "Links so far: 1 of 2, one per carry; 3 key comparisons. "
           "The newest link carried two trees of order 0 into one of order 1.";

    TBinaryState created;
    created.Count = 10;
    created.TreesOfOrder = {0, 1, 0, 1, 0, 0};
    // Nothing is being added, so the text has no sum and no total of carries, only a plain count
    // of links.
    QTest::newRow("a created heap: nothing added")
        << created << "Trees now: 1 of order 1 and 1 of order 3. The digits for orders 5 to 0 are 0 0 1 0 1 0. "
                      "The list reads 1010 in binary, which is 10. "
                      "Links: 0; 0 key comparisons.";
    // A default state still lists six digits, but the number it reads is written as a single 0.
    QTest::newRow("before the first heap") << TBinaryState{}
                                           << "No trees now. The digits for orders 5 to 0 are 0 0 0 0 0 0. The list reads 0 in binary, "
                                              "which is 0. Links: 0; 0 key comparisons.";
}

void TestBinaryView::spokenSaysTheViewInWords()
{
    QFETCH(TBinaryState, state);
    QTEST(TBinaryText::Spoken(state), "spoken");
}

void TestBinaryView::everyUnionEndsWithOneLinkPerCarry()
{
    // Every pair of counts a union of the program can add: at the end the
    // links made equal the carries of the addition, the view says so, and
    // its digits read the sum with no carry left.
    for (std::int32_t a = 0; a <= DesignedMaxElements; ++a) {
        for (std::int32_t b = 0; a + b <= DesignedMaxElements; ++b) {
            // Each carry replaces two ones by one, so the ones lost in the addition count the
            // carries. For 3 + 5 that is 2 + 2 - 1 = 3, for 11 + 7 it is 3 + 3 - 2 = 4.
            const std::int32_t carries = std::popcount(unsigned(a)) + std::popcount(unsigned(b)) - std::popcount(unsigned(a + b));
            const std::vector<TBinaryState> run =
                Recorder(std::make_unique<THeap>(std::uint16_t(a))).Unite(std::make_unique<THeap>(std::uint16_t(b)));
            const TBinaryState &end = run.back();
            const QString where = QStringLiteral("%1 + %2").arg(a).arg(b);
            QVERIFY2(end.Links == carries, qPrintable(where));
            // One arg() call fills both %1 markers. The space at the end keeps a total of 1 from
            // matching one that merely starts with 1.
            QVERIFY2(TBinaryText::Tally(end).startsWith(QStringLiteral("links %1 of %1 ").arg(carries)), qPrintable(where));
            QVERIFY2(DigitText(end).toInt(nullptr, 2) == a + b, qPrintable(where));
            // Needed beside the comparison above: toInt in base 2 fails on a 2 or 3 and returns 0,
            // which would pass for the sum 0.
            QVERIFY2(!DigitText(end).contains(QLatin1Char('2')) && !DigitText(end).contains(QLatin1Char('3')),
                     qPrintable(where));
            QVERIFY2(TBinaryText::Result(end).startsWith(QLatin1Char('=')), qPrintable(where));
            // One pause per link after the second heap and the merge.
            QVERIFY2(run.size() == std::size_t(3 + carries), qPrintable(where));
        }
    }
}

void TestBinaryView::widestRowsFitTheStrip_data()
{
    QTest::addColumn<TBinaryState>("state");

    const TBinaryState widest = Widest();
    QTest::newRow("two-digit numbers, every digit a carry") << widest;
    TBinaryState full = widest;
    // One tree each of orders 0, 1 and 5 gives 1 + 2 + 32 = 35, while the sum and the counts of
    // the widest state stay.
    full.TreesOfOrder = {1, 1, 0, 0, 0, 1};
    QTest::newRow("35 reached") << full;
}

void TestBinaryView::widestRowsFitTheStrip()
{
    QFETCH(TBinaryState, state);
    const TBinaryPicture picture(state, DefaultFont(), Strip);
    // The whole tally has to be in the picture, so a row that fits only because its text was cut
    // short does not pass.
    QCOMPARE(picture.Tally(), TBinaryText::Tally(state));
    QVERIFY2(picture.Right() <= Strip.width(), qPrintable(QString::number(picture.Right())));
}

void TestBinaryView::boxesAndCarriesAreDrawnInTheirColours()
{
    // The worked union at its second link: digits 0 0 0 2 0 0, carries out
    // of orders 0 and 1, the newest out of order 1.
    const TBinaryState state = WorkedUnion()[3];
    const TBinaryPicture picture(state, DefaultFont(), Strip);
    const QImage image = Drawn(picture);
    // Reads the fill two pixels in from the top left corner, where neither an outline nor the
    // digit is expected.
    const auto inside = [&image](const QRect &rect) { return image.pixel(rect.left() + 2, rect.top() + 2); };
    for (const TBinaryPicture::TBox &box : picture.Boxes()) {
        // Two and three trees share one colour, since both mean that a link is due at this order.
        const QRgb expected = box.Trees == 0 ? TBinaryPicture::EmptyFill
                              : box.Trees == 1 ? TBinaryPicture::LitFill
                                               : TBinaryPicture::CarryFill;
        QVERIFY2(inside(box.Rect) == expected, qPrintable(QStringLiteral("order %1").arg(box.Order)));
    }
    QCOMPARE(picture.Carries().size(), 2u);
    for (const TBinaryPicture::TCarry &carry : picture.Carries()) {
        // The shaft runs along the middle row of the carry's rectangle; one pixel right of the
        // centre is on it.
        const QPoint shaft(carry.Rect.center().x() + 1, carry.Rect.center().y());
        QCOMPARE(image.pixel(shaft), carry.Newest ? TBinaryPicture::NewestCarry : TBinaryPicture::EarlierCarry);
    }
    // The gap between orders 2 and 3 saw no carry and stays blank.
    const QRect &order3 = picture.Boxes()[2].Rect;
    QCOMPARE(image.pixel(order3.right() + 4, order3.center().y()), 0xffffffffu);

    // A lit digit next to a carry: the created heap of 10.
    TBinaryState created;
    created.Count = 10;
    created.TreesOfOrder = {0, 1, 0, 1, 0, 0};
    const TBinaryPicture ten(created, DefaultFont(), Strip);
    const QImage tenImage = Drawn(ten);
    QCOMPARE(tenImage.pixel(ten.Boxes()[2].Rect.topLeft() + QPoint(2, 2)), TBinaryPicture::LitFill);
    QCOMPARE(tenImage.pixel(ten.Boxes()[3].Rect.topLeft() + QPoint(2, 2)), TBinaryPicture::EmptyFill);
    QVERIFY(ten.Carries().empty());
    QVERIFY(ten.Sum().isEmpty());
}

void TestBinaryView::additionInBinaryAndOrderLabels_data()
{
    QTest::addColumn<TBinaryState>("state");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("digits");

    QTest::newRow("11 + 7 halfway: two carries made, two to make")
        << ElevenAndSevenHalfway() << "11 + 7" << "1011 + 111" << "makes 10010 (18)" << "001210";
    QTest::newRow("extraction: what is left plus the children")
        << WorkedExtraction()[0] << "3 + 3" << "11 + 11" << "makes 110 (6)" << "000022";
    QTest::newRow("create: nothing added, the digits read the count")
        << CreatedTen() << "" << "" << "= 1010 (10)" << "001010";
    QTest::newRow("the widest: 17 + 18") << Widest() << "17 + 18" << "10001 + 10010" << "makes 100011 (35)" << "333333";
}

void TestBinaryView::additionInBinaryAndOrderLabels()
{
    QFETCH(TBinaryState, state);
    const TBinaryPicture picture(state, DefaultFont(), Strip);
    QTEST(picture.Sum(), "sum");
    QTEST(picture.SumInBinary(), "binary");
    QTEST(picture.Result(), "result");
    QTEST(DigitText(state), "digits");
    // Without an addition the binary sum is empty, and splitting it would not give two numbers to
    // compare.
    if (state.Adding) {
        // The binary numbers are the decimal ones, and the sum is theirs.
        const QStringList numbers = picture.SumInBinary().split(QStringLiteral(" + "));
        QCOMPARE(numbers.size(), 2);
        QCOMPARE(numbers[0].toInt(nullptr, 2), state.First);
        QCOMPARE(numbers[1].toInt(nullptr, 2), state.Second);
        QVERIFY(picture.Result().contains(QString::number(state.First + state.Second, 2)));
    }

    // Every box has its order above it, centred on it, and "ORDER" stands
    // before the highest one in the same row.
    QCOMPARE(LabelText(picture), QStringLiteral("5 4 3 2 1 0"));
    // Held in a local vector so that begin(), end() and the iterator found belong to the same
    // container and stay valid to the end of the test.
    const std::vector<TBinaryPicture::TText> texts = picture.Texts();
    const auto word = std::find_if(texts.begin(), texts.end(), [](const auto &text) { return text.Text == "ORDER"; });
    QVERIFY(word != texts.end());
    QVERIFY(word->Rect.right() < picture.Boxes().front().Rect.left());
    QCOMPARE(word->Rect.top(), picture.Boxes().front().LabelRect.top());
    const QImage image = Drawn(picture);
    QVERIFY(Inked(image, word->Rect));
    for (const TBinaryPicture::TBox &box : picture.Boxes()) {
        const QString where = QStringLiteral("order %1").arg(box.Order);
        QVERIFY2(box.LabelRect.bottom() < box.Rect.top(), qPrintable(where));
        // One pixel of slack is needed because QRect::center() rounds to whole pixels, so an even
        // and an odd width on the same axis can differ by one.
        QVERIFY2(std::abs(box.LabelRect.center().x() - box.Rect.center().x()) <= 1, qPrintable(where));
        QVERIFY2(Inked(image, box.LabelRect), qPrintable(where));
    }
    // The sum, "=" and the binary numbers come in reading order before the boxes.
    if (state.Adding) {
        // The fixed places 0, 1 and 2 hold only when something is added, as the sum comes first in
        // the list.
        QCOMPARE(texts[0].Text, picture.Sum());
        QCOMPARE(texts[1].Text, QStringLiteral("="));
        QCOMPARE(texts[2].Text, picture.SumInBinary());
        QVERIFY(texts[0].Rect.right() < texts[1].Rect.left());
        QVERIFY(texts[1].Rect.right() < texts[2].Rect.left());
        QVERIFY(texts[2].Rect.right() < word->Rect.left());
        QVERIFY(Inked(image, texts[2].Rect));
    }
}

void TestBinaryView::carryArrowsAreLongEnoughToRead()
{
    // Every carry made, the newest out of order 4: each arrow's shaft is a
    // run of at least ten pixels of its colour across the gap, and its head
    // opens at least three pixels up and down at the left end.
    constexpr std::int32_t LeastShaft = 10;
    constexpr std::int32_t LeastHead = 3;
    // The widest state has a carry in each of the five gaps, so one picture covers them all.
    const TBinaryPicture picture(Widest(), DefaultFont(), Strip);
    const QImage image = Drawn(picture);
    QCOMPARE(CarryText(picture), QStringLiteral("0 1 2 3 4*"));
    for (const TBinaryPicture::TCarry &carry : picture.Carries()) {
        const QRgb colour = carry.Newest ? TBinaryPicture::NewestCarry : TBinaryPicture::EarlierCarry;
        const std::int32_t y = carry.Rect.center().y();
        std::int32_t shaft = 0;
        // Counts the pixels of the arrow's colour along the middle row; a broken or short shaft
        // gives a smaller number.
        for (std::int32_t x = carry.Rect.left(); x <= carry.Rect.right(); ++x)
            shaft += image.pixel(x, y) == colour ? 1 : 0;
        const QString where = QStringLiteral("carry out of order %1: shaft %2").arg(carry.Order).arg(shaft);
        QVERIFY2(shaft >= LeastShaft, qPrintable(where));
        // The arrow points left, towards the higher order. From a tip one pixel inside the left
        // edge, an arm that rises one row per column is three rows off the shaft three columns
        // later.
        const std::int32_t head = carry.Rect.left() + 1 + LeastHead;
        QVERIFY2(image.pixel(head, y - LeastHead) == colour, qPrintable(where));
        QVERIFY2(image.pixel(head, y + LeastHead) == colour, qPrintable(where));
    }
}

void TestBinaryView::everythingDrawnStaysInTheStrip_data()
{
    QTest::addColumn<TBinaryState>("state");
    QTest::newRow("the widest: 17 + 18, every digit a carry, every carry made") << Widest();
    TBinaryState full = Widest();
    full.TreesOfOrder = {1, 1, 0, 0, 0, 1};
    QTest::newRow("35 reached") << full;
    QTest::newRow("11 + 7 halfway") << ElevenAndSevenHalfway();
}

void TestBinaryView::everythingDrawnStaysInTheStrip()
{
    QFETCH(TBinaryState, state);
    const TBinaryPicture picture(state, DefaultFont(), Strip);
    QCOMPARE(picture.Tally(), TBinaryText::Tally(state));

    // Drawn with a margin all round, nothing lands outside the strip.
    constexpr std::int32_t Margin = 6;
    // Six pixels more on each side make an image of 572 by 30, so paint that runs over the strip's
    // edge lands on white instead of being clipped away unseen.
    QImage image(Strip + QSize(2 * Margin, 2 * Margin), QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter ends with this block, so the drawing is complete before the pixels are read.
        QPainter painter(&image);
        painter.translate(Margin, Margin);
        picture.Draw(painter, Qt::black);
    }
    const QRect strip(QPoint(Margin, Margin), Strip);
    // The failure message takes the margin off again and reports strip coordinates: image column 2
    // is reported as -4.
    for (std::int32_t y = 0; y < image.height(); ++y)
        for (std::int32_t x = 0; x < image.width(); ++x)
            if (!strip.contains(x, y) && image.pixel(x, y) != 0xffffffffu)
                QFAIL(qPrintable(QStringLiteral("drawn outside the strip at %1, %2").arg(x - Margin).arg(y - Margin)));

    // Every part has a room of its own inside the strip.
    std::vector<QRect> parts;
    // The order of collection explains the part numbers in a failure: first the texts, then box
    // and label in turn from the highest order down, then the carries.
    for (const TBinaryPicture::TText &text : picture.Texts())
        parts.push_back(text.Rect);
    for (const TBinaryPicture::TBox &box : picture.Boxes()) {
        parts.push_back(box.Rect);
        parts.push_back(box.LabelRect);
    }
    for (const TBinaryPicture::TCarry &carry : picture.Carries())
        parts.push_back(carry.Rect);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        QVERIFY2(QRect(QPoint(0, 0), Strip).contains(parts[i]), qPrintable(QStringLiteral("part %1").arg(i)));
        // Starting at i + 1 tests each pair once and never a part against itself, which would
        // count as an overlap.
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            QVERIFY2(!parts[i].intersects(parts[j]), qPrintable(QStringLiteral("parts %1 and %2").arg(i).arg(j)));
    }
}

QTEST_MAIN(TestBinaryView)
#include "TestBinaryView.moc"
