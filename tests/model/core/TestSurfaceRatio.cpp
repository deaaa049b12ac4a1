// The drawing surface above a device pixel ratio of 1: the same geometry in
// logical pixels, drawn at the resolution of the device, with the edge rules,
// the pen and the transparency key applied to device pixels. Ratio 2 stands
// for HiDPI screens and print, 1.5 and 1.25 for the fractional scale factors.

#include "Settings.h"
#include "TBinomTree.h"
#include "TBitmap.h"
#include "TCanvas.h"
#include "THeap.h"
#include "TNode.h"
#include "TPixelRatioScope.h"
#include "TRandomSource.h"

#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

constexpr QRgb Red = 0xffff0000u;
constexpr QRgb Green = 0xff00ff00u;
constexpr QRgb Blue = 0xff0000ffu;

// Where a logical coordinate starts in device pixels: the nearest device
// pixel, halves rounded up.
std::int32_t Dev(std::int32_t logical, double ratio)
{
    return std::int32_t(std::floor(logical * ratio + 0.5));
}

// A white picture of the given logical size at the given ratio.
std::unique_ptr<TBitmap> Picture(double ratio, std::int32_t width, std::int32_t height)
{
    auto picture = std::make_unique<TBitmap>(ratio);
    picture->SetWidth(width);
    picture->SetHeight(height);
    return picture;
}

// Every device pixel against the expected colour of its device position;
// the first difference, or an empty text.
QString DeviceMismatch(const TBitmap &picture, const std::function<QRgb(std::int32_t, std::int32_t)> &expected)
{
    const QImage &image = picture.Image();
    for (std::int32_t y = 0; y < image.height(); ++y)
        for (std::int32_t x = 0; x < image.width(); ++x)
            if (picture.DevicePixel(x, y) != expected(x, y))
                return QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y)
                    .arg(picture.DevicePixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

#define COMPARE_DEVICE_PIXELS(picture, expected)                                \
    do {                                                                        \
        const QString mismatch_ = DeviceMismatch((picture), (expected));        \
        QVERIFY2(mismatch_.isEmpty(), qPrintable(mismatch_));                   \
    } while (false)

QString Hex(QRgb colour)
{
    return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
}

// The bounding box of the device pixels in the area that are darker than the
// silver background: the ink of a text.
QRect DarkInk(const TBitmap &picture, const QRect &area)
{
    QRect ink;
    for (std::int32_t y = area.top(); y <= area.bottom(); ++y)
        for (std::int32_t x = area.left(); x <= area.right(); ++x)
            if (qGray(picture.DevicePixel(x, y)) < qGray(clSilver))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// A logical area of a picture in device pixels.
QRect DeviceArea(const QRect &logical, double ratio)
{
    const std::int32_t left = Dev(logical.left(), ratio);
    const std::int32_t top = Dev(logical.top(), ratio);
    return QRect(left, top, Dev(logical.right() + 1, ratio) - left, Dev(logical.bottom() + 1, ratio) - top);
}

} // namespace

class TestSurfaceRatio : public QObject {
    Q_OBJECT

private slots:
    void sizesAreLogicalAndTheBufferIsInDevicePixels_data();
    void sizesAreLogicalAndTheBufferIsInDevicePixels();
    void ratioIsFixedWhenThePictureIsMade();
    void scopeRestoresTheRatio();
    void unusableRatioCountsAsOne_data();
    void unusableRatioCountsAsOne();

    void fillRectPaintsTheDeviceBox_data();
    void fillRectPaintsTheDeviceBox();
    void adjacentBoxesTileWithoutGapOrOverlap_data();
    void adjacentBoxesTileWithoutGapOrOverlap();

    void ellipse_data();
    void ellipse();
    void ellipseRimIsSharpClosedAndAsThickAsThePen_data();
    void ellipseRimIsSharpClosedAndAsThickAsThePen();

    void lineTo_data();
    void lineTo();
    void lineLeavesOutThePenSquareAtItsEnd_data();
    void lineLeavesOutThePenSquareAtItsEnd();
    void treeEdgeIsDrawnAtDeviceResolution_data();
    void treeEdgeIsDrawnAtDeviceResolution();

    void textBoxStartsAtTheDevicePoint_data();
    void textBoxStartsAtTheDevicePoint();
    void nodeKeyIsDrawnAtTheScaledSize_data();
    void nodeKeyIsDrawnAtTheScaledSize();
    void textIsDrawnAtDeviceResolutionNotEnlarged();

    void transparentCopyKeepsTheWhiteKey_data();
    void transparentCopyKeepsTheWhiteKey();
    void transparencyKeyIsTheBottomLeftDevicePixel();
    void drawRefusesAPictureOfAnotherRatio_data();
    void drawRefusesAPictureOfAnotherRatio();
    void resizeKeepsDevicePixelsAndPaintsNewAreaWithBrush_data();
    void resizeKeepsDevicePixelsAndPaintsNewAreaWithBrush();

    void heapKeepsItsLogicalLayout_data();
    void heapKeepsItsLogicalLayout();
};

// ---------------------------------------------------------------------------
// Pictures and the ratio

void TestSurfaceRatio::sizesAreLogicalAndTheBufferIsInDevicePixels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<QSize>("device");

    QTest::newRow("ratio 2, one cell") << 2.0 << QSize(38, 38) << QSize(76, 76);
    QTest::newRow("ratio 2, the largest heap") << 2.0 << QSize(722, 228) << QSize(1444, 456);
    QTest::newRow("ratio 1.5, one cell") << 1.5 << QSize(38, 38) << QSize(57, 57);
    QTest::newRow("ratio 1.5, halves round up") << 1.5 << QSize(5, 3) << QSize(8, 5);
    QTest::newRow("ratio 1.25, quarters") << 1.25 << QSize(7, 2) << QSize(9, 3);
    QTest::newRow("ratio 0.5, a smaller buffer") << 0.5 << QSize(5, 3) << QSize(3, 2);
}

void TestSurfaceRatio::sizesAreLogicalAndTheBufferIsInDevicePixels()
{
    QFETCH(double, ratio);
    QFETCH(QSize, logical);
    QFETCH(QSize, device);
    const auto picture = Picture(ratio, logical.width(), logical.height());
    QCOMPARE(picture->PixelRatio(), ratio);
    QCOMPARE(picture->Width(), logical.width());
    QCOMPARE(picture->Height(), logical.height());
    QCOMPARE(picture->Image().size(), device);
    // The image carries its ratio, so a painter shows it at its logical size.
    QCOMPARE(picture->Image().devicePixelRatio(), ratio);
    COMPARE_DEVICE_PIXELS(*picture, [](std::int32_t, std::int32_t) { return clWhite; });
}

void TestSurfaceRatio::ratioIsFixedWhenThePictureIsMade()
{
    QCOMPARE(DevicePixelRatio, 1.0);
    std::unique_ptr<TBitmap> atTwo;
    {
        TPixelRatioScope scope(2.0);
        atTwo = std::make_unique<TBitmap>();
        atTwo->SetWidth(4);
        // A node made now takes the ratio too, and so does its look.
        const TNode node(7);
        QCOMPARE(node.Picture.PixelRatio(), 2.0);
        QCOMPARE(node.Picture.Image().size(), QSize(76, 76));
    }
    // Resizing later, at another ratio, keeps the picture's own.
    TPixelRatioScope scope(1.5);
    atTwo->SetHeight(3);
    QCOMPARE(atTwo->PixelRatio(), 2.0);
    QCOMPARE(atTwo->Image().size(), QSize(8, 6));
    TBitmap atOneAndAHalf;
    QCOMPARE(atOneAndAHalf.PixelRatio(), 1.5);
    // Nodes of one key at two ratios do not share a look.
    const TNode node(7);
    QCOMPARE(node.Picture.Image().size(), QSize(57, 57));
    QCOMPARE(node.Picture.DevicePixel(22, 4), clSilver);
    QCOMPARE(node.Picture.DevicePixel(44, 22), clBlack);
    QCOMPARE(node.Picture.DevicePixel(45, 22), clWhite);
}

void TestSurfaceRatio::scopeRestoresTheRatio()
{
    QCOMPARE(DevicePixelRatio, 1.0);
    {
        TPixelRatioScope outer(2.0);
        QCOMPARE(DevicePixelRatio, 2.0);
        {
            TPixelRatioScope inner(3.0);
            QCOMPARE(DevicePixelRatio, 3.0);
        }
        QCOMPARE(DevicePixelRatio, 2.0);
    }
    QCOMPARE(DevicePixelRatio, 1.0);
    // Also when an exception leaves the scope.
    try {
        TPixelRatioScope scope(2.0);
        throw std::runtime_error("left early");
    } catch (const std::runtime_error &) {
    }
    QCOMPARE(DevicePixelRatio, 1.0);
}

void TestSurfaceRatio::unusableRatioCountsAsOne_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -2.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
}

void TestSurfaceRatio::unusableRatioCountsAsOne()
{
    QFETCH(double, ratio);
    TPixelRatioScope scope(ratio);
    TBitmap picture;
    picture.SetWidth(5);
    picture.SetHeight(4);
    QCOMPARE(picture.PixelRatio(), 1.0);
    QCOMPARE(picture.Image().size(), QSize(5, 4));
    // A node made at such a setting draws like one at ratio 1.
    const TNode node(3);
    QCOMPARE(node.Picture.Image().size(), QSize(38, 38));
    QCOMPARE(node.Picture.Pixel(15, 0), clBlack);
    QCOMPARE(node.Picture.Pixel(15, 1), clSilver);
}

// ---------------------------------------------------------------------------
// Boxes

void TestSurfaceRatio::fillRectPaintsTheDeviceBox_data()
{
    // FillRect(X1, Y1, X2, Y2) on a white 10 x 8 picture; the device pixels
    // that must change.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("logical"); // X1, Y1 and X2, Y2 as left, top, right + 1, bottom + 1
    QTest::addColumn<QRect>("painted");

    const auto box = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)); };
    QTest::newRow("ratio 2, inside") << 2.0 << box(2, 3, 6, 6) << QRect(4, 6, 8, 6);
    QTest::newRow("ratio 2, one pixel is a 2 x 2 block") << 2.0 << box(4, 4, 5, 5) << QRect(8, 8, 2, 2);
    QTest::newRow("ratio 2, clipped past right and bottom") << 2.0 << box(6, 4, 25, 30) << QRect(12, 8, 8, 8);
    QTest::newRow("ratio 2, negative start") << 2.0 << box(-5, -3, 2, 3) << QRect(0, 0, 4, 6);
    QTest::newRow("ratio 2, empty width") << 2.0 << box(3, 3, 3, 6) << QRect();
    QTest::newRow("ratio 1.5, inside") << 1.5 << box(2, 3, 6, 6) << QRect(3, 5, 6, 4);
    QTest::newRow("ratio 1.5, a pixel one device pixel wide") << 1.5 << box(1, 1, 2, 2) << QRect(2, 2, 1, 1);
    QTest::newRow("ratio 1.5, a pixel two device pixels wide") << 1.5 << box(2, 2, 3, 3) << QRect(3, 3, 2, 2);
    QTest::newRow("ratio 1.5, up to the picture's right and bottom") << 1.5 << box(7, 5, 10, 8) << QRect(11, 8, 4, 4);
    QTest::newRow("ratio 1.5, reversed corners") << 1.5 << box(6, 6, 2, 2) << QRect();
    QTest::newRow("ratio 1.25, inside") << 1.25 << box(1, 1, 3, 2) << QRect(1, 1, 3, 2);
}

void TestSurfaceRatio::fillRectPaintsTheDeviceBox()
{
    QFETCH(double, ratio);
    QFETCH(QRect, logical);
    QFETCH(QRect, painted);
    const auto picture = Picture(ratio, 10, 8);
    picture->Canvas().Brush.Color = Red;
    picture->Canvas().FillRect(logical.left(), logical.top(), logical.right() + 1, logical.bottom() + 1);
    COMPARE_DEVICE_PIXELS(*picture, [&](std::int32_t x, std::int32_t y) {
        return painted.contains(x, y) ? Red : clWhite;
    });
    // The logical pixel reads where its device pixels start.
    if (!painted.isEmpty() && logical.left() >= 0 && logical.top() >= 0)
        QCOMPARE(picture->Pixel(logical.left(), logical.top()), Red);
}

void TestSurfaceRatio::adjacentBoxesTileWithoutGapOrOverlap_data()
{
    QTest::addColumn<double>("ratio");
    for (const double ratio : {1.25, 1.5, 1.75, 2.0, 2.5})
        QTest::addRow("ratio %g", ratio) << ratio;
}

void TestSurfaceRatio::adjacentBoxesTileWithoutGapOrOverlap()
{
    // Every logical pixel of a 19 x 3 picture in its own colour, cycling
    // through three, column by column: no device pixel may stay white, and
    // a device row changes colour exactly at the 18 inner borders.
    QFETCH(double, ratio);
    const auto picture = Picture(ratio, 19, 3);
    TCanvas &canvas = picture->Canvas();
    const QRgb colours[] = {Red, Green, Blue};
    for (std::int32_t y = 0; y < 3; ++y)
        for (std::int32_t x = 0; x < 19; ++x) {
            canvas.Brush.Color = colours[(x + y) % 3];
            canvas.FillRect(x, y, x + 1, y + 1);
        }
    const QImage &image = picture->Image();
    for (std::int32_t y = 0; y < image.height(); ++y) {
        std::int32_t changes = 0;
        for (std::int32_t x = 0; x < image.width(); ++x) {
            QVERIFY2(picture->DevicePixel(x, y) != clWhite, qPrintable(QStringLiteral("gap at (%1, %2)").arg(x).arg(y)));
            if (x > 0 && picture->DevicePixel(x, y) != picture->DevicePixel(x - 1, y))
                ++changes;
        }
        QCOMPARE(changes, 18);
    }
    // The rows tile the same way down a column.
    std::int32_t changes = 0;
    for (std::int32_t y = 1; y < image.height(); ++y)
        if (picture->DevicePixel(0, y) != picture->DevicePixel(0, y - 1))
            ++changes;
    QCOMPARE(changes, 2);
}

// ---------------------------------------------------------------------------
// Circles

void TestSurfaceRatio::ellipse_data()
{
    // Ellipse(0, 0, 30, 30), the circle of every node, with a silver brush on
    // a white 40 x 40 picture; device pixels on the rim, inside and outside.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    // Ratio 2: the box is [0, 60) and the rim two device pixels thick.
    QTest::newRow("2: centre") << 2.0 << QPoint(30, 30) << clSilver;
    QTest::newRow("2: rim top, outer") << 2.0 << QPoint(30, 0) << clBlack;
    QTest::newRow("2: rim top, inner") << 2.0 << QPoint(30, 1) << clBlack;
    QTest::newRow("2: inside the top rim") << 2.0 << QPoint(30, 2) << clSilver;
    QTest::newRow("2: rim left, outer") << 2.0 << QPoint(0, 30) << clBlack;
    QTest::newRow("2: rim left, inner") << 2.0 << QPoint(1, 30) << clBlack;
    QTest::newRow("2: inside the left rim") << 2.0 << QPoint(2, 30) << clSilver;
    QTest::newRow("2: rim right, last column of the box") << 2.0 << QPoint(59, 30) << clBlack;
    QTest::newRow("2: rim right, inner") << 2.0 << QPoint(58, 30) << clBlack;
    QTest::newRow("2: inside the right rim") << 2.0 << QPoint(57, 30) << clSilver;
    QTest::newRow("2: rim bottom, last row of the box") << 2.0 << QPoint(30, 59) << clBlack;
    QTest::newRow("2: rim bottom, inner") << 2.0 << QPoint(30, 58) << clBlack;
    QTest::newRow("2: inside the bottom rim") << 2.0 << QPoint(30, 57) << clSilver;
    QTest::newRow("2: outside, box corner") << 2.0 << QPoint(0, 0) << clWhite;
    QTest::newRow("2: outside, box corner bottom right") << 2.0 << QPoint(59, 59) << clWhite;
    QTest::newRow("2: outside, near the diagonal") << 2.0 << QPoint(7, 7) << clWhite;
    QTest::newRow("2: right of the box") << 2.0 << QPoint(60, 30) << clWhite;
    QTest::newRow("2: below the box") << 2.0 << QPoint(30, 60) << clWhite;

    // Ratio 1.5: the box is [0, 45), the pen round(1.5) = 2 device pixels.
    QTest::newRow("1.5: centre") << 1.5 << QPoint(22, 22) << clSilver;
    QTest::newRow("1.5: rim top, outer") << 1.5 << QPoint(22, 0) << clBlack;
    QTest::newRow("1.5: rim top, inner") << 1.5 << QPoint(22, 1) << clBlack;
    QTest::newRow("1.5: inside the top rim") << 1.5 << QPoint(22, 2) << clSilver;
    QTest::newRow("1.5: rim left, outer") << 1.5 << QPoint(0, 22) << clBlack;
    QTest::newRow("1.5: inside the left rim") << 1.5 << QPoint(2, 22) << clSilver;
    QTest::newRow("1.5: rim right, last column of the box") << 1.5 << QPoint(44, 22) << clBlack;
    QTest::newRow("1.5: rim right, inner") << 1.5 << QPoint(43, 22) << clBlack;
    QTest::newRow("1.5: inside the right rim") << 1.5 << QPoint(42, 22) << clSilver;
    QTest::newRow("1.5: rim bottom, last row of the box") << 1.5 << QPoint(22, 44) << clBlack;
    QTest::newRow("1.5: inside the bottom rim") << 1.5 << QPoint(22, 42) << clSilver;
    QTest::newRow("1.5: right of the box") << 1.5 << QPoint(45, 22) << clWhite;
    QTest::newRow("1.5: below the box") << 1.5 << QPoint(22, 45) << clWhite;
    QTest::newRow("1.5: outside, box corner bottom right") << 1.5 << QPoint(44, 44) << clWhite;

    // Ratio 1.25: the box is [0, 38), the pen one device pixel.
    QTest::newRow("1.25: rim top") << 1.25 << QPoint(19, 0) << clBlack;
    QTest::newRow("1.25: inside the top rim") << 1.25 << QPoint(19, 1) << clSilver;
    QTest::newRow("1.25: rim right, last column of the box") << 1.25 << QPoint(37, 19) << clBlack;
    QTest::newRow("1.25: inside the right rim") << 1.25 << QPoint(36, 19) << clSilver;
    QTest::newRow("1.25: right of the box") << 1.25 << QPoint(38, 19) << clWhite;
}

void TestSurfaceRatio::ellipse()
{
    QFETCH(double, ratio);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    const auto picture = Picture(ratio, 40, 40);
    picture->Canvas().Brush.Color = clSilver;
    picture->Canvas().Ellipse(0, 0, 30, 30);
    QCOMPARE(Hex(picture->DevicePixel(pixel.x(), pixel.y())), Hex(color));
}

void TestSurfaceRatio::ellipseRimIsSharpClosedAndAsThickAsThePen_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pen"); // device pixels
    QTest::newRow("ratio 1.25") << 1.25 << 1;
    QTest::newRow("ratio 1.5") << 1.5 << 2;
    QTest::newRow("ratio 2") << 2.0 << 2;
    QTest::newRow("ratio 3") << 3.0 << 3;
}

void TestSurfaceRatio::ellipseRimIsSharpClosedAndAsThickAsThePen()
{
    QFETCH(double, ratio);
    QFETCH(int, pen);
    const auto picture = Picture(ratio, 40, 40);
    picture->Canvas().Brush.Color = clSilver;
    // Off the origin and partly outside, so that the box is mapped at both edges.
    picture->Canvas().Ellipse(5, -3, 35, 27);
    const QImage &image = picture->Image();
    // Beyond the picture's edge nothing is known; 0 is none of the colours.
    const auto at = [&](std::int32_t x, std::int32_t y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() ? picture->DevicePixel(x, y) : QRgb(0);
    };
    std::int32_t silver = 0;
    for (std::int32_t y = 0; y < image.height(); ++y)
        for (std::int32_t x = 0; x < image.width(); ++x) {
            const QRgb pixel = at(x, y);
            // Sharp: only the three colours, no blend between them.
            QVERIFY2(pixel == clWhite || pixel == clBlack || pixel == clSilver,
                     qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(Hex(pixel))));
            if (pixel != clSilver)
                continue;
            ++silver;
            // Closed and thick: the white outside is never within the pen's
            // width of the inside, in any of the four directions.
            for (std::int32_t d = 1; d <= pen; ++d)
                QVERIFY2(at(x - d, y) != clWhite && at(x + d, y) != clWhite && at(x, y - d) != clWhite
                             && at(x, y + d) != clWhite,
                         qPrintable(QStringLiteral("silver (%1, %2) is %3 from white").arg(x).arg(y).arg(d)));
        }
    QVERIFY(silver > 0);
    // Along the row through the centre the rim is exactly the pen's width,
    // from the box's left edge, and ends at its last column.
    const std::int32_t left = Dev(5, ratio), right = Dev(35, ratio);
    const std::int32_t middle = (Dev(-3, ratio) + Dev(27, ratio)) / 2;
    for (std::int32_t x = left - 1; x <= right; ++x) {
        const bool rim = (x >= left && x < left + pen) || (x >= right - pen && x < right);
        const QRgb expected = x < left || x >= right ? clWhite : rim ? clBlack : clSilver;
        QVERIFY2(at(x, middle) == expected, qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                                           .arg(x).arg(middle).arg(Hex(at(x, middle)), Hex(expected))));
    }
}

// ---------------------------------------------------------------------------
// Lines

void TestSurfaceRatio::lineTo_data()
{
    // MoveTo(from), LineTo(to) with the default pen on a white 10 x 10
    // picture; the device pixels painted black, a rectangle for these lines.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("painted");

    // Ratio 2: logical pixels 2..7 of row 3 are device columns 4..15 of rows 6 and 7.
    QTest::newRow("2: horizontal") << 2.0 << QPoint(2, 3) << QPoint(8, 3) << QRect(4, 6, 12, 2);
    QTest::newRow("2: leftwards, logical 3..8") << 2.0 << QPoint(8, 3) << QPoint(2, 3) << QRect(6, 6, 12, 2);
    QTest::newRow("2: vertical") << 2.0 << QPoint(5, 1) << QPoint(5, 6) << QRect(10, 2, 2, 10);
    QTest::newRow("2: upwards, logical 2..6") << 2.0 << QPoint(5, 6) << QPoint(5, 1) << QRect(10, 4, 2, 10);
    QTest::newRow("2: clipped at both sides") << 2.0 << QPoint(-5, 2) << QPoint(15, 2) << QRect(0, 4, 20, 2);
    QTest::newRow("2: zero length paints nothing") << 2.0 << QPoint(4, 4) << QPoint(4, 4) << QRect();
    // Ratio 1.5: the pen is 2 device pixels, from the start point's device pixel.
    QTest::newRow("1.5: horizontal") << 1.5 << QPoint(2, 3) << QPoint(8, 3) << QRect(3, 5, 9, 2);
    QTest::newRow("1.5: leftwards") << 1.5 << QPoint(8, 3) << QPoint(2, 3) << QRect(5, 5, 9, 2);
    QTest::newRow("1.5: vertical") << 1.5 << QPoint(5, 1) << QPoint(5, 6) << QRect(8, 2, 2, 7);
    // Ratio 1.25: a pen of one device pixel.
    QTest::newRow("1.25: horizontal") << 1.25 << QPoint(2, 3) << QPoint(8, 3) << QRect(3, 4, 7, 1);
}

void TestSurfaceRatio::lineTo()
{
    QFETCH(double, ratio);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, painted);
    const auto picture = Picture(ratio, 10, 10);
    picture->Canvas().MoveTo(from.x(), from.y());
    picture->Canvas().LineTo(to.x(), to.y());
    // The pen position stays logical.
    QCOMPARE(picture->Canvas().PenPos(), to);
    COMPARE_DEVICE_PIXELS(*picture, [&](std::int32_t x, std::int32_t y) {
        return painted.contains(x, y) ? clBlack : clWhite;
    });
}

void TestSurfaceRatio::lineLeavesOutThePenSquareAtItsEnd_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("beside"); // a device pixel of the last step, next to the end square
    QTest::addColumn<QRect>("endSquare"); // the pen's square at the device end point

    QTest::newRow("2: diagonal") << 2.0 << QPoint(0, 0) << QPoint(5, 5) << QPoint(9, 9) << QRect(10, 10, 2, 2);
    QTest::newRow("2: up and right") << 2.0 << QPoint(1, 8) << QPoint(7, 2) << QPoint(13, 5) << QRect(14, 4, 2, 2);
    QTest::newRow("2: down and left") << 2.0 << QPoint(8, 1) << QPoint(2, 4) << QPoint(6, 8) << QRect(4, 8, 2, 2);
    QTest::newRow("1.5: diagonal") << 1.5 << QPoint(0, 0) << QPoint(5, 5) << QPoint(7, 7) << QRect(8, 8, 2, 2);
    QTest::newRow("1.25: diagonal") << 1.25 << QPoint(0, 0) << QPoint(5, 5) << QPoint(5, 5) << QRect(6, 6, 1, 1);
}

void TestSurfaceRatio::lineLeavesOutThePenSquareAtItsEnd()
{
    QFETCH(double, ratio);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, beside);
    QFETCH(QRect, endSquare);
    const auto picture = Picture(ratio, 10, 10);
    TCanvas &canvas = picture->Canvas();
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    QCOMPARE(Hex(picture->DevicePixel(beside.x(), beside.y())), Hex(clBlack));
    for (std::int32_t y = endSquare.top(); y <= endSquare.bottom(); ++y)
        for (std::int32_t x = endSquare.left(); x <= endSquare.right(); ++x)
            QVERIFY2(picture->DevicePixel(x, y) == clWhite, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    // The next line starts there and so paints it.
    canvas.LineTo(to.x(), 0);
    for (std::int32_t y = endSquare.top(); y <= endSquare.bottom(); ++y)
        for (std::int32_t x = endSquare.left(); x <= endSquare.right(); ++x)
            QVERIFY2(picture->DevicePixel(x, y) == clBlack, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
}

void TestSurfaceRatio::treeEdgeIsDrawnAtDeviceResolution_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 2") << 2.0;
    QTest::newRow("ratio 1.5") << 1.5;
}

void TestSurfaceRatio::treeEdgeIsDrawnAtDeviceResolution()
{
    // The edge of an order-1 tree runs from (8, 38) to (23, 15); between the
    // bottom of the upper circle (y = 30) and the top of the lower cell
    // (y = 38) it crosses white alone.
    QFETCH(double, ratio);
    TPixelRatioScope scope(ratio);
    auto tree = std::make_unique<TBinomTree>(55);
    tree->Link(std::make_unique<TBinomTree>(7), std::make_unique<TBinomTree>(42));
    const TBitmap &picture = tree->Picture;
    QCOMPARE(picture.Image().size(), QSize(Dev(38, ratio), Dev(76, ratio)));

    const std::int32_t pen = std::int32_t(std::lround(ratio));
    QList<std::int32_t> lefts; // the edge's leftmost device pixel in each device row
    for (std::int32_t y = Dev(30, ratio); y < Dev(38, ratio); ++y) {
        std::int32_t left = -1, right = -1;
        for (std::int32_t x = 0; x < picture.Image().width(); ++x) {
            const QRgb pixel = picture.DevicePixel(x, y);
            QVERIFY2(pixel == clWhite || pixel == clBlack, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            if (pixel == clBlack) {
                QVERIFY2(right < 0 || right == x - 1, "one run of the pen in each row");
                left = left < 0 ? x : left;
                right = x;
            }
        }
        QVERIFY2(left >= 0, qPrintable(QStringLiteral("row %1 misses the edge").arg(y)));
        // At least the pen wide, and a steep line adds at most one more pixel.
        QVERIFY2(right - left + 1 >= pen && right - left + 1 <= pen + 1, qPrintable(QString::number(right - left + 1)));
        lefts.append(left);
    }
    // The edge moves right as it goes up, by at most one device pixel a row.
    for (qsizetype i = 1; i < lefts.size(); ++i)
        QVERIFY(lefts[i - 1] - lefts[i] >= 0 && lefts[i - 1] - lefts[i] <= 1);
    // An enlarged 1-pixel line would shift only between logical rows; at
    // device resolution it also shifts inside one.
    bool withinLogicalRow = false;
    for (std::int32_t y = 30; y < 38; ++y)
        for (std::int32_t row = Dev(y, ratio) + 1; row < Dev(y + 1, ratio); ++row)
            withinLogicalRow = withinLogicalRow || lefts[row - Dev(30, ratio)] != lefts[row - 1 - Dev(30, ratio)];
    QVERIFY(withinLogicalRow);
}

// ---------------------------------------------------------------------------
// Text

void TestSurfaceRatio::textBoxStartsAtTheDevicePoint_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 2") << 2.0;
    QTest::newRow("ratio 1.5") << 1.5;
}

void TestSurfaceRatio::textBoxStartsAtTheDevicePoint()
{
    // TextOut(11, 7) on a silver brush, beside the same text at ratio 1: the
    // box of its background starts at the mapped point, and the box and the
    // ink are ratio times as large, give or take the whole-pixel advances of
    // the glyphs.
    QFETCH(double, ratio);
    const QString text = QStringLiteral("Ag8");
    const auto draw = [&](double r) {
        auto picture = Picture(r, 60, 40);
        picture->Canvas().Brush.Color = clSilver;
        picture->Canvas().TextOut(11, 7, text);
        return picture;
    };
    const auto plain = draw(1.0);
    const auto scaled = draw(ratio);
    // The canvas's font stays as set; only the drawing is scaled.
    QCOMPARE(scaled->Canvas().Font, DefaultFont());

    const std::int32_t x = Dev(11, ratio), y = Dev(7, ratio);
    QCOMPARE(Hex(scaled->DevicePixel(x, y)), Hex(clSilver));
    QCOMPARE(Hex(scaled->DevicePixel(x - 1, y)), Hex(clWhite));
    QCOMPARE(Hex(scaled->DevicePixel(x, y - 1)), Hex(clWhite));

    const auto touched = [](const TBitmap &picture) {
        QRect box;
        for (std::int32_t j = 0; j < picture.Image().height(); ++j)
            for (std::int32_t i = 0; i < picture.Image().width(); ++i)
                if (picture.DevicePixel(i, j) != clWhite)
                    box |= QRect(i, j, 1, 1);
        return box;
    };
    const QRect plainBox = touched(*plain), scaledBox = touched(*scaled);
    QCOMPARE(scaledBox.topLeft(), QPoint(x, y));
    QVERIFY2(std::abs(scaledBox.width() - ratio * plainBox.width()) <= 1 + text.size(),
             qPrintable(QStringLiteral("%1 against %2").arg(scaledBox.width()).arg(plainBox.width())));
    QVERIFY2(std::abs(scaledBox.height() - ratio * plainBox.height()) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(scaledBox.height()).arg(plainBox.height())));
    const QRect plainInk = DarkInk(*plain, plainBox), scaledInk = DarkInk(*scaled, scaledBox);
    QVERIFY2(std::abs(scaledInk.height() - ratio * plainInk.height()) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(scaledInk.height()).arg(plainInk.height())));
}

void TestSurfaceRatio::nodeKeyIsDrawnAtTheScaledSize_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("key");
    QTest::newRow("ratio 2, one digit") << 2.0 << 7;
    QTest::newRow("ratio 2, two digits") << 2.0 << 88;
    QTest::newRow("ratio 1.5, two digits") << 1.5 << 42;
}

void TestSurfaceRatio::nodeKeyIsDrawnAtTheScaledSize()
{
    // The key's ink inside the circle, away from the rim: logical columns
    // 7..23 and rows 10..24.
    QFETCH(double, ratio);
    QFETCH(int, key);
    const QRect around(7, 10, 17, 15);
    const TNode plain(key);
    std::unique_ptr<TNode> scaled;
    {
        TPixelRatioScope scope(ratio);
        scaled = std::make_unique<TNode>(key);
    }
    const QRect plainInk = DarkInk(plain.Picture, around);
    const QRect scaledInk = DarkInk(scaled->Picture, DeviceArea(around, ratio));
    QVERIFY(!plainInk.isEmpty());
    QVERIFY(!scaledInk.isEmpty());
    // The glyphs are ratio times as tall and as wide ...
    QVERIFY2(std::abs(scaledInk.height() - ratio * plainInk.height()) <= 2,
             qPrintable(QStringLiteral("%1 against %2").arg(scaledInk.height()).arg(plainInk.height())));
    QVERIFY2(std::abs(scaledInk.width() - ratio * plainInk.width()) <= 3,
             qPrintable(QStringLiteral("%1 against %2").arg(scaledInk.width()).arg(plainInk.width())));
    // ... and start where the key starts, at (9, 12) scaled.
    QVERIFY2(std::abs(scaledInk.left() - ratio * plainInk.left()) <= 2, qPrintable(QString::number(scaledInk.left())));
    QVERIFY2(std::abs(scaledInk.top() - ratio * plainInk.top()) <= 2, qPrintable(QString::number(scaledInk.top())));
}

void TestSurfaceRatio::textIsDrawnAtDeviceResolutionNotEnlarged()
{
    // A ratio-1 text enlarged two times would repeat every pixel in 2 x 2
    // blocks; text drawn at the device's resolution has finer detail.
    const auto picture = Picture(2.0, 40, 20);
    picture->Canvas().Brush.Color = clSilver;
    picture->Canvas().TextOut(2, 2, QStringLiteral("Ag8"));
    bool finer = false;
    for (std::int32_t y = 0; y + 1 < picture->Image().height() && !finer; y += 2)
        for (std::int32_t x = 0; x + 1 < picture->Image().width() && !finer; x += 2) {
            const QRgb corner = picture->DevicePixel(x, y);
            finer = picture->DevicePixel(x + 1, y) != corner || picture->DevicePixel(x, y + 1) != corner
                || picture->DevicePixel(x + 1, y + 1) != corner;
        }
    QVERIFY(finer);
}

// ---------------------------------------------------------------------------
// Copies

void TestSurfaceRatio::transparentCopyKeepsTheWhiteKey_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("ratio 2, at the origin") << 2.0 << QPoint(0, 0);
    QTest::newRow("ratio 2, inside") << 2.0 << QPoint(3, 2);
    QTest::newRow("ratio 1.5, at an odd point") << 1.5 << QPoint(3, 1);
    QTest::newRow("ratio 1.5, partly outside") << 1.5 << QPoint(-5, 20);
}

void TestSurfaceRatio::transparentCopyKeepsTheWhiteKey()
{
    // A node drawn on blue: its white corners leave the blue, its rim, inside
    // and key are copied, device pixel for device pixel, at the mapped point.
    QFETCH(double, ratio);
    QFETCH(QPoint, at);
    TPixelRatioScope scope(ratio);
    const TNode node(42);
    QVERIFY(node.Picture.Transparent);
    const auto target = Picture(ratio, 48, 48);
    target->Canvas().Brush.Color = Blue;
    target->Canvas().FillRect(0, 0, 48, 48);
    target->Canvas().Draw(at.x(), at.y(), node.Picture);

    const QImage &source = node.Picture.Image();
    const std::int32_t X = Dev(at.x(), ratio), Y = Dev(at.y(), ratio);
    COMPARE_DEVICE_PIXELS(*target, [&](std::int32_t x, std::int32_t y) {
        const std::int32_t sx = x - X;
        const std::int32_t sy = y - Y;
        if (sx < 0 || sy < 0 || sx >= source.width() || sy >= source.height())
            return Blue;
        const QRgb pixel = node.Picture.DevicePixel(sx, sy);
        return pixel == clWhite ? Blue : pixel;
    });
    // What that means for a few telling pixels of the circle.
    if (at.x() >= 0 && at.y() >= 0) {
        QCOMPARE(Hex(target->DevicePixel(X, Y)), Hex(Blue));
        QCOMPARE(Hex(target->DevicePixel(X + Dev(15, ratio), Y)), Hex(clBlack));
        QCOMPARE(Hex(target->DevicePixel(X + Dev(4, ratio), Y + Dev(15, ratio))), Hex(clSilver));
        QCOMPARE(Hex(target->DevicePixel(X + Dev(33, ratio), Y + Dev(15, ratio))), Hex(Blue));
    }
}

void TestSurfaceRatio::transparencyKeyIsTheBottomLeftDevicePixel()
{
    // At ratio 1.5 the last logical row of a 4 x 3 picture is device rows 3
    // and 4. A line along logical row 1 is two device pixels thick, rows 2
    // and 3, so the bottom-left logical pixel (device row 3) is black while
    // the bottom-left device pixel stays white: white is the key.
    const auto source = Picture(1.5, 4, 3);
    source->Canvas().MoveTo(-1, 1);
    source->Canvas().LineTo(5, 1);
    source->Transparent = true;
    QCOMPARE(source->Image().height(), 5);
    QCOMPARE(Hex(source->Pixel(0, 2)), Hex(clBlack));
    QCOMPARE(Hex(source->DevicePixel(0, 4)), Hex(clWhite));

    const auto target = Picture(1.5, 6, 6);
    target->Canvas().Brush.Color = Blue;
    target->Canvas().FillRect(0, 0, 6, 6);
    target->Canvas().Draw(0, 0, *source);
    COMPARE_DEVICE_PIXELS(*target, [](std::int32_t x, std::int32_t y) {
        return x < 6 && (y == 2 || y == 3) ? clBlack : Blue;
    });
}

void TestSurfaceRatio::drawRefusesAPictureOfAnotherRatio_data()
{
    QTest::addColumn<double>("sourceRatio");
    QTest::addColumn<double>("targetRatio");
    QTest::newRow("1 onto 2") << 1.0 << 2.0;
    QTest::newRow("2 onto 1") << 2.0 << 1.0;
    QTest::newRow("1.5 onto 2") << 1.5 << 2.0;
}

void TestSurfaceRatio::drawRefusesAPictureOfAnotherRatio()
{
    QFETCH(double, sourceRatio);
    QFETCH(double, targetRatio);
    const auto source = Picture(sourceRatio, 4, 3);
    source->Canvas().Brush.Color = Red;
    source->Canvas().FillRect(0, 0, 4, 3);
    const auto target = Picture(targetRatio, 10, 10);
    target->Canvas().Brush.Color = Blue;
    target->Canvas().FillRect(0, 0, 10, 10);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused")));
    target->Canvas().Draw(2, 2, *source);
    COMPARE_DEVICE_PIXELS(*target, [](std::int32_t, std::int32_t) { return Blue; });
}

void TestSurfaceRatio::resizeKeepsDevicePixelsAndPaintsNewAreaWithBrush_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 2") << 2.0;
    QTest::newRow("ratio 1.5") << 1.5;
}

void TestSurfaceRatio::resizeKeepsDevicePixelsAndPaintsNewAreaWithBrush()
{
    QFETCH(double, ratio);
    const auto picture = Picture(ratio, 2, 2);
    TCanvas &canvas = picture->Canvas();
    canvas.Brush.Color = Red;
    canvas.FillRect(1, 1, 2, 2);
    canvas.Brush.Color = Blue;
    picture->SetWidth(3);
    canvas.Brush.Color = Green;
    picture->SetHeight(4);
    QCOMPARE(picture->Image().size(), QSize(Dev(3, ratio), Dev(4, ratio)));
    QCOMPARE(picture->Image().devicePixelRatio(), ratio);
    COMPARE_DEVICE_PIXELS(*picture, [&](std::int32_t x, std::int32_t y) {
        if (y >= Dev(2, ratio))
            return Green;
        if (x >= Dev(2, ratio))
            return Blue;
        return x >= Dev(1, ratio) && y >= Dev(1, ratio) ? Red : clWhite;
    });
    // Cropped and grown again: what was cut off is brush colour.
    picture->SetWidth(1);
    canvas.Brush.Color = Blue;
    picture->SetWidth(2);
    QCOMPARE(Hex(picture->DevicePixel(Dev(1, ratio), Dev(1, ratio))), Hex(Blue));
    QCOMPARE(Hex(picture->DevicePixel(0, 0)), Hex(clWhite));
}

// ---------------------------------------------------------------------------
// A whole heap

void TestSurfaceRatio::heapKeepsItsLogicalLayout_data()
{
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 2") << 2.0;
    QTest::newRow("ratio 1.5") << 1.5;
}

void TestSurfaceRatio::heapKeepsItsLogicalLayout()
{
    // The largest heap, with the same keys at ratio 1 and at the ratio under
    // test. Wherever the ratio-1 picture is white, or not white, together
    // with its eight neighbours, the device pixels of that logical pixel are
    // the same at the higher ratio: circles, lines and pictures sit at the
    // same logical places, only finer.
    QFETCH(double, ratio);
    TRandomSource::Seed(35);
    THeap plain(35);
    plain.Render();
    TRandomSource::Seed(35);
    std::unique_ptr<THeap> scaled;
    {
        TPixelRatioScope scope(ratio);
        scaled = std::make_unique<THeap>(35);
        scaled->Render();
    }
    const TBitmap &picture = scaled->Picture;
    QCOMPARE(picture.Width(), 722);
    QCOMPARE(picture.Height(), 228);
    QCOMPARE(picture.Image().size(), QSize(Dev(722, ratio), Dev(228, ratio)));
    QCOMPARE(scaled->Trees().back()->RootX, plain.Trees().back()->RootX);

    std::int32_t checked = 0;
    for (std::int32_t y = 1; y + 1 < plain.Picture.Height(); ++y)
        for (std::int32_t x = 1; x + 1 < plain.Picture.Width(); ++x) {
            const bool white = plain.Picture.Pixel(x, y) == clWhite;
            bool deep = true;
            for (std::int32_t j = -1; j <= 1 && deep; ++j)
                for (std::int32_t i = -1; i <= 1 && deep; ++i)
                    deep = (plain.Picture.Pixel(x + i, y + j) == clWhite) == white;
            if (!deep)
                continue;
            ++checked;
            for (std::int32_t dy = Dev(y, ratio); dy < Dev(y + 1, ratio); ++dy)
                for (std::int32_t dx = Dev(x, ratio); dx < Dev(x + 1, ratio); ++dx)
                    if ((picture.DevicePixel(dx, dy) == clWhite) != white)
                        QFAIL(qPrintable(QStringLiteral("logical (%1, %2) is %3 at ratio 1, device (%4, %5) is %6")
                                             .arg(x).arg(y).arg(Hex(plain.Picture.Pixel(x, y)))
                                             .arg(dx).arg(dy).arg(Hex(picture.DevicePixel(dx, dy)))));
        }
    QVERIFY(checked > 722 * 228 / 2);

    // The root-list line between the first two trees, from the first root
    // circle's right edge (x = 30) to the second tree's cell (x = 38), on
    // y = 15: the pen's width of device rows, white above and below.
    const std::int32_t pen = std::int32_t(std::lround(ratio));
    const std::int32_t row = Dev(15, ratio);
    for (std::int32_t x = Dev(30, ratio); x < Dev(38, ratio); ++x) {
        QCOMPARE(Hex(picture.DevicePixel(x, row - 1)), Hex(clWhite));
        for (std::int32_t k = 0; k < pen; ++k)
            QCOMPARE(Hex(picture.DevicePixel(x, row + k)), Hex(clBlack));
        QCOMPARE(Hex(picture.DevicePixel(x, row + pen)), Hex(clWhite));
    }
}

QTEST_MAIN(TestSurfaceRatio)
#include "TestSurfaceRatio.moc"
