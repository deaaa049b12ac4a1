// The presentation view on offscreen screens of 1280 x 720, 1920 x 1080 and
// 3840 x 2160: full screen on the main window's screen, the picture of 35
// elements across at least 80 % of the width and drawn at the view's scale
// by the drawing area's own rules, the narration's type at least 24 pixels
// at 1080 lines and in proportion elsewhere; a manual union driven to its
// end by keys typed in the view alone; clicks on the view's picture (and
// digits, Tab and Enter) answering Predict's questions, and clicks and drags
// making Do it yourself's links; a right click on a node of the view opening
// the menu for that node; the view following the main window's steps, with
// and without its smooth moves, and its history; F11, Escape, the menu item
// and a close leaving it with the focus back in the main window; Quit with
// the view open ending the program; and the dialogs asked for from the view
// belonging to it while they are shown, with the view active again after;
// the cost window coming up over the view on its screen while the view is
// open, and beside the main window again once it is left; and the choices
// of Predict and Do it yourself reaching a screen reader in the view as they
// do in the main window, placed where the view shows them; a presenter
// remote's keys: F5 and Shift+F5 opening the view and never leaving it, B,
// ".", W and "," covering it black or white until the next key, which does
// nothing else; and Do it yourself's Finished and Show me as buttons of the
// view, which make the moves their keys make and are refused where the
// main window refuses them.

#include "diy/DiyDriver.h"
#include "OffscreenScreens.h"
#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "RiseFixture.h"
#include "TApplication.h"
#include "TAreaMenu.h"
#include "TAreaRecord.h"
#include "TBinaryStrip.h"
#include "TCostView.h"
#include "TCostWindow.h"
#include "TDiy.h"
#include "TDiyMarks.h"
#include "TFMain.h"
#include "TGlideOverlay.h"
#include "THistoryView.h"
#include "TLesson.h"
#include "TNarrationLine.h"
#include "TNodeCircles.h"
#include "TPixelRatioScope.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TPresent.h"
#include "TPresentBinary.h"
#include "TPresentButtons.h"
#include "TPresentCover.h"
#include "TPresentMarks.h"
#include "TPresentPicture.h"
#include "TPresentView.h"
#include "TProgram.h"
#include "TSmoothMoves.h"
#include "TQuestion.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

// The screens the platform is given, side by side; the first is the primary.
const QList<QRect> Screens{QRect(0, 0, 1280, 720), QRect(1280, 0, 1920, 1080), QRect(3200, 0, 3840, 2160),
                           QRect(7040, 0, 1024, 768), QRect(8064, 0, 2560, 1080)};

QScreen *ScreenOfSize(QSize size)
{
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry().size() == size)
            return screen;
    }
    return nullptr;
}

// The main window shown on the screen, active, without pauses, and the
// view chosen to open on the same screen, which it would leave for another
// of the several screens the tests have.
bool ShowOn(TProgram &program, QScreen *screen)
{
    program.Present->ShowOnScreen(screen->name());
    program.FMain.setScreen(screen);
    program.FMain.move(screen->geometry().topLeft() + QPoint(60, 60));
    return ShowProgram(program);
}

// Opens the view by its key in the main window and waits until it has the
// keys. Waiting for the view's window to be active would not do: a window
// that belongs to the main window counts as active while the main window is.
TPresentView *OpenByKey(TProgram &program)
{
    QTest::keyClick(&program.FMain, Qt::Key_F11);
    TPresentView *view = program.Present->View();
    if (!view || !QTest::qWaitFor([view] { return QApplication::activeWindow() == view; }))
        return nullptr;
    return view;
}

// The drawing area of the record as the view must show it: drawn again by
// the area's own rules at the view's scale.
QImage Expected(const TAreaRecord &area, double scale)
{
    const TPixelRatioScope ratio(scale);
    return Rgb(area.Draw()->Image());
}

// Whether the view's picture shows exactly that drawing, pixel for pixel:
// the part of it that the view zooms to.
bool ShowsRecord(const TPresentView &view, const TAreaRecord &area)
{
    const QImage seen = Rgb(view.Picture->grab().toImage());
    const QPoint offset = view.Picture->Zoom().Offset();
    const QImage expected = Expected(area, view.Picture->Scale());
    const QRect common = seen.rect().intersected(expected.rect().translated(-offset));
    return common.width() >= seen.width() - 1 && common.height() >= seen.height() - 1
           && seen.copy(common) == expected.copy(common.translated(offset));
}

// The point of the view's picture over a point of the drawing area.
QPoint InView(const TPresentView &view, QPointF areaPoint)
{
    return view.Picture->Zoom().ToView(areaPoint).toPoint();
}

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

// The first and last column of the image with a dark pixel; (-1, -1) if none.
QPair<int, int> InkColumns(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (Dark(image.pixel(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// The height of the first band of rows with a dark pixel: the first line of text.
int FirstInkBand(const QImage &image)
{
    int top = -1;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = Dark(image.pixel(x, y));
        if (ink && top < 0)
            top = y;
        if (!ink && top >= 0)
            return y - top;
    }
    return top < 0 ? 0 : image.height() - top;
}

// Calls the function inside every pause of the gate, a moment after it
// starts, as a user acting on what the pause shows would.
class AtEveryPause {
public:
    AtEveryPause(TProgram &program, std::function<void(int pause)> act)
        : act_(std::move(act))
    {
        QObject::connect(program.FMain.Gate, &TStepGate::Entered, program.Present, [this, &program] {
            const int pause = pauses++;
            QTimer::singleShot(0, program.Present, [this, pause] { act_(pause); });
        });
    }
    int pauses = 0;

private:
    std::function<void(int)> act_;
};

// Ends a command left waiting for long (a fault of the view would leave a
// pause held, a question unanswered or a move not made), so that the test
// fails instead of hanging: unticks Manual and Predict, has Do it yourself
// show its waiting move, again and again until the command is over, and
// notes it.
class Rescue {
public:
    explicit Rescue(TProgram &program)
    {
        QObject::connect(&timer_, &QTimer::timeout, program.Present, [this, &program] {
            rescued = true;
            program.Predict->Box()->setChecked(false);
            program.FMain.CBManual->setChecked(false);
            if (program.Diy->Check())
                program.Diy->ShowMeButton()->click();
        });
        timer_.start(5000);
    }
    bool rescued = false;

private:
    QTimer timer_;
};


// Types a key where the keyboard sends it: to the widget with the focus.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, modifiers);
}

// The first pixel of the image that is not of the colour, as text; empty if none.
QString OtherPixel(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour)
                return QStringLiteral("%1 at %2,%3").arg(Hex(image.pixel(x, y))).arg(x).arg(y);
        }
    }
    return QString();
}

double Luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The contrast of the text of a button against its face: of the lightest
// and the darkest pixel inside its border.
double Contrast(QWidget &button)
{
    const QImage image = Rgb(button.grab().toImage());
    const int inset = std::max(6, button.height() / 5);
    double lightest = 0;
    double darkest = 1;
    for (int y = inset; y < image.height() - inset; ++y) {
        for (int x = inset; x < image.width() - inset; ++x) {
            const double luminance = Luminance(image.pixel(x, y));
            lightest = std::max(lightest, luminance);
            darkest = std::min(darkest, luminance);
        }
    }
    return (lightest + 0.05) / (darkest + 0.05);
}

// What one command of Do it yourself left: the remark of each of its
// steps, the view's score and the heap's orders.
struct DiyOutcome {
    QStringList remarks;
    QString score;
    std::vector<std::int32_t> degrees;
    int judged = 0;
    bool operator==(const DiyOutcome &) const = default;
};

QString Describe(const DiyOutcome &outcome)
{
    QStringList degrees;
    for (const std::int32_t degree : outcome.degrees)
        degrees << QString::number(degree);
    return QStringLiteral("%1 judged; %2; orders %3; remarks: %4")
        .arg(outcome.judged)
        .arg(outcome.score, degrees.join(u' '), outcome.remarks.join(QStringLiteral(" | ")));
}
} // namespace

class TestPresentView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void fillsTheScreenAtEverySize_data();
    void fillsTheScreenAtEverySize();
    void keysDriveAManualUnionToItsEnd_data();
    void keysDriveAManualUnionToItsEnd();
    void keysReachTheMainWindowsHandlers_data();
    void keysReachTheMainWindowsHandlers();
    void answersToPredictFromTheView_data();
    void answersToPredictFromTheView();
    void clicksAndDragsMakeDoItYourselfLinks_data();
    void clicksAndDragsMakeDoItYourselfLinks();
    void followsTheMainWindowsSteps_data();
    void followsTheMainWindowsSteps();
    void followsTheMainWindowsHistory_data();
    void followsTheMainWindowsHistory();
    void menuOnANodeOfTheView_data();
    void menuOnANodeOfTheView();
    void leavingReturnsTheFocus_data();
    void leavingReturnsTheFocus();
    void quitWithTheViewOpenEndsTheProgram_data();
    void quitWithTheViewOpenEndsTheProgram();
    void dialogsOpenOverTheView_data();
    void dialogsOpenOverTheView();
    void pictureIsDescribedAsTheDrawingArea_data();
    void pictureIsDescribedAsTheDrawingArea();
    void menuKeyOpensThePicturesMenu_data();
    void menuKeyOpensThePicturesMenu();
    void costWindowOpensOverTheView_data();
    void costWindowOpensOverTheView();
    void choicesReachAScreenReader_data();
    void choicesReachAScreenReader();
    void startKeysOpenTheViewAndKeepIt_data();
    void startKeysOpenTheViewAndKeepIt();
    void coverKeysHideTheView_data();
    void coverKeysHideTheView();
    void keyAfterTheCoverDoesNothingElse_data();
    void keyAfterTheCoverDoesNothingElse();
    void coverIsGoneWhenTheViewOpensAgain();
    void buttonsMakeTheMovesOfTheKeys_data();
    void buttonsMakeTheMovesOfTheKeys();
    void buttonsRefusedWhereTheWindowRefuses_data();
    void buttonsRefusedWhereTheWindowRefuses();
    void tabComesRoundToTheFirstChoice_data();
    void tabComesRoundToTheFirstChoice();
};

void TestPresentView::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
    QCOMPARE(QGuiApplication::screens().size(), Screens.size());
}

void TestPresentView::cleanup()
{
    TRandomSource::Inject({});
}

void TestPresentView::fillsTheScreenAtEverySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280 x 720") << QSize(1280, 720);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
    QTest::newRow("1024 x 768, a projector of 4:3") << QSize(1024, 768);
}

void TestPresentView::fillsTheScreenAtEverySize()
{
    QFETCH(QSize, size);
    QScreen *screen = ScreenOfSize(size);
    QVERIFY(screen);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(ShowOn(program, screen));
    CreateHeap(program.FMain, 35);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);

    QCOMPARE(view->screen(), screen);
    QCOMPARE(view->geometry(), screen->geometry());
    QVERIFY(view->windowState() & Qt::WindowFullScreen);
    QVERIFY(program.FMain.isVisible());

    // The heap's circles and lines reach across at least 80 % of the screen.
    const QImage picture = Rgb(view->Picture->grab().toImage());
    const auto [first, last] = InkColumns(picture);
    QVERIFY2(last - first + 1 >= 0.8 * size.width(),
             qPrintable(QStringLiteral("ink from %1 to %2").arg(first).arg(last)));
    // Drawn at the view's scale by the area's own rules, not enlarged: a
    // node's rim is as many pixels wide as the scale rounds to.
    QVERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
    QVERIFY(view->Picture->Drawn());
    QCOMPARE(view->Picture->Drawn()->PixelRatio(), view->Picture->Scale());

    // The narration's type: 24 pixels at 1080 lines, in proportion to the height.
    const double least = 24.0 * size.height() / 1080;
    QCOMPARE(view->Sentence(), program.Narration->Sentence());
    QVERIFY(QFontInfo(view->Narration->font()).pixelSize() >= least);
    const int band = FirstInkBand(Rgb(view->Narration->grab().toImage()));
    QVERIFY2(band >= least, qPrintable(QStringLiteral("the first line is %1 pixels high").arg(band)));
    QVERIFY(QFontInfo(view->Counter->font()).pixelSize() >= 0.75 * least);

    // Everything on the screen, one below the other, nothing covering anything.
    const QList<QWidget *> parts{view->Picture, view->Narration, view->Binary, view->Counter};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QVERIFY2(view->rect().contains(parts[i]->geometry()), qPrintable(parts[i]->objectName()));
        if (i > 0)
            QVERIFY2(parts[i]->y() >= parts[i - 1]->geometry().bottom(), qPrintable(parts[i]->objectName()));
    }
    QVERIFY(view->rect().contains(view->Score->geometry()));
    QVERIFY(!view->Score->geometry().intersects(view->Counter->geometry()));
    QVERIFY(view->Binary->isVisible());
    QCOMPARE(view->Binary->State(), program.Binary->State());
    QCOMPARE(view->Counter->text(), QStringLiteral("Step 1 of 1 of this heap creation"));
}

void TestPresentView::keysDriveAManualUnionToItsEnd_data()
{
    QTest::addColumn<QList<int>>("steps");
    // The pauses held for a key.
    QTest::addColumn<int>("pauses");

    // 21 + 14 elements: the second heap, the merge and three links.
    QTest::newRow("PageDown at every pause") << QList<int>{Qt::Key_PageDown} << 5;
    QTest::newRow("Right at every pause") << QList<int>{Qt::Key_Right} << 5;
    // Looking back holds the pause; End returns and Right goes on.
    QTest::newRow("Left, Home, End, then Right") << QList<int>{Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Right}
                                                 << 5;
    // Manual unticked without pauses lets the union run out at once.
    QTest::newRow("M at the first pause") << QList<int>{Qt::Key_M} << 1;
}

void TestPresentView::keysDriveAManualUnionToItsEnd()
{
    QFETCH(QList<int>, steps);
    QFETCH(int, pauses);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 21);
    window.ENodeN2->setText(QStringLiteral("14"));
    window.CBManual->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    bool viewKeptTheKeys = true;
    int held = 0;
    AtEveryPause pause(program, [&](int at) {
        if (QApplication::activeWindow() != view) {
            qWarning() << "pause" << at << "active" << QApplication::activeWindow();
            viewKeptTheKeys = false;
        }
        // Without Manual the pause is over before anyone could press a key.
        if (!window.CBManual->isChecked())
            return;
        ++held;
        for (const int key : steps)
            QTest::keyClick(view, Qt::Key(key));
    });
    // The union starts from its button; every key after that is typed in the view.
    const Rescue rescue(program);
    window.BUnion->click();
    QVERIFY(!rescue.rescued);

    QCOMPARE(held, pauses);
    QCOMPARE(pause.pauses, 5);
    QVERIFY(viewKeptTheKeys);
    QCOMPARE(window.CurrentHeap->Count, 35);
    QVERIFY(std::holds_alternative<TFinishedEvent>(program.Lesson.Steps().back().Event));
    QVERIFY(!program.History->LookingBack());
    QTRY_VERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
    QCOMPARE(view->Sentence(), program.Narration->Sentence());
}

void TestPresentView::keysReachTheMainWindowsHandlers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("ticked");

    QTest::newRow("M ticks Manual") << int(Qt::Key_M) << "CBManual" << true;
    QTest::newRow("P ticks Predict") << int(Qt::Key_P) << "CBPredict" << true;
    QTest::newRow("D ticks Do it yourself") << int(Qt::Key_D) << "CBDiy" << true;
    // Without a question a digit is the count fields' key, which the view
    // must not type into a field nobody sees.
    QTest::newRow("a digit changes no count field") << int(Qt::Key_7) << "" << false;
}

void TestPresentView::keysReachTheMainWindowsHandlers()
{
    QFETCH(int, key);
    QFETCH(QString, box);
    QFETCH(bool, ticked);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    window.ENodeN1->setFocus(Qt::OtherFocusReason);
    const QString count = window.ENodeN1->text();
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);

    QTest::keyClick(view, Qt::Key(key));

    if (!box.isEmpty()) {
        auto *check = window.findChild<QCheckBox *>(box);
        QVERIFY(check);
        QCOMPARE(check->isChecked(), ticked);
    }
    QCOMPARE(window.ENodeN1->text(), count);
    QVERIFY(view->isVisible());
}

void TestPresentView::answersToPredictFromTheView_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("right");
    // How the answer is given in the view: "click", "digit", or "tab" (Tab to
    // the candidate, then Enter).
    QTest::addColumn<QString>("how");

    QTest::newRow("union, right parents and count") << "union" << true << "click";
    QTest::newRow("union, wrong parents and count") << "union" << false << "click";
    QTest::newRow("extraction, right root") << "extraction" << true << "click";
    QTest::newRow("extraction, wrong root") << "extraction" << false << "click";
    QTest::newRow("union, right by digit keys") << "union" << true << "digit";
    QTest::newRow("extraction, wrong by Tab and Enter") << "extraction" << false << "tab";
}

void TestPresentView::answersToPredictFromTheView()
{
    QFETCH(QString, command);
    QFETCH(bool, right);
    QFETCH(QString, how);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, command == u"union" ? 11 : 15);
    window.ENodeN2->setText(QStringLiteral("7"));
    program.Predict->Box()->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);

    QList<bool> verdicts;
    int ringsSeen = 0;
    int asked = 0;
    QObject::connect(program.Predict, &TPredict::Answered, program.Predict, [&](bool verdict) { verdicts.append(verdict); });
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        ++asked;
        QTimer::singleShot(0, program.Predict, [&] {
            const TQuestion *question = program.Predict->Question();
            if (!question)
                return;
            const std::size_t choice =
                right ? question->RightChoice() : (question->RightChoice() + 1) % question->Choices().size();
            const QRect place = program.Predict->Marks()->Places()[choice];
            // The mark is painted over the view's picture at the view's scale.
            const QImage seen = view->Picture->grab().toImage();
            const QPoint top = question->AboutRoots() ? InView(*view, QPointF(place.center().x() + 0.5, place.center().y() + 0.5 - 17.5))
                                                      : InView(*view, QPointF(place.center().x(), place.top() + 1.5));
            // In the view's darker orange, legible on white from the back of a room.
            QRgb ring = TPredictMarks::RingColour;
            for (const TPresentMarks::TRecolour &recolour : TPresentMarks::Recoloured)
                ring = recolour.From == TPredictMarks::RingColour ? recolour.To : ring;
            if (seen.pixel(top) == ring)
                ++ringsSeen;
            if (how == u"digit") {
                const int digit = question->AboutRoots() ? int(choice) + 1 : question->Choices()[choice];
                QTest::keyClick(view, Qt::Key(Qt::Key_0 + digit));
            } else if (how == u"tab") {
                for (std::size_t i = 0; i <= choice; ++i)
                    QTest::keyClick(view, Qt::Key_Tab);
                QTest::keyClick(view, Qt::Key_Return);
            } else {
                // Off the candidates first: nothing is answered, the question waits.
                QTest::mouseClick(view->Picture, Qt::LeftButton, {}, InView(*view, QPointF(2, 270)));
                QTest::mouseClick(view->Picture, Qt::LeftButton, {}, InView(*view, QRectF(place).center()));
            }
        });
    });
    QSignalSpy ended(program.Predict, &TPredict::Ended);
    const Rescue rescue(program);
    (command == u"union" ? window.BUnion : window.BDelmin)->click();
    QVERIFY(!rescue.rescued);

    QVERIFY(asked > 0);
    QCOMPARE(verdicts.size(), asked);
    QCOMPARE(ringsSeen, asked);
    for (const bool verdict : verdicts)
        QCOMPARE(verdict, right);
    QCOMPARE(view->Score->text(), QStringLiteral("Score: Predict %1 of %2 right").arg(right ? asked : 0).arg(asked));
}

void TestPresentView::clicksAndDragsMakeDoItYourselfLinks_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("drag a root onto its parent") << "drag";
    QTest::newRow("click the two roots") << "clicks";
}

void TestPresentView::clicksAndDragsMakeDoItYourselfLinks()
{
    QFETCH(QString, how);
    TProgram program;
    QVERIFY(DiyDriver::Prepare(program, QStringLiteral("union")));
    program.Diy->Box()->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    int moves = 0;
    QList<bool> judged;
    QObject::connect(program.Diy, &TDiy::Judged, program.Diy, [&](bool right) { judged.append(right); });
    QObject::connect(program.Diy, &TDiy::Awaiting, program.Diy, [&] {
        QTimer::singleShot(0, program.Diy, [&] {
            const TMoveCheck *check = program.Diy->Check();
            if (!check)
                return;
            ++moves;
            const TMove next = check->Next();
            if (next.Kind == TMoveKind::Finished) {
                QTest::keyClick(view, Qt::Key_F);
                return;
            }
            const std::vector<QRect> &places = program.Diy->Marks()->Places();
            const QPoint child = InView(*view, QRectF(places[std::size_t(next.Child)]).center());
            const QPoint parent = InView(*view, QRectF(places[std::size_t(next.Parent)]).center());
            if (how == u"drag") {
                QTest::mousePress(view->Picture, Qt::LeftButton, {}, child);
                QTest::mouseMove(view->Picture, (child + parent) / 2);
                QTest::mouseMove(view->Picture, parent);
                QTest::mouseRelease(view->Picture, Qt::LeftButton, {}, parent);
            } else {
                QTest::mouseClick(view->Picture, Qt::LeftButton, {}, child);
                QTest::mouseClick(view->Picture, Qt::LeftButton, {}, parent);
            }
        });
    });
    const Rescue rescue(program);
    DiyDriver::RunCommand(program, QStringLiteral("union"));
    QVERIFY(!rescue.rescued);

    // The worked union: three links and Finished, each right first time.
    QCOMPARE(moves, 4);
    QCOMPARE(judged, QList<bool>(4, true));
    QCOMPARE(program.FMain.CurrentHeap->Degrees(), (std::vector<std::int32_t>{3}));
    QVERIFY(view->Score->text().startsWith(QStringLiteral("Score: ")));
    QTRY_VERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
}

void TestPresentView::followsTheMainWindowsSteps_data()
{
    QTest::addColumn<bool>("smooth");
    QTest::newRow("smooth moves, as the view starts") << true;
    QTest::newRow("smooth moves off") << false;
}

void TestPresentView::followsTheMainWindowsSteps()
{
    QFETCH(bool, smooth);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    // Open before the first heap: a blank picture and the start hint.
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QVERIFY(!view->Picture->Drawn());
    QCOMPARE(view->Sentence(), program.Narration->Sentence());
    QVERIFY(view->Counter->text().isEmpty());
    // 4 + 4 elements: the second heap, the merge and one link, each glide
    // taking its whole 400 ms.
    CreateHeap(window, 4);
    window.ENodeN2->setText(QStringLiteral("4"));
    window.CBManual->setChecked(true);
    QVERIFY(program.PresentGlide->Enabled());
    QVERIFY(!program.Glide->Enabled());
    program.PresentGlide->SetEnabled(smooth);

    // At every pause the view shows what the main window shows.
    QStringList mismatches;
    int glides = 0;
    AtEveryPause pause(program, [&](int at) {
        const TLessonStep &newest = program.Lesson.Steps().back();
        // With Manual the view's smooth moves glide into the pause: its
        // picture is seen once the glide is over.
        TGlideOverlay &glide = *program.PresentGlide->Overlay();
        if (glide.Playing())
            ++glides;
        if (!QTest::qWaitFor([&glide] { return glide.isHidden(); }, 5000))
            mismatches.append(QStringLiteral("glide at pause %1").arg(at));
        // So does the zoom, from the heap created to the union's.
        if (!QTest::qWaitFor([view] { return !view->Picture->Zooming(); }, 5000))
            mismatches.append(QStringLiteral("zoom at pause %1").arg(at));
        if (!ShowsRecord(*view, newest.Area))
            mismatches.append(QStringLiteral("picture at pause %1").arg(at));
        if (view->Sentence() != program.Narration->Sentence())
            mismatches.append(QStringLiteral("sentence at pause %1").arg(at));
        if (view->Binary->State() != program.Binary->State() || view->Binary->isHidden() != program.Binary->isHidden())
            mismatches.append(QStringLiteral("binary view at pause %1").arg(at));
        if (view->Counter->text() != QStringLiteral("Step %1 of %1 of this union").arg(newest.Number))
            mismatches.append(QStringLiteral("counter at pause %1: %2").arg(at).arg(view->Counter->text()));
        window.BName->click();
    });
    // The union starts from its button and runs to its end inside the click.
    const Rescue rescue(program);
    window.BUnion->click();
    QVERIFY(!rescue.rescued);
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QStringLiteral("; "))));
    QCOMPARE(pause.pauses, 3);
    // The merge and every link glide; the second heap comes without one.
    QCOMPARE(glides, smooth ? pause.pauses - 1 : 0);
    QVERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
}

void TestPresentView::followsTheMainWindowsHistory_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("buttons of the main window") << "window";
    QTest::newRow("keys of the view") << "view";
}

void TestPresentView::followsTheMainWindowsHistory()
{
    QFETCH(QString, where);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 11);
    window.ENodeN2->setText(QStringLiteral("7"));
    window.BUnion->click();
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    const std::size_t newest = program.Lesson.Steps().size() - 1;
    QVERIFY(newest >= 3);

    const auto back = [&] {
        if (where == u"window")
            program.History->BackButton->click();
        else
            QTest::keyClick(view, Qt::Key_PageUp);
    };
    back();
    back();
    QVERIFY(program.History->LookingBack());
    QCOMPARE(program.History->Cursor().ShownIndex(), newest - 2);
    const TLessonStep &shown = program.Lesson.Steps()[newest - 2];
    QVERIFY(ShowsRecord(*view, shown.Area));
    QCOMPARE(view->Binary->State(), shown.Binary);
    QVERIFY(view->Sentence().startsWith(shown.Narration));
    QCOMPARE(view->Counter->text(), QStringLiteral("\u25c4 Looking back: Step %1 of %2 of this union")
                                        .arg(shown.Number)
                                        .arg(program.Lesson.Steps()[newest].Number));

    if (where == u"window")
        program.History->First();
    else
        QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(program.History->Cursor().ShownIndex(), std::size_t(0));
    QVERIFY(ShowsRecord(*view, program.Lesson.Steps().front().Area));

    if (where == u"window")
        program.History->Newest();
    else
        QTest::keyClick(view, Qt::Key_End);
    QVERIFY(!program.History->LookingBack());
    QVERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
    QCOMPARE(view->Sentence(), program.Narration->Sentence());
    QCOMPARE(view->Counter->text(), QStringLiteral("Step %1 of %1 of this union").arg(program.Lesson.Steps().back().Number));
}

void TestPresentView::menuOnANodeOfTheView_data()
{
    QTest::addColumn<int>("node");
    // Of 7 elements, in list order: the root of order 0, then the tree of
    // order 1, then that of order 2, whose last node is two levels down.
    QTest::newRow("the first root") << 0;
    QTest::newRow("a node two levels below a root") << 6;
}

void TestPresentView::menuOnANodeOfTheView()
{
    QFETCH(int, node);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 7);
    const std::vector<TNodeCircle> circles =
        NodeCircles(THeapRecord::Of(*window.CurrentHeap), QPoint(HeapOrigin, HeapOrigin));
    QCOMPARE(circles.size(), std::size_t(7));
    const TNodeCircle chosen = circles[std::size_t(node)];
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);

    // A right click on the node's circle in the view.
    const QPoint at = InView(*view, QRectF(chosen.Circle).center());
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, view->Picture->mapToGlobal(at));
    QApplication::sendEvent(view->Picture, &click);

    QMenu &menu = *program.AreaMenu->Menu();
    QTRY_VERIFY(menu.isVisible());
    // At the point, or moved up as far as it must to fit the screen where
    // the zoomed heap puts the node low on it.
    const QPoint global = view->Picture->mapToGlobal(at);
    const QRect menuPlace = menu.geometry();
    QVERIFY2(std::abs(menuPlace.left() - global.x()) <= 2
                 && (std::abs(menuPlace.top() - global.y()) <= 2
                     || (menuPlace.top() < global.y() && menuPlace.bottom() == view->screen()->geometry().bottom())),
             "the menu opens where the view was clicked");
    auto *remove = window.findChild<QAction *>(QStringLiteral("DeleteNodeAction"));
    QVERIFY(remove);
    QVERIFY(menu.actions().contains(remove));
    // The menu's node is taken without a dialog; one coming up means the
    // click was not seen on that node, and is closed so that the test fails.
    bool asked = false;
    QTimer refuse;
    QObject::connect(&refuse, &QTimer::timeout, &window, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            asked = true;
            dialog->close();
        }
    });
    refuse.start(200);
    remove->trigger();
    menu.hide();

    QVERIFY(!asked);
    QCOMPARE(window.CurrentHeap->Count, 6);
    std::vector<std::int32_t> left;
    for (const TNodeCircle &circle : NodeCircles(THeapRecord::Of(*window.CurrentHeap)))
        left.push_back(circle.Key);
    QCOMPARE(std::count(left.begin(), left.end(), chosen.Key), 0);
    QTRY_VERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
}

void TestPresentView::leavingReturnsTheFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("F11") << "F11";
    QTest::newRow("the menu item") << "menu";
    QTest::newRow("a close of the window") << "close";
}

void TestPresentView::leavingReturnsTheFocus()
{
    QFETCH(QString, how);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    QVERIFY(program.AreaMenu->Menu()->actions().contains(program.Present->Action));
    window.ENodeN1->setFocus(Qt::OtherFocusReason);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QVERIFY(program.Present->Action->isChecked());
    QVERIFY(window.isVisible());

    if (how == u"Escape")
        QTest::keyClick(view, Qt::Key_Escape);
    else if (how == u"F11")
        QTest::keyClick(view, Qt::Key_F11);
    else if (how == u"menu")
        program.Present->Action->trigger();
    else
        view->close();

    QVERIFY(!view->isVisible());
    QVERIFY(!program.Present->Action->isChecked());
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QTRY_COMPARE(QApplication::focusWidget(), window.ENodeN1);
    // Open again, as often as the lesson needs it.
    QVERIFY(OpenByKey(program) == view);
}

void TestPresentView::quitWithTheViewOpenEndsTheProgram_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("duringAUnion");
    QTest::newRow("Ctrl+Q in the view") << true << false;
    QTest::newRow("Quit in the main window") << false << false;
    QTest::newRow("Ctrl+Q in the view at a held pause") << true << true;
}

void TestPresentView::quitWithTheViewOpenEndsTheProgram()
{
    QFETCH(bool, byKey);
    QFETCH(bool, duringAUnion);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 11);
    window.ENodeN2->setText(QStringLiteral("7"));
    window.CBManual->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    const auto quit = [&] {
        if (byKey)
            QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
        else
            window.BQuit->click();
    };
    if (duringAUnion) {
        // Past the second heap, and Quit at the merge.
        AtEveryPause pause(program, [&](int at) {
            if (at == 0)
                QTest::keyClick(view, Qt::Key_PageDown);
            else if (at == 1)
                quit();
        });
        QTimer::singleShot(0, window.BUnion, [&] { window.BUnion->click(); });
        QCOMPARE(RunProgramToItsEnd(10000), 0);
        // The union ran out before the program ended.
        QVERIFY(std::holds_alternative<TFinishedEvent>(program.Lesson.Steps().back().Event));
    } else {
        QTimer::singleShot(0, view, quit);
        QCOMPARE(RunProgramToItsEnd(10000), 0);
    }
    QVERIFY(!window.isVisible());
    QVERIFY(!view->isVisible());
}

void TestPresentView::dialogsOpenOverTheView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("dialogName");
    // The keys a presenter types in the view for the main window's dialogs,
    // each of which is asked for there and shown modally.
    QTest::newRow("Minus asks for the node to decrease") << int(Qt::Key_Minus) << "DecreaseNodeDialog";
    QTest::newRow("Delete asks for the node to delete") << int(Qt::Key_Delete) << "DeleteNodeDialog";
    QTest::newRow("K asks for a key to add") << int(Qt::Key_K) << "";
}

void TestPresentView::dialogsOpenOverTheView()
{
    QFETCH(int, key);
    QFETCH(QString, dialogName);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    RiseFixture::ShowHeap(program, RiseFixture::Example());
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QVERIFY(view->windowHandle());

    // The dialog is gone once its command returns: what it was is noted here.
    bool seen = false;
    QString seenName;
    bool ownedByView = false;
    // The dialog is looked at from inside its own loop, and closed there.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, view, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || seen)
            return;
        seen = true;
        seenName = modal->objectName();
        ownedByView = modal->windowHandle() && modal->windowHandle()->transientParent() == view->windowHandle();
        modal->close();
    });
    look.start(10);
    QTest::keyClick(view, Qt::Key(key));
    look.stop();

    QVERIFY(seen);
    if (!dialogName.isEmpty())
        QCOMPARE(seenName, dialogName);
    // The window manager stacks a dialog with the window it belongs to: the
    // main window's would come up with the main window over the view.
    QVERIFY(ownedByView);
    QTRY_COMPARE(QApplication::activeWindow(), view);
    QVERIFY(view->isVisible());

    // Once the view has gone, a dialog belongs to the main window again.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QDialog after(&window);
    after.show();
    QVERIFY(after.windowHandle());
    QCOMPARE(after.windowHandle()->transientParent(), window.windowHandle());
}


void TestPresentView::pictureIsDescribedAsTheDrawingArea_data()
{
    QTest::addColumn<bool>("heap");
    QTest::addColumn<bool>("lookBack");
    QTest::newRow("before the first heap") << false << false;
    QTest::newRow("a heap") << true << false;
    QTest::newRow("looking back at the heap before a decrease") << true << true;
}

// A screen reader meets the view's picture as a picture with a name, and
// hears of it what it hears of the main window's drawing area at that step.
void TestPresentView::pictureIsDescribedAsTheDrawingArea()
{
    QFETCH(bool, heap);
    QFETCH(bool, lookBack);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    if (heap)
        RiseFixture::ShowHeap(program, RiseFixture::Example());
    if (lookBack) {
        window.TBSpeed->setValue(window.TBSpeed->minimum());
        QVERIFY(RiseFixture::Run(program, 53, 1));
    }
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    if (lookBack) {
        const QString newest = QAccessible::queryAccessibleInterface(window.IVisual)->text(QAccessible::Description);
        QTest::keyClick(view, Qt::Key_Home);
        QVERIFY(program.History->LookingBack());
        QVERIFY(QAccessible::queryAccessibleInterface(window.IVisual)->text(QAccessible::Description) != newest);
    }

    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(view->Picture);
    QVERIFY(picture);
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Heap picture"));
    const QString description = picture->text(QAccessible::Description);
    QVERIFY(!description.isEmpty());
    QCOMPARE(description, QAccessible::queryAccessibleInterface(window.IVisual)->text(QAccessible::Description));
}

void TestPresentView::menuKeyOpensThePicturesMenu_data()
{
    QTest::addColumn<bool>("inView");
    QTest::newRow("in the main window, on a button") << false;
    QTest::newRow("in the presentation view") << true;
}

// The menu key opens the drawing area's menu, where Reset choices and the
// smooth moves have no key of their own: from the main window, whose
// drawing area never has the focus, and from the view, which has it
// instead of its picture.
void TestPresentView::menuKeyOpensThePicturesMenu()
{
    QFETCH(bool, inView);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    RiseFixture::ShowHeap(program, RiseFixture::Example());
    QWidget *focus = window.BRandomHeap;
    if (inView) {
        focus = OpenByKey(program);
        QVERIFY(focus);
    }
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    QMenu *menu = program.AreaMenu->Menu();
    QVERIFY(!menu->isVisible());

    // As the toolkit sends it for the menu key: to the focused widget.
    const QPoint inside = focus->rect().center();
    QContextMenuEvent key(QContextMenuEvent::Keyboard, inside, focus->mapToGlobal(inside));
    QApplication::sendEvent(focus, &key);

    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menu->actions().contains(program.Present->Action));
    menu->hide();
    // The key leaves the view where it was.
    QCOMPARE(program.Present->IsOpen(), inView);
}

void TestPresentView::costWindowOpensOverTheView_data()
{
    QTest::addColumn<QSize>("screenSize");
    // Whether the window is opened (F3 in the main window) before the view.
    QTest::addColumn<bool>("openBefore");
    QTest::newRow("F3 in the view") << QSize(1280, 720) << false;
    QTest::newRow("F3 in the view on the second screen") << QSize(1920, 1080) << false;
    QTest::newRow("open before the view opens") << QSize(1920, 1080) << true;
}

void TestPresentView::costWindowOpensOverTheView()
{
    QFETCH(QSize, screenSize);
    QFETCH(bool, openBefore);
    QScreen *screen = ScreenOfSize(screenSize);
    QVERIFY(screen);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, screen));
    CreateHeap(window, 7);
    // Where the window opens from the main window, the view never opened:
    // the second time, when the window's frame is known.
    for (const bool open : {true, false, true}) {
        QTest::keyClick(&window, Qt::Key_F3);
        QVERIFY(program.Cost->Window());
        QTRY_COMPARE(program.Cost->Window()->isVisible(), open);
    }
    const QRect beside = program.Cost->Window()->frameGeometry();
    QCOMPARE(program.Cost->Window()->windowHandle()->transientParent(), window.windowHandle());
    if (!openBefore) {
        QTest::keyClick(&window, Qt::Key_F3);
        QTRY_VERIFY(!program.Cost->Window()->isVisible());
    }
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    if (!openBefore)
        QTest::keyClick(view, Qt::Key_F3);
    TCostWindow *cost = program.Cost->Window();
    QVERIFY(cost);
    QTRY_VERIFY(cost->isVisible());
    QVERIFY(cost->windowHandle());

    // Stacked with the view, on the view's screen, and the keys stay in the view.
    QCOMPARE(cost->windowHandle()->transientParent(), view->windowHandle());
    QCOMPARE(cost->screen(), screen);
    QVERIFY(screen->availableGeometry().contains(cost->frameGeometry()));
    QCOMPARE(QApplication::activeWindow(), view);

    // Once the view has gone, the window is the main window's again, where
    // it opens from the main window.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QVERIFY(cost->isVisible());
    QCOMPARE(cost->windowHandle()->transientParent(), window.windowHandle());
    QCOMPARE(cost->frameGeometry(), beside);

    // F3 in the view closes it, as in the main window.
    QVERIFY(OpenByKey(program) == view);
    QCOMPARE(cost->windowHandle()->transientParent(), view->windowHandle());
    QTest::keyClick(view, Qt::Key_F3);
    QTRY_VERIFY(!cost->isVisible());
    QVERIFY(view->isVisible());
}

void TestPresentView::choicesReachAScreenReader_data()
{
    QTest::addColumn<QString>("feature");
    QTest::addColumn<QString>("command");
    QTest::newRow("Predict, the roots of an extraction") << "predict" << "extraction";
    QTest::newRow("Predict, a union's parents and count") << "predict" << "union";
    QTest::newRow("Do it yourself, the links of a union") << "diy" << "union";
}

void TestPresentView::choicesReachAScreenReader()
{
    QFETCH(QString, feature);
    QFETCH(QString, command);
    const bool predict = feature == u"predict";
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    if (predict) {
        QVERIFY(ShowOn(program, ScreenOfSize(QSize(1920, 1080))));
        CreateHeap(window, command == u"union" ? 11 : 15);
        window.ENodeN2->setText(QStringLiteral("7"));
        program.Predict->Box()->setChecked(true);
    } else {
        QVERIFY(DiyDriver::Prepare(program, command));
        program.Diy->Box()->setChecked(true);
    }
    TPredictMarks *original = predict ? program.Predict->Marks() : program.Diy->Marks();
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QWidget *marks = view->Picture->findChild<QWidget *>(QStringLiteral("PresentMarks"));
    QVERIFY(marks);
    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(marks);
    QVERIFY(access);
    QCOMPARE(access->childCount(), 0);

    // Checked inside each wait; what is wrong is noted, as a check there
    // could not end the test.
    QStringList faults;
    const auto expect = [&faults](bool ok, const QString &what) {
        if (!ok)
            faults.append(what);
    };
    int checked = 0;
    // Checks the view's marks against the main window's, then walks the
    // choices with Tab in the view; the choice the view's objects press is
    // the one given.
    const auto check = [&](std::size_t press) {
        ++checked;
        // The command's own scale, which may be larger than the last one's.
        const double scale = view->Picture->Scale();
        const std::size_t count = original->Places().size();
        expect(access->role() == QAccessible::Grouping, QStringLiteral("role of the marks"));
        expect(!access->text(QAccessible::Name).isEmpty()
                   && access->text(QAccessible::Name)
                          == QAccessible::queryAccessibleInterface(original)->text(QAccessible::Name),
               QStringLiteral("name of the marks: ") + access->text(QAccessible::Name));
        expect(access->childCount() == int(count), QStringLiteral("%1 choices of %2").arg(access->childCount()).arg(count));
        if (access->childCount() != int(count))
            return;
        const QPoint origin = marks->mapToGlobal(QPoint(0, 0));
        for (std::size_t i = 0; i < count; ++i) {
            QAccessibleInterface *choice = access->child(int(i));
            const QString at = QStringLiteral("choice %1: ").arg(i);
            const QRectF area(original->HitArea(i));
            const QRectF shown(origin + area.topLeft() * scale, area.size() * scale);
            const QRect seen = choice->rect();
            expect(choice->role() == QAccessible::Button, at + QStringLiteral("role"));
            expect(choice->text(QAccessible::Name) == original->Name(i), at + choice->text(QAccessible::Name));
            expect(std::abs(seen.left() - shown.left()) <= 1 && std::abs(seen.top() - shown.top()) <= 1
                       && std::abs(seen.right() + 1 - shown.right()) <= 1
                       && std::abs(seen.bottom() + 1 - shown.bottom()) <= 1,
                   at + QStringLiteral("place %1,%2 %3x%4").arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height()));
            const QPoint centre = shown.center().toPoint();
            expect(access->childAt(centre.x(), centre.y()) == choice, at + QStringLiteral("the choice at its centre"));
            expect(access->indexOfChild(choice) == int(i) && choice->parent() == access, at + QStringLiteral("parent"));
            expect(choice->actionInterface()
                       && choice->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
                   at + QStringLiteral("press"));
        }
        // The keyboard's choice in the view is the focused one.
        for (std::size_t i = 0; i < count; ++i) {
            QTest::keyClick(view, Qt::Key_Tab);
            const int on = original->Focused();
            expect(on >= 0 && access->focusChild() == access->child(on) && access->child(on)->state().focused,
                   QStringLiteral("focus after Tab %1").arg(i + 1));
            for (std::size_t other = 0; other < count; ++other) {
                if (int(other) != on)
                    expect(!access->child(int(other))->state().focused, QStringLiteral("%1 focused too").arg(other));
            }
        }
        if (QAccessibleActionInterface *action = access->child(int(press))->actionInterface())
            action->doAction(QAccessibleActionInterface::pressAction());
    };

    QList<bool> verdicts;
    const Rescue rescue(program);
    if (predict) {
        QObject::connect(program.Predict, &TPredict::Answered, program.Predict, [&](bool right) { verdicts.append(right); });
        QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
            QTimer::singleShot(0, program.Predict, [&] {
                if (const TQuestion *question = program.Predict->Question())
                    check(question->RightChoice());
            });
        });
        (command == u"union" ? window.BUnion : window.BDelmin)->click();
    } else {
        QObject::connect(program.Diy, &TDiy::Judged, program.Diy, [&](bool right) { verdicts.append(right); });
        QObject::connect(program.Diy, &TDiy::Awaiting, program.Diy, [&] {
            QTimer::singleShot(0, program.Diy, [&] {
                const TMoveCheck *move = program.Diy->Check();
                if (!move)
                    return;
                const TMove next = move->Next();
                if (next.Kind == TMoveKind::Finished) {
                    QTest::keyClick(view, Qt::Key_F);
                    return;
                }
                // The root that goes under, then the one it goes under.
                check(std::size_t(next.Child));
                if (QAccessibleInterface *parent = access->child(next.Parent))
                    parent->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            });
        });
        DiyDriver::RunCommand(program, command);
    }
    QCOMPARE(faults, QStringList());
    QVERIFY(!rescue.rescued);
    QVERIFY(checked > 0);
    QVERIFY(!verdicts.isEmpty());
    QCOMPARE(verdicts, QList<bool>(verdicts.size(), true));
    // Nothing is left to choose once the command is over.
    QCOMPARE(access->childCount(), 0);
}

void TestPresentView::startKeysOpenTheViewAndKeepIt_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F5") << int(Qt::NoModifier);
    QTest::newRow("Shift+F5") << int(Qt::ShiftModifier);
}

// A remote's start key opens the view, and pressed again, in the view or
// in the main window, leaves it open; F11 and Escape still leave it, and
// the key opens it again after.
void TestPresentView::startKeysOpenTheViewAndKeepIt()
{
    QFETCH(int, modifiers);
    const auto held = Qt::KeyboardModifiers(modifiers);
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 7);
    int opened = 0;
    int left = 0;
    program.Present->Switched.Subscribe([&](bool open) { ++(open ? opened : left); });
    TPresentView *view = program.Present->View();

    for (const Qt::Key leave : {Qt::Key_F11, Qt::Key_Escape}) {
        QTest::keyClick(&window, Qt::Key_F5, held);
        QTRY_COMPARE(QApplication::activeWindow(), view);
        QVERIFY(program.Present->Action->isChecked());
        QVERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
        for (int again = 0; again < 3; ++again) {
            Type(Qt::Key_F5, held);
            QVERIFY(view->isVisible());
            QCOMPARE(QApplication::activeWindow(), view);
        }
        // From the main window it brings the open view up again.
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTest::keyClick(&window, Qt::Key_F5, held);
        QTRY_COMPARE(QApplication::activeWindow(), view);
        QVERIFY(view->isVisible());

        Type(leave);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QVERIFY(!view->isVisible());
        QVERIFY(!program.Present->Action->isChecked());
    }
    QCOMPARE(opened, 2);
    QCOMPARE(left, 2);
}

void TestPresentView::coverKeysHideTheView_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("black");
    QTest::newRow("b blacks out") << int(Qt::Key_B) << int(Qt::NoModifier) << true;
    QTest::newRow(". blacks out") << int(Qt::Key_Period) << int(Qt::NoModifier) << true;
    QTest::newRow("the keypad's . blacks out") << int(Qt::Key_Period) << int(Qt::KeypadModifier) << true;
    QTest::newRow("w turns white") << int(Qt::Key_W) << int(Qt::NoModifier) << false;
    QTest::newRow(", turns white") << int(Qt::Key_Comma) << int(Qt::NoModifier) << false;
}

// Nothing of the view shows through the cover: not the picture, the
// narration, the binary view, the counter, a mark or a button of Do it
// yourself waiting for a move; the cover has the focus, and its name and
// role tell a screen reader what it is. (Offscreen there is no bridge to a
// screen reader, so the name's change event cannot be seen here.)
void TestPresentView::coverKeysHideTheView()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, black);
    TProgram program;
    QVERIFY(DiyDriver::Prepare(program, QStringLiteral("union")));
    program.Diy->Box()->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QStringList faults;
    bool covered = false;
    const DiyDriver::Learner learner(program, [&](int step, const TMoveCheck &) {
        if (step == 0) {
            if (!view->Buttons->Shown() || view->Picture->Marks()->ShownOverlay() == nullptr)
                faults << QStringLiteral("nothing waiting to be covered");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // The key held on a remote repeats: its repeats are no key of their own.
            for (int repeat = 0; repeat < 2; ++repeat) {
                QKeyEvent again(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), true);
                QApplication::sendEvent(QApplication::focusWidget(), &again);
            }
            covered = view->Cover->isVisible();
            const QString other = OtherPixel(Rgb(view->grab().toImage()), black ? Black : White);
            if (!other.isEmpty())
                faults << QStringLiteral("the view shows ") + other;
            if (view->Cover->geometry() != view->rect())
                faults << QStringLiteral("the cover is smaller than the view");
            if (QApplication::focusWidget() != view->Cover)
                faults << QStringLiteral("the cover has no focus");
            QAccessibleInterface *access = QAccessible::queryAccessibleInterface(view->Cover);
            const QString name = black ? QStringLiteral("Screen blacked out; any key to go back")
                                       : QStringLiteral("Screen turned white; any key to go back");
            if (!access || access->text(QAccessible::Name) != name || access->role() != QAccessible::Graphic)
                faults << QStringLiteral("accessible as ") + (access ? access->text(QAccessible::Name) : QString());
            Type(Qt::Key_Space);
            if (view->Cover->isVisible() || QApplication::focusWidget() != view)
                faults << QStringLiteral("still covered after a key");
        }
        program.Diy->ShowMeButton()->click();
    });
    DiyDriver::RunCommand(program, QStringLiteral("union"));
    QVERIFY(!learner.rescued);
    QVERIFY(covered);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(view->isVisible());
}

void TestPresentView::keyAfterTheCoverDoesNothingElse_data()
{
    // The key that takes the cover away, 0 for a click on it.
    QTest::addColumn<int>("key");
    // Sent with two repeats before it is let go, as a held key is.
    QTest::addColumn<bool>("held");
    QTest::newRow("PageDown makes no step") << int(Qt::Key_PageDown) << false;
    QTest::newRow("PageDown held makes no step") << int(Qt::Key_PageDown) << true;
    QTest::newRow("PageUp does not look back") << int(Qt::Key_PageUp) << false;
    QTest::newRow("Escape does not leave the view") << int(Qt::Key_Escape) << false;
    QTest::newRow("F11 does not leave the view") << int(Qt::Key_F11) << false;
    QTest::newRow("M does not untick Manual") << int(Qt::Key_M) << false;
    QTest::newRow("b brings it back, not black") << int(Qt::Key_B) << false;
    QTest::newRow("a click") << 0 << false;
}

// At a pause of a manual union, the view covered: the key that takes the
// cover away does nothing else, and the key after it is a key again.
void TestPresentView::keyAfterTheCoverDoesNothingElse()
{
    QFETCH(int, key);
    QFETCH(bool, held);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 21);
    window.ENodeN2->setText(QStringLiteral("14"));
    window.CBManual->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QStringList faults;
    const auto expect = [&faults](bool ok, const QString &what) {
        if (!ok)
            faults.append(what);
    };
    std::size_t stepsAtPause = 0;
    AtEveryPause pause(program, [&](int at) {
        if (at > 0) {
            window.CBManual->setChecked(false);
            window.BName->click();
            return;
        }
        stepsAtPause = program.Lesson.Steps().size();
        Type(Qt::Key_B);
        expect(view->Cover->isVisible(), QStringLiteral("not covered"));
        if (key == 0) {
            QTest::mouseClick(view->Cover, Qt::LeftButton, {}, view->Cover->rect().center());
        } else if (held) {
            QTest::keyPress(QApplication::focusWidget(), Qt::Key(key));
            for (int repeat = 0; repeat < 2; ++repeat) {
                QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(QApplication::focusWidget(), &again);
                QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
                QApplication::sendEvent(QApplication::focusWidget(), &up);
            }
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key(key));
        } else {
            Type(Qt::Key(key));
        }
        expect(!view->Cover->isVisible(), QStringLiteral("still covered"));
        expect(QApplication::focusWidget() == view, QStringLiteral("the focus is not back on the view"));
        expect(view->isVisible() && program.Present->Action->isChecked(), QStringLiteral("the view was left"));
        expect(QApplication::activeWindow() == view, QStringLiteral("the view lost the keys"));
        expect(window.CBManual->isChecked(), QStringLiteral("Manual unticked"));
        expect(!program.History->LookingBack(), QStringLiteral("looking back"));
        // The pause goes on only once this returns: the gate says whether it was told to.
        expect(window.Gate->AwaitingStep && program.Lesson.Steps().size() == stepsAtPause,
               QStringLiteral("the pause was told to go on"));
        // The next press of a key is one of its own: here it ends the pause.
        Type(Qt::Key_PageDown);
    });
    const Rescue rescue(program);
    window.BUnion->click();
    QVERIFY(!rescue.rescued);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(pause.pauses >= 2);
    QCOMPARE(window.CurrentHeap->Count, 35);
}

// Left while covered, the view opens again showing the heap, and covers
// and uncovers as before.
void TestPresentView::coverIsGoneWhenTheViewOpensAgain()
{
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 7);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    Type(Qt::Key_W);
    QVERIFY(view->Cover->isVisible());
    // Closed by the window manager, the one way out that is no key.
    view->close();
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    QVERIFY(!view->isVisible());

    QCOMPARE(OpenByKey(program), view);
    QVERIFY(!view->Cover->isVisible());
    QCOMPARE(QApplication::focusWidget(), view);
    QVERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
    Type(Qt::Key_Period);
    QVERIFY(view->Cover->isVisible());
    QCOMPARE(OtherPixel(Rgb(view->grab().toImage()), Black), QString());
    Type(Qt::Key_Right);
    QVERIFY(!view->Cover->isVisible());
    QVERIFY(ShowsRecord(*view, program.Lesson.Steps().back().Area));
}

void TestPresentView::buttonsMakeTheMovesOfTheKeys_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QSize>("screenSize");
    QTest::newRow("union's links and Finished, 1280 x 720") << "union" << QSize(1280, 720);
    QTest::newRow("union's links and Finished, 3840 x 2160") << "union" << QSize(3840, 2160);
    QTest::newRow("extraction's pick, links and Finished") << "extraction" << QSize(1920, 1080);
    QTest::newRow("union on a screen of 4:3, 1024 x 768") << "union" << QSize(1024, 768);
    QTest::newRow("union on a screen of 21:9, 2560 x 1080") << "union" << QSize(2560, 1080);
}

// The same command run twice in the view, once by the keys F and S and
// once by the view's buttons, a wrong Finished first, then Show me for
// every move but the closing Finished: the same moves, verdicts and score.
// The buttons are shown only while a move waits, in large type, clear of
// every other part of the view, and Tab reaches them after the choices.
void TestPresentView::buttonsMakeTheMovesOfTheKeys()
{
    QFETCH(QString, setup);
    QFETCH(QSize, screenSize);
    QStringList faults;
    const auto expect = [&faults](bool ok, const QString &what) {
        if (!ok)
            faults.append(what);
    };
    const auto run = [&](bool byButtons) {
        DiyOutcome outcome;
        TProgram program;
        if (!DiyDriver::Prepare(program, setup))
            return outcome;
        program.FMain.setScreen(ScreenOfSize(screenSize));
        program.Diy->Box()->setChecked(true);
        TPresentView *view = OpenByKey(program);
        if (!view)
            return outcome;
        QPushButton *finished = view->Buttons->Repeat(program.Diy->FinishedButton());
        QPushButton *showMe = view->Buttons->Repeat(program.Diy->ShowMeButton());
        if (!finished || !showMe)
            return outcome;
        expect(finished->isHidden() && showMe->isHidden(), QStringLiteral("buttons shown before the command"));
        QObject::connect(program.Diy, &TDiy::Judged, program.Diy, [&outcome] { ++outcome.judged; });
        const auto press = [&](bool finish) {
            if (byButtons)
                QTest::mouseClick(finish ? finished : showMe, Qt::LeftButton);
            else
                Type(finish ? Qt::Key_F : Qt::Key_S);
        };
        const DiyDriver::Learner learner(program, [&](int step, const TMoveCheck &check) {
            expect(finished->isVisible() && showMe->isVisible(), QStringLiteral("buttons hidden at step %1").arg(step));
            if (byButtons && step == 0) {
                for (QPushButton *button : {finished, showMe}) {
                    const QString name = button->text();
                    QAccessibleInterface *access = QAccessible::queryAccessibleInterface(button);
                    expect(access && access->role() == QAccessible::Button
                               && access->text(QAccessible::Name) == name,
                           name + QStringLiteral(": accessible"));
                    for (QWidget *part : std::initializer_list<QWidget *>{view->Picture, view->Narration, view->Binary,
                                                                          view->Counter, view->Score})
                        expect(!button->geometry().intersects(part->geometry()), name + QStringLiteral(" over ") + part->objectName());
                    expect(view->rect().contains(button->geometry()), name + QStringLiteral(" off the screen"));
                    expect(QFontInfo(button->font()).pixelSize() >= 0.9 * QFontInfo(view->Counter->font()).pixelSize(),
                           name + QStringLiteral(": type of %1 pixels").arg(QFontInfo(button->font()).pixelSize()));
                    expect(QFontMetrics(button->font()).horizontalAdvance(name) < button->width()
                               && QFontMetrics(button->font()).height() < button->height(),
                           name + QStringLiteral(": cut"));
                    expect(Contrast(*button) >= 4.5, name + QStringLiteral(": contrast %1").arg(Contrast(*button)));
                }
                expect(!finished->geometry().intersects(showMe->geometry()), QStringLiteral("the buttons overlap"));
                // Tab: every choice, then the two buttons, then the first choice again.
                const int choices = int(program.Diy->Marks()->Places().size());
                for (int i = 0; i < choices; ++i)
                    Type(Qt::Key_Tab);
                expect(program.Diy->Marks()->Focused() == choices - 1, QStringLiteral("Tab through the choices"));
                Type(Qt::Key_Tab);
                expect(QApplication::focusWidget() == finished, QStringLiteral("Tab to Finished"));
                expect(Contrast(*finished) >= 4.5, QStringLiteral("focused contrast %1").arg(Contrast(*finished)));
                Type(Qt::Key_Tab);
                expect(QApplication::focusWidget() == showMe, QStringLiteral("Tab to Show me"));
                Type(Qt::Key_Tab);
                expect(QApplication::focusWidget() == view && program.Diy->Marks()->Focused() == 0,
                       QStringLiteral("Tab back to the first choice"));
                Type(Qt::Key_Tab, Qt::ShiftModifier);
                expect(QApplication::focusWidget() == showMe, QStringLiteral("Shift+Tab back to Show me"));
                Type(Qt::Key_Tab, Qt::ShiftModifier);
                Type(Qt::Key_Tab, Qt::ShiftModifier);
                expect(QApplication::focusWidget() == view && program.Diy->Marks()->Focused() == choices - 1,
                       QStringLiteral("Shift+Tab back to the last choice"));
            }
            if (step == 0) {
                // Finished while links are to be made: a wrong move, or no
                // move before the pick; the same move waits again.
                press(true);
                if (program.Diy->Check() != &check)
                    return;
            }
            press(check.Next().Kind == TMoveKind::Finished);
        });
        DiyDriver::RunCommand(program, setup);
        expect(!learner.rescued, QStringLiteral("rescued"));
        expect(finished->isHidden() && showMe->isHidden(), QStringLiteral("buttons shown after the command"));
        for (const TLessonStep *step : DiyDriver::NewestCommand(program.Lesson))
            outcome.remarks << step->Remark;
        outcome.score = view->Score->text();
        outcome.degrees = program.FMain.CurrentHeap->Degrees();
        return outcome;
    };
    const DiyOutcome byKeys = run(false);
    const DiyOutcome byButtons = run(true);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Three moves shown and the closing Finished judged at least.
    QVERIFY2(byKeys.remarks.join(u' ').count(QStringLiteral("Shown: ")) >= 3 && byKeys.judged >= 1,
             qPrintable(Describe(byKeys)));
    QVERIFY2(byButtons == byKeys, qPrintable(Describe(byButtons) + QStringLiteral(" against ") + Describe(byKeys)));
}

void TestPresentView::buttonsRefusedWhereTheWindowRefuses_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("the window refusing its input, as while About is open") << "refusing";
    QTest::newRow("looking back at an earlier step") << "looking back";
}

// In a state where the main window refuses Finished and Show me, the
// view's buttons (and their keys) make no move; back out of it they do.
void TestPresentView::buttonsRefusedWhereTheWindowRefuses()
{
    QFETCH(QString, state);
    const bool refusing = state == u"refusing";
    TProgram program;
    QVERIFY(DiyDriver::Prepare(program, QStringLiteral("union")));
    program.Diy->Box()->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QPushButton *finished = view->Buttons->Repeat(program.Diy->FinishedButton());
    QPushButton *showMe = view->Buttons->Repeat(program.Diy->ShowMeButton());
    QVERIFY(finished && showMe);
    int judged = 0;
    QObject::connect(program.Diy, &TDiy::Judged, program.Diy, [&judged] { ++judged; });
    QStringList faults;
    bool refused = false;
    const DiyDriver::Learner learner(program, [&](int step, const TMoveCheck &check) {
        if (step == 0) {
            const std::size_t steps = program.Lesson.Steps().size();
            if (refusing)
                program.FMain.SetFormEnabled(false);
            else
                Type(Qt::Key_Home);
            if (!refusing && !program.History->LookingBack())
                faults << QStringLiteral("not looking back");
            QTest::mouseClick(showMe, Qt::LeftButton);
            QTest::mouseClick(finished, Qt::LeftButton);
            Type(Qt::Key_S);
            Type(Qt::Key_F);
            refused = program.Diy->Check() == &check && judged == 0 && program.Lesson.Steps().size() == steps;
            if (refusing)
                program.FMain.SetFormEnabled(true);
            else
                Type(Qt::Key_End);
        }
        QTest::mouseClick(check.Next().Kind == TMoveKind::Finished ? finished : showMe, Qt::LeftButton);
    });
    DiyDriver::RunCommand(program, QStringLiteral("union"));
    QVERIFY(!learner.rescued);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(refused);
    // The worked union: three links shown and Finished, all made by the buttons.
    QCOMPARE(learner.steps, 4);
    QCOMPARE(judged, 1);
    QCOMPARE(program.FMain.CurrentHeap->Degrees(), (std::vector<std::int32_t>{3}));
}

void TestPresentView::tabComesRoundToTheFirstChoice_data()
{
    QTest::addColumn<bool>("backwards");
    QTest::newRow("Tab") << false;
    QTest::newRow("Shift+Tab") << true;
}

// Past the last of Predict's choices (before the first with Shift+Tab)
// Tab leaves the choices, and pressed again comes back round to them, as
// Tab in the main window comes back to them after its other controls.
void TestPresentView::tabComesRoundToTheFirstChoice()
{
    QFETCH(bool, backwards);
    const Qt::KeyboardModifiers modifiers = backwards ? Qt::ShiftModifier : Qt::NoModifier;
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowOn(program, QGuiApplication::primaryScreen()));
    CreateHeap(window, 15);
    program.Predict->Box()->setChecked(true);
    TPresentView *view = OpenByKey(program);
    QVERIFY(view);
    QStringList faults;
    int asked = 0;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        QTimer::singleShot(0, program.Predict, [&] {
            const TQuestion *question = program.Predict->Question();
            if (!question)
                return;
            const int count = int(question->Choices().size());
            const int first = backwards ? count - 1 : 0;
            const int last = backwards ? 0 : count - 1;
            if (asked++ == 0) {
                for (int i = 0; i < count; ++i)
                    Type(Qt::Key_Tab, modifiers);
                if (program.Predict->Marks()->Focused() != last)
                    faults << QStringLiteral("on %1 after walking the choices").arg(program.Predict->Marks()->Focused());
                // Off the choices, then round to them again.
                Type(Qt::Key_Tab, modifiers);
                Type(Qt::Key_Tab, modifiers);
                if (program.Predict->Marks()->Focused() != first)
                    faults << QStringLiteral("on %1 after coming round").arg(program.Predict->Marks()->Focused());
                Type(Qt::Key_Tab, modifiers);
                if (program.Predict->Marks()->Focused() != (backwards ? first - 1 : first + 1))
                    faults << QStringLiteral("on %1 one further").arg(program.Predict->Marks()->Focused());
                if (QApplication::activeWindow() != view)
                    faults << QStringLiteral("the view lost the keys");
            }
            const QRect place = program.Predict->Marks()->Places()[question->RightChoice()];
            QTest::mouseClick(view->Picture, Qt::LeftButton, {}, InView(*view, QRectF(place).center()));
        });
    });
    const Rescue rescue(program);
    window.BDelmin->click();
    QVERIFY(!rescue.rescued);
    QVERIFY(asked > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

int main(int argc, char *argv[])
{
    // The screens, made before the application object by the offscreen
    // platform's own configuration file.
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, Screens))
        return 2;
    TApplication application(argc, argv);
    TestPresentView test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPresentView.moc"
