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

#include <bit>
#include <memory>
#include <optional>
#include <vector>

using namespace HeapFixture;

Q_DECLARE_METATYPE(TBinaryState)

using namespace BinaryViewText;

namespace {

constexpr QSize Strip(560, 18);

// The states a lesson records for one command run on the heap as the main
// window runs it: a heap's event is shown with the picture that follows it.
class Recorder {
public:
    explicit Recorder(std::unique_ptr<THeap> heap)
        : heap_(std::move(heap))
    {
        heap_->OnEvent = [this](const TStepEvent &event) { pending_ = event; };
        heap_->OnLink = [this] { ShowPending(); };
    }

    std::vector<TBinaryState> Unite(std::unique_ptr<THeap> second)
    {
        lesson_.BeginCommand(TCommandKind::Union, heap_.get());
        Shown(TSecondHeapEvent{heap_->Count, second->Count, THeapRecord::Of(*second)});
        second->MergeInto(*heap_);
        ShowPending();
        heap_->Consolidate();
        Shown(TFinishedEvent{heap_->Count, heap_->Degrees()});
        return States();
    }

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
        pending_.reset();
    }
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
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.Draw(painter, Qt::black);
    return image;
}

} // namespace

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
};

void TestBinaryView::commandStepByStep_data()
{
    QTest::addColumn<bool>("extraction");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("sum");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("tally");
    QTest::addColumn<QString>("carries");

    const QString unionSum = QStringLiteral("3 + 5");
    QTest::newRow("union, second heap: the first heap's digits, 8 to come")
        << false << 0 << "000011" << unionSum << "makes 1000 (8)" << "links 0 of 3 (one per carry) \u00b7 0 comparisons" << "";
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
    QTest::newRow("extraction, link 1: three trees of order 1")
        << true << 1 << "000030" << extractSum << "makes 110 (6)" << "links 1 of 2 (one per carry) \u00b7 3 comparisons" << "0*";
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
    QTest::newRow("union at its second link")
        << worked[3]
        << "Adding 3 + 5, in binary 11 + 101, makes 3 carries. Trees now: 2 of order 2. "
           "A carry is still to be made at order 2. When the addition is done the list reads 1000, which is 8. "
           "Links so far: 2 of 3, one per carry; 2 key comparisons. "
           "The newest link carried two trees of order 1 into one of order 2.";
    QTest::newRow("union just merged: one carry to make")
        << worked[1]
        << "Adding 3 + 5, in binary 11 + 101, makes 3 carries. Trees now: 2 of order 0, 1 of order 1 and 1 of order 2. "
           "A carry is still to be made at order 0. When the addition is done the list reads 1000, which is 8. "
           "Links so far: 0 of 3, one per carry; 0 key comparisons.";
    QTest::newRow("extraction with three trees of one order")
        << WorkedExtraction()[1]
        << "Adding 3 + 3, in binary 11 + 11, makes 2 carries. Trees now: 3 of order 1. "
           "A carry is still to be made at order 1. When the addition is done the list reads 110, which is 6. "
           "Links so far: 1 of 2, one per carry; 3 key comparisons. "
           "The newest link carried two trees of order 0 into one of order 1.";

    TBinaryState created;
    created.Count = 10;
    created.TreesOfOrder = {0, 1, 0, 1, 0, 0};
    QTest::newRow("a created heap: nothing added")
        << created << "Trees now: 1 of order 1 and 1 of order 3. The list reads 1010 in binary, which is 10. "
                      "Links: 0; 0 key comparisons.";
    QTest::newRow("before the first heap") << TBinaryState{}
                                           << "No trees now. The list reads 0 in binary, which is 0. Links: 0; 0 key comparisons.";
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
            const std::int32_t carries = std::popcount(unsigned(a)) + std::popcount(unsigned(b)) - std::popcount(unsigned(a + b));
            const std::vector<TBinaryState> run =
                Recorder(std::make_unique<THeap>(std::uint16_t(a))).Unite(std::make_unique<THeap>(std::uint16_t(b)));
            const TBinaryState &end = run.back();
            const QString where = QStringLiteral("%1 + %2").arg(a).arg(b);
            QVERIFY2(end.Links == carries, qPrintable(where));
            QVERIFY2(TBinaryText::Tally(end).startsWith(QStringLiteral("links %1 of %1 ").arg(carries)), qPrintable(where));
            QVERIFY2(DigitText(end).toInt(nullptr, 2) == a + b, qPrintable(where));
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
    widest.LinkOrders = {0, 1, 2, 3, 4};
    QTest::newRow("two-digit numbers, every digit a carry") << widest;
    TBinaryState full = widest;
    full.TreesOfOrder = {1, 1, 0, 0, 0, 1};
    QTest::newRow("35 reached") << full;
}

void TestBinaryView::widestRowsFitTheStrip()
{
    QFETCH(TBinaryState, state);
    const TBinaryPicture picture(state, DefaultFont(), Strip);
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
    const auto inside = [&image](const QRect &rect) { return image.pixel(rect.left() + 2, rect.top() + 2); };
    for (const TBinaryPicture::TBox &box : picture.Boxes()) {
        const QRgb expected = box.Trees == 0 ? TBinaryPicture::EmptyFill
                              : box.Trees == 1 ? TBinaryPicture::LitFill
                                               : TBinaryPicture::CarryFill;
        QVERIFY2(inside(box.Rect) == expected, qPrintable(QStringLiteral("order %1").arg(box.Order)));
    }
    QCOMPARE(picture.Carries().size(), 2u);
    for (const TBinaryPicture::TCarry &carry : picture.Carries()) {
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

QTEST_MAIN(TestBinaryView)
#include "TestBinaryView.moc"
