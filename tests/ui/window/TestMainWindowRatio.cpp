// The main window on a screen of device pixel ratio 2, or of the ratio that
// QT_SCALE_FACTOR gives when it is set: the model takes the window's ratio,
// the drawing area's picture and the heap's are made at it, and the area is
// shown one device pixel to one screen pixel.

#include "MainWindowFixture.h"
#include "Settings.h"
#include "TApplication.h"
#include "TCanvas.h"

#include <QtTest>

#include <cmath>

using namespace MainWindowFixture;

namespace {

// The ratio the platform was asked for.
double ScreenRatio()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
}

// Where a logical coordinate starts in device pixels: the nearest device
// pixel, halves rounded up.
int Dev(int logical)
{
    return int(std::floor(logical * ScreenRatio() + 0.5));
}

// A heap of 35 elements on display, with keys that repeat from run to run.
void CreateHeap(TFMain &window)
{
    InjectedKeys keys(SpreadKeys());
    window.ENodeN1->setText(QStringLiteral("35"));
    QTest::mouseClick(window.BRandomHeap, Qt::LeftButton);
}

} // namespace

class TestMainWindowRatio : public QObject {
    Q_OBJECT

private slots:
    void modelTakesTheWindowsRatio();
    void drawingAreaHoldsTheHeapAtDeviceResolution();
    void drawingAreaIsShownPixelForPixel();
};

void TestMainWindowRatio::modelTakesTheWindowsRatio()
{
    QVERIFY(ScreenRatio() > 1);
    DevicePixelRatio = 1.0;
    TFMain window;
    QCOMPARE(window.devicePixelRatioF(), ScreenRatio());
    QCOMPARE(DevicePixelRatio, ScreenRatio());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.IVisual->devicePixelRatioF(), ScreenRatio());
}

void TestMainWindowRatio::drawingAreaHoldsTheHeapAtDeviceResolution()
{
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CreateHeap(window);
    QVERIFY(window.CurrentHeap);

    const TBitmap *area = window.IVisual->Picture();
    QVERIFY(area);
    QCOMPARE(area->PixelRatio(), ScreenRatio());
    QCOMPARE(area->Width(), 737);
    QCOMPARE(area->Height(), 281);
    QCOMPARE(area->Image().size(), QSize(Dev(737), Dev(281)));
    const TBitmap &heap = window.CurrentHeap->Picture;
    QCOMPARE(heap.PixelRatio(), ScreenRatio());
    QCOMPARE(heap.Width(), 722);

    // The heap's device pixels at (15, 15) scaled, its white left out, and
    // the area's own white everywhere else but the short lead-in line of
    // Create heap from (2, 30) to (15, 30), as thick as the pen.
    const int pen = int(std::lround(ScreenRatio()));
    const int X = Dev(HeapOrigin), Y = Dev(HeapOrigin);
    const QImage &drawn = heap.Image();
    const QImage &shown = area->Image();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            QRgb expected = White;
            if (x >= X && y >= Y && x - X < drawn.width() && y - Y < drawn.height()) {
                const QRgb pixel = heap.DevicePixel(x - X, y - Y);
                expected = pixel == White ? White : pixel;
            } else if (x >= Dev(2) && x < Dev(HeapOrigin) && y >= Dev(30) && y < Dev(30) + pen) {
                expected = Black;
            }
            if (area->DevicePixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) is %3, expected %4")
                                     .arg(x).arg(y).arg(Hex(area->DevicePixel(x, y)), Hex(expected))));
        }
    // The first root circle's rim, sharp at its device pixels.
    QCOMPARE(Hex(area->DevicePixel(X + Dev(HeapOrigin), Y)), Hex(Black));
    QCOMPARE(Hex(area->DevicePixel(X + Dev(HeapOrigin), Y + pen)), Hex(Silver));
    QCOMPARE(Hex(area->DevicePixel(X + Dev(HeapOrigin), Y - 1)), Hex(White));
}

void TestMainWindowRatio::drawingAreaIsShownPixelForPixel()
{
    TFMain window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    CreateHeap(window);
    QImage picture = window.IVisual->Picture()->Image().convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1);
    const auto grabbed = [&window] {
        QImage image = window.IVisual->grab().toImage().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    };
    QTRY_COMPARE(grabbed().size(), picture.size());
    QTRY_VERIFY(grabbed() == picture);
}

int main(int argc, char *argv[])
{
    // Before the application object, or the platform does not scale.
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    TApplication application(argc, argv);
    TestMainWindowRatio test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestMainWindowRatio.moc"
