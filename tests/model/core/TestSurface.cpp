// The drawing surface: what the pictures of nodes, trees and heaps rely on
// from the picture buffer and its canvas, checked pixel by pixel.

#include "TBitmap.h"
#include "TCanvas.h"

#include <QFontMetrics>
#include <QtTest>

#include <cstdint>
#include <functional>

namespace {

constexpr QRgb Red = 0xffff0000u;
constexpr QRgb Green = 0xff00ff00u;
constexpr QRgb Blue = 0xff0000ffu;

// A picture of the given size, white as made, with its default canvas.
void Size(TBitmap &picture, std::int32_t width, std::int32_t height)
{
    picture.SetWidth(width);
    picture.SetHeight(height);
}

// Paints one pixel and gives the brush back its colour.
void Put(TBitmap &picture, std::int32_t x, std::int32_t y, QRgb color)
{
    TCanvas &canvas = picture.Canvas();
    const QRgb brush = canvas.Brush.Color;
    canvas.Brush.Color = color;
    canvas.FillRect(x, y, x + 1, y + 1);
    canvas.Brush.Color = brush;
}

// Every pixel of the picture against the expected colour of its position;
// the first difference, or an empty text.
QString Mismatch(const TBitmap &picture, const std::function<QRgb(std::int32_t, std::int32_t)> &expected)
{
    for (std::int32_t y = 0; y < picture.Height(); ++y)
        for (std::int32_t x = 0; x < picture.Width(); ++x)
            if (picture.Pixel(x, y) != expected(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y)
                    .arg(picture.Pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

#define COMPARE_PIXELS(picture, expected)                                       \
    do {                                                                        \
        const QString mismatch_ = Mismatch((picture), (expected));              \
        QVERIFY2(mismatch_.isEmpty(), qPrintable(mismatch_));                   \
    } while (false)

bool Inside(std::int32_t x, std::int32_t y, const QRect &box)
{
    return x >= box.left() && x <= box.right() && y >= box.top() && y <= box.bottom();
}

} // namespace

class TestSurface : public QObject {
    Q_OBJECT

private slots:
    void newPictureIsWhiteOnceBothSidesAreSet();
    void canvasDefaults();

    void fillRect_data();
    void fillRect();

    void ellipse_data();
    void ellipse();
    void ellipseLeavesRightAndBottomEdgeOfItsBox();

    void lineTo_data();
    void lineTo();
    void lineToMovesThePenToItsEndPoint();

    void transparentDraw();
    void transparentKeyIsTakenWhenDrawn();
    void plainDrawCopiesEveryPixel();
    void drawIsClipped_data();
    void drawIsClipped();

    void resizeKeepsTopLeftAndPaintsNewAreaWithBrush();
    void resizeCropsWhenSmaller();
    void settingTheSameSizeChangesNothing();
    void canvasKeepsItsStateAcrossResize();

    void textOutPaintsBackgroundFromTopLeft();
};

void TestSurface::newPictureIsWhiteOnceBothSidesAreSet()
{
    TBitmap picture;
    QCOMPARE(picture.Width(), 0);
    QCOMPARE(picture.Height(), 0);
    picture.SetWidth(7);
    QCOMPARE(picture.Width(), 7);
    QVERIFY(picture.Image().isNull());
    picture.SetHeight(5);
    QCOMPARE(picture.Height(), 5);
    QCOMPARE(picture.Image().size(), QSize(7, 5));
    COMPARE_PIXELS(picture, [](std::int32_t, std::int32_t) { return clWhite; });

    TBitmap heightFirst;
    heightFirst.SetHeight(3);
    heightFirst.SetWidth(4);
    QCOMPARE(heightFirst.Image().size(), QSize(4, 3));
    COMPARE_PIXELS(heightFirst, [](std::int32_t, std::int32_t) { return clWhite; });
}

void TestSurface::canvasDefaults()
{
    TBitmap picture;
    QCOMPARE(picture.Canvas().Brush.Color, clWhite);
    QCOMPARE(picture.Canvas().Pen.Color, clBlack);
    QCOMPARE(picture.Canvas().FontColor, clBlack);
    QCOMPARE(picture.Canvas().Font, DefaultFont());
}

void TestSurface::fillRect_data()
{
    // Every case paints FillRect(X1, Y1, X2, Y2) on a white 10 x 8 picture;
    // the painted pixels are the half-open box [X1, X2) x [Y1, Y2) cut to the
    // picture.
    QTest::addColumn<std::int32_t>("X1");
    QTest::addColumn<std::int32_t>("Y1");
    QTest::addColumn<std::int32_t>("X2");
    QTest::addColumn<std::int32_t>("Y2");
    QTest::addColumn<QRect>("painted"); // the pixels that must change

    QTest::newRow("inside") << 2 << 3 << 6 << 6 << QRect(2, 3, 4, 3);
    QTest::newRow("one pixel") << 4 << 4 << 5 << 5 << QRect(4, 4, 1, 1);
    QTest::newRow("up to the picture's right and bottom") << 7 << 5 << 10 << 8 << QRect(7, 5, 3, 3);
    QTest::newRow("clipped past right and bottom") << 6 << 4 << 25 << 30 << QRect(6, 4, 4, 4);
    QTest::newRow("negative start") << -5 << -3 << 2 << 3 << QRect(0, 0, 2, 3);
    QTest::newRow("larger than the picture") << -4 << -4 << 40 << 40 << QRect(0, 0, 10, 8);
    QTest::newRow("wholly outside") << 12 << 1 << 20 << 5 << QRect();
    QTest::newRow("wholly above, negative") << 1 << -9 << 5 << -2 << QRect();
    QTest::newRow("ends at the left edge") << -6 << 2 << 0 << 5 << QRect();
    QTest::newRow("empty width") << 3 << 3 << 3 << 6 << QRect();
    QTest::newRow("reversed corners") << 6 << 6 << 2 << 2 << QRect();
}

void TestSurface::fillRect()
{
    QFETCH(std::int32_t, X1);
    QFETCH(std::int32_t, Y1);
    QFETCH(std::int32_t, X2);
    QFETCH(std::int32_t, Y2);
    QFETCH(QRect, painted);
    TBitmap picture;
    Size(picture, 10, 8);
    picture.Canvas().Brush.Color = Red;
    picture.Canvas().FillRect(X1, Y1, X2, Y2);
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) {
        return !painted.isNull() && Inside(x, y, painted) ? Red : clWhite;
    });
}

void TestSurface::ellipse_data()
{
    // Ellipse(0, 0, 30, 30) with a silver brush on a white 40 x 40 picture,
    // the circle every node is drawn as.
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    QTest::newRow("centre") << QPoint(15, 15) << clSilver;
    QTest::newRow("inside near the left rim") << QPoint(1, 15) << clSilver;
    QTest::newRow("inside near the top rim") << QPoint(15, 1) << clSilver;
    QTest::newRow("rim top") << QPoint(15, 0) << clBlack;
    QTest::newRow("rim left") << QPoint(0, 15) << clBlack;
    QTest::newRow("rim right, last column of the box") << QPoint(29, 15) << clBlack;
    QTest::newRow("rim bottom, last row of the box") << QPoint(15, 29) << clBlack;
    QTest::newRow("outside, box corner") << QPoint(0, 0) << clWhite;
    QTest::newRow("outside, box corner bottom right") << QPoint(29, 29) << clWhite;
    QTest::newRow("outside, near the diagonal") << QPoint(3, 3) << clWhite;
    QTest::newRow("right of the box") << QPoint(30, 15) << clWhite;
    QTest::newRow("below the box") << QPoint(15, 30) << clWhite;
}

void TestSurface::ellipse()
{
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    TBitmap picture;
    Size(picture, 40, 40);
    picture.Canvas().Brush.Color = clSilver;
    picture.Canvas().Ellipse(0, 0, 30, 30);
    QCOMPARE(picture.Pixel(pixel.x(), pixel.y()), color);
}

void TestSurface::ellipseLeavesRightAndBottomEdgeOfItsBox()
{
    TBitmap picture;
    Size(picture, 40, 40);
    picture.Canvas().Brush.Color = clSilver;
    picture.Canvas().Ellipse(0, 0, 30, 30);
    // Column 30 and row 30 are the box's excluded edges; column 29 and row 29
    // are its last painted ones and carry the rim.
    bool column29 = false, row29 = false;
    for (std::int32_t i = 0; i < 40; ++i) {
        QCOMPARE(picture.Pixel(30, i), clWhite);
        QCOMPARE(picture.Pixel(i, 30), clWhite);
        column29 = column29 || picture.Pixel(29, i) == clBlack;
        row29 = row29 || picture.Pixel(i, 29) == clBlack;
    }
    QVERIFY(column29);
    QVERIFY(row29);
    // Nothing outside the box at all.
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) {
        return x < 30 && y < 30 ? picture.Pixel(x, y) : clWhite;
    });

    // The same for a box away from the origin and partly outside the picture.
    TBitmap shifted;
    Size(shifted, 40, 40);
    shifted.Canvas().Brush.Color = clSilver;
    shifted.Canvas().Ellipse(20, -10, 50, 20);
    for (std::int32_t y = 0; y < 20; ++y)
        for (std::int32_t x = 20; x < 40; ++x)
            QCOMPARE(shifted.Pixel(x, y), picture.Pixel(x - 20, y + 10));
    COMPARE_PIXELS(shifted, [&](std::int32_t x, std::int32_t y) {
        return x >= 20 && y < 20 ? shifted.Pixel(x, y) : clWhite;
    });
}

void TestSurface::lineTo_data()
{
    // MoveTo(from), LineTo(to) with the default black pen on a white 10 x 10
    // picture; the pixel must then have the colour.
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QRgb>("color");

    QTest::newRow("horizontal, start") << QPoint(2, 3) << QPoint(8, 3) << QPoint(2, 3) << clBlack;
    QTest::newRow("horizontal, before end") << QPoint(2, 3) << QPoint(8, 3) << QPoint(7, 3) << clBlack;
    QTest::newRow("horizontal, end excluded") << QPoint(2, 3) << QPoint(8, 3) << QPoint(8, 3) << clWhite;
    QTest::newRow("leftwards, end excluded") << QPoint(8, 3) << QPoint(2, 3) << QPoint(2, 3) << clWhite;
    QTest::newRow("leftwards, before end") << QPoint(8, 3) << QPoint(2, 3) << QPoint(3, 3) << clBlack;
    QTest::newRow("vertical, before end") << QPoint(5, 1) << QPoint(5, 6) << QPoint(5, 5) << clBlack;
    QTest::newRow("vertical, end excluded") << QPoint(5, 1) << QPoint(5, 6) << QPoint(5, 6) << clWhite;
    QTest::newRow("diagonal, before end") << QPoint(0, 0) << QPoint(5, 5) << QPoint(4, 4) << clBlack;
    QTest::newRow("diagonal, end excluded") << QPoint(0, 0) << QPoint(5, 5) << QPoint(5, 5) << clWhite;
    QTest::newRow("up and right, before end") << QPoint(1, 8) << QPoint(7, 2) << QPoint(6, 3) << clBlack;
    QTest::newRow("up and right, end excluded") << QPoint(1, 8) << QPoint(7, 2) << QPoint(7, 2) << clWhite;
    QTest::newRow("zero length paints nothing") << QPoint(4, 4) << QPoint(4, 4) << QPoint(4, 4) << clWhite;
    QTest::newRow("clipped, from outside left") << QPoint(-5, 2) << QPoint(15, 2) << QPoint(0, 2) << clBlack;
    QTest::newRow("clipped, to outside right") << QPoint(-5, 2) << QPoint(15, 2) << QPoint(9, 2) << clBlack;
    QTest::newRow("clipped, no wrap to the next row")
        << QPoint(-5, 2) << QPoint(15, 2) << QPoint(0, 3) << clWhite;
    QTest::newRow("clipped, vertical through the picture")
        << QPoint(6, -20) << QPoint(6, 30) << QPoint(6, 9) << clBlack;
}

void TestSurface::lineTo()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, pixel);
    QFETCH(QRgb, color);
    TBitmap picture;
    Size(picture, 10, 10);
    picture.Canvas().MoveTo(from.x(), from.y());
    picture.Canvas().LineTo(to.x(), to.y());
    QCOMPARE(picture.Pixel(pixel.x(), pixel.y()), color);
    // Only the pen colour is ever painted.
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) {
        return picture.Pixel(x, y) == clBlack ? clBlack : clWhite;
    });
}

void TestSurface::lineToMovesThePenToItsEndPoint()
{
    TBitmap picture;
    Size(picture, 10, 10);
    TCanvas &canvas = picture.Canvas();
    canvas.MoveTo(1, 1);
    QCOMPARE(canvas.PenPos(), QPoint(1, 1));
    canvas.LineTo(6, 1);
    QCOMPARE(canvas.PenPos(), QPoint(6, 1));
    QCOMPARE(picture.Pixel(6, 1), clWhite);
    // The next line starts at the previous end point and so paints it.
    canvas.LineTo(6, 7);
    QCOMPARE(canvas.PenPos(), QPoint(6, 7));
    QCOMPARE(picture.Pixel(6, 1), clBlack);
    QCOMPARE(picture.Pixel(6, 6), clBlack);
    QCOMPARE(picture.Pixel(6, 7), clWhite);
    // A clipped line still moves the pen to its end, outside the picture.
    canvas.LineTo(-8, 7);
    QCOMPARE(canvas.PenPos(), QPoint(-8, 7));
    QCOMPARE(picture.Pixel(0, 7), clBlack);
    canvas.LineTo(-8, 20);
    QCOMPARE(canvas.PenPos(), QPoint(-8, 20));
    canvas.LineTo(3, 9);
    QCOMPARE(canvas.PenPos(), QPoint(3, 9));
    QCOMPARE(picture.Pixel(3, 9), clWhite);
    QCOMPARE(picture.Pixel(4, 9), clWhite);
}

namespace {

// A 4 x 3 transparent picture whose bottom-left pixel, and one more, are
// green; the rest is red, with one white pixel that is not the key.
//   R R W R
//   R G R R
//   G R R R
void MakeSource(TBitmap &source)
{
    Size(source, 4, 3);
    source.Canvas().Brush.Color = Red;
    source.Canvas().FillRect(0, 0, 4, 3);
    Put(source, 2, 0, clWhite);
    Put(source, 1, 1, Green);
    Put(source, 0, 2, Green);
    source.Transparent = true;
}

void MakeTarget(TBitmap &target)
{
    Size(target, 10, 10);
    target.Canvas().Brush.Color = Blue;
    target.Canvas().FillRect(0, 0, 10, 10);
}

// What Draw(X, Y, source) must leave on a target that was all blue.
QRgb AfterDraw(const TBitmap &source, std::int32_t X, std::int32_t Y, std::int32_t x, std::int32_t y)
{
    const std::int32_t sx = x - X, sy = y - Y;
    if (sx < 0 || sy < 0 || sx >= source.Width() || sy >= source.Height())
        return Blue;
    const QRgb pixel = source.Pixel(sx, sy);
    if (source.Transparent && pixel == source.Pixel(0, source.Height() - 1))
        return Blue;
    return pixel;
}

} // namespace

void TestSurface::transparentDraw()
{
    TBitmap source, target;
    MakeSource(source);
    MakeTarget(target);
    target.Canvas().Draw(3, 4, source);
    // Red and the white non-key pixel replace the target; the green key
    // pixels leave it blue.
    QCOMPARE(target.Pixel(3, 4), Red);
    QCOMPARE(target.Pixel(5, 4), clWhite);
    QCOMPARE(target.Pixel(4, 5), Blue);
    QCOMPARE(target.Pixel(3, 6), Blue);
    QCOMPARE(target.Pixel(6, 6), Red);
    COMPARE_PIXELS(target, [&](std::int32_t x, std::int32_t y) { return AfterDraw(source, 3, 4, x, y); });
    // The source itself is untouched.
    QCOMPARE(source.Pixel(1, 1), Green);
}

void TestSurface::transparentKeyIsTakenWhenDrawn()
{
    TBitmap source;
    MakeSource(source);
    // Make the bottom-left pixel red: now red is the key and green is copied.
    Put(source, 0, 2, Red);
    TBitmap target;
    MakeTarget(target);
    target.Canvas().Draw(0, 0, source);
    QCOMPARE(target.Pixel(0, 0), Blue);
    QCOMPARE(target.Pixel(1, 1), Green);
    QCOMPARE(target.Pixel(2, 0), clWhite);
    QCOMPARE(target.Pixel(0, 2), Blue);
    COMPARE_PIXELS(target, [&](std::int32_t x, std::int32_t y) { return AfterDraw(source, 0, 0, x, y); });

    // And back to green on the same picture, drawn again elsewhere.
    Put(source, 0, 2, Green);
    MakeTarget(target);
    target.Canvas().Draw(5, 5, source);
    QCOMPARE(target.Pixel(5, 5), Red);
    QCOMPARE(target.Pixel(6, 6), Blue);
    COMPARE_PIXELS(target, [&](std::int32_t x, std::int32_t y) { return AfterDraw(source, 5, 5, x, y); });
}

void TestSurface::plainDrawCopiesEveryPixel()
{
    TBitmap source, target;
    MakeSource(source);
    source.Transparent = false;
    MakeTarget(target);
    target.Canvas().Draw(3, 4, source);
    QCOMPARE(target.Pixel(4, 5), Green);
    QCOMPARE(target.Pixel(3, 6), Green);
    COMPARE_PIXELS(target, [&](std::int32_t x, std::int32_t y) {
        return x >= 3 && x < 7 && y >= 4 && y < 7 ? source.Pixel(x - 3, y - 4) : Blue;
    });
}

void TestSurface::drawIsClipped_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("transparent");

    for (const bool transparent : {true, false}) {
        const char *kind = transparent ? "transparent" : "plain";
        QTest::addRow("%s, inside", kind) << QPoint(2, 3) << transparent;
        QTest::addRow("%s, partly left and above", kind) << QPoint(-2, -1) << transparent;
        QTest::addRow("%s, partly right and below", kind) << QPoint(8, 8) << transparent;
        QTest::addRow("%s, partly right only", kind) << QPoint(7, 2) << transparent;
        QTest::addRow("%s, partly left only", kind) << QPoint(-3, 5) << transparent;
        QTest::addRow("%s, touching the right edge", kind) << QPoint(6, 7) << transparent;
        QTest::addRow("%s, wholly left", kind) << QPoint(-4, 0) << transparent;
        QTest::addRow("%s, wholly below", kind) << QPoint(0, 10) << transparent;
        QTest::addRow("%s, far away", kind) << QPoint(1000, -1000) << transparent;
    }
}

void TestSurface::drawIsClipped()
{
    QFETCH(QPoint, at);
    QFETCH(bool, transparent);
    TBitmap source, target;
    MakeSource(source);
    source.Transparent = transparent;
    MakeTarget(target);
    target.Canvas().Draw(at.x(), at.y(), source);
    COMPARE_PIXELS(target, [&](std::int32_t x, std::int32_t y) { return AfterDraw(source, at.x(), at.y(), x, y); });
}

void TestSurface::resizeKeepsTopLeftAndPaintsNewAreaWithBrush()
{
    TBitmap picture;
    MakeSource(picture);
    // The brush is red after MakeSource; make it blue for the new area.
    picture.Canvas().Brush.Color = Blue;
    picture.SetWidth(6);
    QCOMPARE(picture.Width(), 6);
    QCOMPARE(picture.Image().size(), QSize(6, 3));
    TBitmap original;
    MakeSource(original);
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) { return x < 4 ? original.Pixel(x, y) : Blue; });

    picture.Canvas().Brush.Color = Green;
    picture.SetHeight(5);
    QCOMPARE(picture.Image().size(), QSize(6, 5));
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) {
        return y >= 3 ? Green : x < 4 ? original.Pixel(x, y) : Blue;
    });

    // With the default brush the new area is white.
    TBitmap plain;
    Size(plain, 2, 2);
    Put(plain, 1, 1, Red);
    plain.SetWidth(3);
    plain.SetHeight(4);
    COMPARE_PIXELS(plain, [](std::int32_t x, std::int32_t y) { return x == 1 && y == 1 ? Red : clWhite; });
}

void TestSurface::resizeCropsWhenSmaller()
{
    TBitmap picture;
    MakeSource(picture);
    TBitmap original;
    MakeSource(original);
    picture.SetWidth(2);
    picture.SetHeight(2);
    QCOMPARE(picture.Image().size(), QSize(2, 2));
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) { return original.Pixel(x, y); });

    // What was cropped is gone: growing again paints the brush colour there.
    picture.Canvas().Brush.Color = Blue;
    picture.SetWidth(4);
    picture.SetHeight(3);
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) {
        return x < 2 && y < 2 ? original.Pixel(x, y) : Blue;
    });
}

void TestSurface::settingTheSameSizeChangesNothing()
{
    TBitmap picture;
    MakeSource(picture);
    TBitmap original;
    MakeSource(original);
    const qint64 before = picture.Image().cacheKey();
    picture.Canvas().Brush.Color = Blue;
    picture.SetWidth(4);
    picture.SetHeight(3);
    QCOMPARE(picture.Width(), 4);
    QCOMPARE(picture.Height(), 3);
    QCOMPARE(picture.Image().cacheKey(), before);
    COMPARE_PIXELS(picture, [&](std::int32_t x, std::int32_t y) { return original.Pixel(x, y); });
}

void TestSurface::canvasKeepsItsStateAcrossResize()
{
    TBitmap picture;
    Size(picture, 5, 5);
    TCanvas *const canvas = &picture.Canvas();
    canvas->Brush.Color = Red;
    canvas->Pen.Color = Green;
    QFont font = DefaultFont();
    font.setPixelSize(20);
    canvas->Font = font;
    canvas->MoveTo(1, 1);

    picture.SetWidth(9);
    picture.SetHeight(2);
    picture.SetHeight(8);

    QCOMPARE(&picture.Canvas(), canvas);
    QCOMPARE(canvas->Brush.Color, Red);
    QCOMPARE(canvas->Pen.Color, Green);
    QCOMPARE(canvas->Font, font);
    QCOMPARE(canvas->PenPos(), QPoint(1, 1));
    // And it draws on the resized picture, all of it.
    canvas->FillRect(0, 0, 9, 8);
    COMPARE_PIXELS(picture, [](std::int32_t, std::int32_t) { return Red; });
    canvas->LineTo(8, 1);
    QCOMPARE(picture.Pixel(7, 1), Green);
}

void TestSurface::textOutPaintsBackgroundFromTopLeft()
{
    TBitmap picture;
    Size(picture, 60, 40);
    TCanvas &canvas = picture.Canvas();
    canvas.Brush.Color = clSilver;
    const QString text = QStringLiteral("Ag8");
    canvas.TextOut(11, 7, text);

    const QFontMetrics metrics(canvas.Font);
    const std::int32_t width = metrics.horizontalAdvance(text);
    const std::int32_t height = metrics.height();
    QVERIFY(width > 0 && 11 + width < 60);
    QVERIFY(height > 0 && 7 + height < 40);

    // The box the text covers starts at (11, 7): everything outside it is
    // untouched, its corners show the brush, and inside there is ink.
    QCOMPARE(picture.Pixel(11, 7), clSilver);
    QCOMPARE(picture.Pixel(10, 7), clWhite);
    QCOMPARE(picture.Pixel(11, 6), clWhite);
    QCOMPARE(picture.Pixel(11 + width - 1, 7), clSilver);
    QCOMPARE(picture.Pixel(11, 7 + height - 1), clSilver);
    std::int32_t ink = 0, inkLeft = 60, inkTop = 40;
    for (std::int32_t y = 0; y < 40; ++y)
        for (std::int32_t x = 0; x < 60; ++x) {
            const QRgb pixel = picture.Pixel(x, y);
            const bool inBox = x >= 11 && x < 11 + width && y >= 7 && y < 7 + height;
            if (!inBox) {
                QCOMPARE(pixel, clWhite);
            } else if (pixel != clSilver) {
                QVERIFY2(qGray(pixel) < qGray(clSilver), "text is darker than its background");
                ++ink;
                inkLeft = std::min(inkLeft, x);
                inkTop = std::min(inkTop, y);
            }
        }
    QVERIFY(ink > 20);
    // The ink starts at the box's left, not some pixels further in, and the
    // capitals reach up close to its top.
    QVERIFY2(inkLeft >= 11 && inkLeft <= 12, qPrintable(QString::number(inkLeft)));
    QVERIFY2(inkTop >= 7 && inkTop <= 10, qPrintable(QString::number(inkTop)));
}

QTEST_MAIN(TestSurface)
#include "TestSurface.moc"
