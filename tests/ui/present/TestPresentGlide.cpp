// The presentation view's glides at its zoom, on an offscreen screen of
// 1920 x 1080: at every glide of a union, from a heap of 1 zoomed about
// twelvefold to a heap of 35 at about two and a half, no frame is larger
// than the view's picture, which draws the area only from its top-left
// corner to the part shown; the first frame is the picture of the pause
// before, and the view has not drawn the new step's picture before it is out
// (that drawing waits until the glide is over); and once the glide is over
// the view shows the pause's picture, pixel for pixel, drawn into the memory
// of the picture before when the zoom is the same. The marks over the
// picture, which a glide has painted again at every frame from what they
// last drew, show a change made to a mark over the drawing area at once.

#include "MainWindowFixture.h"
#include "OffscreenScreens.h"
#include "ProgramFixture.h"
#include "TApplication.h"
#include "TAreaRecord.h"
#include "TFMain.h"
#include "TGlideOverlay.h"
#include "TLesson.h"
#include "TPixelRatioScope.h"
#include "TPresent.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TPresentMarks.h"
#include "TPresentPicture.h"
#include "TPresentView.h"
#include "TProgram.h"
#include "TSmoothMoves.h"
#include "TStepGate.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

const QList<QRect> Screens{QRect(0, 0, 1920, 1080)};

// The part of the area the view's picture is drawn for, from the area's
// top-left corner, in the area's logical pixels.
QSize PictureExtent(const TPresentPicture &picture)
{
    const QRect shown = picture.Zoom().Shown;
    return QSize(shown.right() + 1, shown.bottom() + 1);
}

// The record drawn by the area's own rules at the view's scale, as far as
// the view's picture reaches.
QImage Expected(const TPresentPicture &picture, const TAreaRecord &area)
{
    const TPixelRatioScope ratio(picture.Scale() * picture.devicePixelRatioF());
    return Rgb(area.Draw(PictureExtent(picture))->Image());
}

// Whether the view's picture, as seen on screen, shows exactly the record.
bool ShowsRecord(TPresentPicture &picture, const TAreaRecord &area)
{
    const QImage seen = Rgb(picture.grab().toImage());
    const QPoint offset = picture.Zoom().Offset();
    const QImage expected = Expected(picture, area);
    const QRect common = seen.rect().intersected(expected.rect().translated(-offset));
    return common.width() >= seen.width() - 1 && common.height() >= seen.height() - 1
           && seen.copy(common) == expected.copy(common.translated(offset));
}

} // namespace

class TestPresentGlide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void glidesAtTheZoom_data();
    void glidesAtTheZoom();
    void marksShowAChangeMadeOverTheArea();
};

void TestPresentGlide::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
    QCOMPARE(QGuiApplication::screens().size(), Screens.size());
}

void TestPresentGlide::glidesAtTheZoom_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // A heap of one node fills the view about twelvefold: the whole area at
    // that scale would be some 8,700 pixels wide.
    QTest::newRow("union of 1 and 2") << 1 << 2;
    QTest::newRow("union of 3 and 4") << 3 << 4;
    QTest::newRow("union of 17 and 18") << 17 << 18;
}

void TestPresentGlide::glidesAtTheZoom()
{
    QFETCH(int, first);
    QFETCH(int, second);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(window, first);
    QTest::keyClick(&window, Qt::Key_F11);
    TPresentView *view = program.Present->View();
    QVERIFY(QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }));
    TPresentPicture &picture = *view->Picture;
    TGlideOverlay &glide = *program.PresentGlide->Overlay();
    QVERIFY(program.PresentGlide->Enabled());
    window.ENodeN2->setText(QString::number(second));
    window.CBManual->setChecked(true);

    QStringList faults;
    int glides = 0;
    // The picture's memory as it was when a glide started, and the zoom
    // then: a later step of the same command, at the same zoom, is drawn
    // into the same memory rather than into a new picture.
    const uchar *bitsAtStart = nullptr;
    TPresentZoom zoomAtStart;
    int drawnOver = 0;
    double largest = 0;
    // The frame checked against the picture's own size in device pixels,
    // one pixel of rounding allowed.
    const auto checkFrame = [&](const QString &when) {
        const QImage frame = glide.LastFrame();
        const QSizeF ratio = QSizeF(PictureExtent(picture)) * picture.Scale() * picture.devicePixelRatioF();
        const QSize bound(int(std::ceil(ratio.width())) + 1, int(std::ceil(ratio.height())) + 1);
        if (frame.isNull() || frame.width() > bound.width() || frame.height() > bound.height())
            faults << QStringLiteral("%1: a frame of %2 x %3 over a picture of %4 x %5")
                          .arg(when)
                          .arg(frame.width())
                          .arg(frame.height())
                          .arg(bound.width())
                          .arg(bound.height());
    };
    window.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &) {
        if (!glide.Playing())
            return;
        ++glides;
        largest = std::max(largest, picture.Scale());
        const QString when = QStringLiteral("glide %1").arg(glides);
        const auto &steps = program.Lesson.Steps();
        const TAreaRecord &before = steps[steps.size() - 2].Area;
        // Nothing drawn for the new step yet: the first frame comes first.
        if (picture.DrawnArea() != before)
            faults << when + QStringLiteral(": the view drew the new step before the first frame");
        if (Rgb(glide.LastFrame()) != Expected(picture, before))
            faults << when + QStringLiteral(": the first frame is not the pause before");
        checkFrame(when + QStringLiteral(" at its first frame"));
        bitsAtStart = picture.Drawn() ? picture.Drawn()->Image().constBits() : nullptr;
        zoomAtStart = picture.Zoom();
    });
    QObject::connect(window.Gate, &TStepGate::Entered, &window, [&] {
        QTimer::singleShot(0, &window, [&] {
            if (glide.Playing()) {
                if (!QTest::qWaitFor([&glide] { return glide.Progress() > 0.3; }, 5000))
                    faults << QStringLiteral("glide %1 never got under way").arg(glides);
                checkFrame(QStringLiteral("glide %1 under way").arg(glides));
            }
            if (!QTest::qWaitFor([&glide] { return glide.isHidden(); }, 5000))
                faults << QStringLiteral("glide %1 never ended").arg(glides);
            // The zoom glides too, into the union's first pause.
            if (!QTest::qWaitFor([&picture] { return !picture.Zooming(); }, 5000))
                faults << QStringLiteral("the zoom never ended");
            if (!ShowsRecord(picture, program.Lesson.Steps().back().Area))
                faults << QStringLiteral("the picture after glide %1 is not the pause's").arg(glides);
            if (bitsAtStart && picture.Zoom() == zoomAtStart && picture.Drawn()) {
                ++drawnOver;
                if (picture.Drawn()->Image().constBits() != bitsAtStart)
                    faults << QStringLiteral("the pause after glide %1 has a new picture at the same zoom").arg(glides);
            }
            bitsAtStart = nullptr;
            window.BName->click();
        });
    });
    window.BUnion->click();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(glides >= 1);
    // The links after the merge keep the union's zoom.
    QVERIFY(drawnOver >= 1);
    if (first == 1)
        QVERIFY2(largest > 10, qPrintable(QStringLiteral("a scale of %1").arg(largest)));
}

void TestPresentGlide::marksShowAChangeMadeOverTheArea()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(window, 3);
    program.Predict->Box()->setChecked(true);
    QTest::keyClick(&window, Qt::Key_F11);
    TPresentView *view = program.Present->View();
    QVERIFY(QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }));
    window.ENodeN2->setText(QStringLiteral("3"));
    TPresentMarks &marks = *view->Picture->Marks();
    // The part of the marks in sight, as the view shows it.
    const auto seen = [&marks] { return marks.grab(marks.visibleRegion().boundingRect()).toImage(); };

    QStringList faults;
    int asked = 0;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        QTimer::singleShot(0, program.Predict, [&] {
            const TQuestion *question = program.Predict->Question();
            TPredictMarks &predict = *program.Predict->Marks();
            if (!question || predict.Places().size() < 2)
                return;
            ++asked;
            const QImage before = seen();
            // Moved from the drawing area's side, not by a key of the view.
            const int other = predict.Focused() == 1 ? 0 : 1;
            predict.FocusCandidate(other);
            QCoreApplication::processEvents();
            const QImage after = seen();
            marks.MarksChanged();
            const QImage fresh = seen();
            if (predict.Focused() != other)
                faults << QStringLiteral("question %1: the focus did not move").arg(asked);
            else if (after == before)
                faults << QStringLiteral("question %1: the view's marks kept the focus where it was").arg(asked);
            if (after != fresh)
                faults << QStringLiteral("question %1: the view's marks differ from the marks drawn afresh").arg(asked);
            const QRect place = predict.Places()[std::size_t(question->RightChoice())];
            QTest::mouseClick(view->Picture, Qt::LeftButton, {},
                              view->Picture->Zoom().ToView(QRectF(place).center()).toPoint());
        });
    });
    window.BUnion->click();
    QVERIFY(asked > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, Screens))
        return 2;
    TApplication application(argc, argv);
    TestPresentGlide test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPresentGlide.moc"
