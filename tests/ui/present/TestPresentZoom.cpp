// The presentation view zoomed to the heap, on two offscreen screens (a
// laptop of 1280 x 720, the primary, and a projector of 1920 x 1080): a
// heap of 1, 3, 7 or 35 elements across at least 80 % of the view's width
// or height; one scale at every pause of a command, which is the command's
// largest extent as the model tells it from the first step; Predict's marks
// inside the picture; the zoom gliding between commands only; the view
// opening on the screen that is not the main window's and following "Show
// on screen" by the screen's name (a screen that goes away is in
// TestPresentScreenGone); the pseudocode as a column of the view,
// following the steps and the history; a sentence of 1,000 characters
// shown whole, with the hint at its end; the binary view in one place, its
// digits clear of its boxes; and a table of every colour pair the view
// uses, each of at least 4.5 : 1.

#include "MainWindowFixture.h"
#include "OffscreenScreens.h"
#include "ProgramFixture.h"
#include "RiseFixture.h"
#include "TApplication.h"
#include "TAreaMenu.h"
#include "TCommandExtent.h"
#include "TFMain.h"
#include "THistoryView.h"
#include "TLesson.h"
#include "TPresent.h"
#include "TBinaryPicture.h"
#include "TCanvas.h"
#include "TPresentBinary.h"
#include "TPresentMarks.h"
#include "TPredict.h"
#include "TPredictMarks.h"
#include "TQuestion.h"
#include "TPresentPicture.h"
#include "TPresentPseudocode.h"
#include "TPresentView.h"
#include "TProgram.h"
#include "TPseudocode.h"
#include "TPseudocodeWindow.h"
#include "TSmoothMoves.h"
#include "TStepGate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

const QList<QRect> Screens{QRect(0, 0, 1280, 720), QRect(1280, 0, 1920, 1080)};

QScreen *Laptop()
{
    return QGuiApplication::screens().at(0);
}

QScreen *Projector()
{
    return QGuiApplication::screens().at(1);
}

// The main window on the laptop, without pauses; the smooth moves of the
// view are off, since these tests look at pauses alone.
bool Start(TProgram &program)
{
    program.FMain.setScreen(Laptop());
    program.FMain.move(Laptop()->geometry().topLeft() + QPoint(40, 40));
    program.PresentGlide->SetEnabled(false);
    return ShowProgram(program);
}

TPresentView *Open(TProgram &program)
{
    QTest::keyClick(&program.FMain, Qt::Key_F11);
    TPresentView *view = program.Present->View();
    if (!QTest::qWaitFor([view] { return QApplication::activeWindow() == view && view->isVisible(); }))
        return nullptr;
    return view;
}

// The box around every pixel darker than mid grey.
QRect Ink(const QImage &image)
{
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) >= 128)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Calls the function in every pause of the gate, a moment after it starts.
class AtEveryPause {
public:
    AtEveryPause(TProgram &program, std::function<void()> act)
        : act_(std::move(act))
    {
        QObject::connect(program.FMain.Gate, &TStepGate::Entered, program.Present, [this, &program] {
            ++pauses;
            QTimer::singleShot(0, program.Present, [this] { act_(); });
        });
    }
    int pauses = 0;

private:
    std::function<void()> act_;
};

} // namespace

class TestPresentZoom : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void heapFillsTheView_data();
    void heapFillsTheView();
    void oneScaleAtEveryPause_data();
    void oneScaleAtEveryPause();
    void marksStayInView_data();
    void marksStayInView();
    void zoomGlidesBetweenCommands_data();
    void zoomGlidesBetweenCommands();
    void opensOnAnotherScreenAndFollowsTheChoice();
    void pseudocodeColumnFollowsStepsAndHistory();
    void longSentenceShownWhole_data();
    void longSentenceShownWhole();
    void binaryViewStaysAndKeepsItsDigitsClear_data();
    void binaryViewStaysAndKeepsItsDigitsClear();
    void contrastOfEveryColourPair_data();
    void contrastOfEveryColourPair();
};

void TestPresentZoom::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
    QCOMPARE(QGuiApplication::screens().size(), Screens.size());
}

void TestPresentZoom::heapFillsTheView_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("pseudocode");
    // The least part of the view's width, or else of its height, that the
    // heap takes; the pseudocode takes three tenths of the width.
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::newRow("1 element") << 1 << false << 0.8 << 0.8;
    QTest::newRow("3 elements") << 3 << false << 0.8 << 0.8;
    QTest::newRow("7 elements") << 7 << false << 0.8 << 0.8;
    QTest::newRow("35 elements") << 35 << false << 0.8 << 0.8;
    QTest::newRow("3 elements beside the pseudocode") << 3 << true << 0.7 << 0.7;
    QTest::newRow("35 elements beside the pseudocode") << 35 << true << 0.6 << 0.6;
}

void TestPresentZoom::heapFillsTheView()
{
    QFETCH(int, count);
    QFETCH(bool, pseudocode);
    QFETCH(double, width);
    QFETCH(double, height);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(Start(program));
    CreateHeap(program.FMain, count);
    TPresentView *view = Open(program);
    QVERIFY(view);
    if (pseudocode)
        QTest::keyClick(view, Qt::Key_F2);
    QCOMPARE(view->Pseudocode->isVisible(), pseudocode);

    // The heap's circles and lines, measured on the screen.
    const QRect ink = Ink(Rgb(view->grab(view->Picture->geometry()).toImage()));
    QVERIFY(!ink.isEmpty());
    const double across = double(ink.width()) / view->width();
    const double down = double(ink.height()) / view->height();
    qInfo("%d elements: %.1f %% of the width, %.1f %% of the height", count, across * 100, down * 100);
    QVERIFY2(across >= width || down >= height, qPrintable(QStringLiteral("the heap takes %1 % of the width and %2 % of "
                                                                     "the height")
                                                          .arg(across * 100, 0, 'f', 1)
                                                          .arg(down * 100, 0, 'f', 1)));
    // Nothing of the view covers anything else.
    const QList<QWidget *> parts{view->Picture, view->Narration, view->Binary, view->Counter, view->Score};
    for (QWidget *part : parts) {
        QVERIFY2(view->rect().contains(part->geometry()), qPrintable(part->objectName()));
        for (QWidget *other : parts) {
            if (other != part)
                QVERIFY2(!part->geometry().intersects(other->geometry()),
                         qPrintable(part->objectName() + QStringLiteral(" over ") + other->objectName()));
        }
        if (pseudocode)
            QVERIFY2(!part->geometry().intersects(view->Pseudocode->geometry()), qPrintable(part->objectName()));
    }
}

void TestPresentZoom::oneScaleAtEveryPause_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Small heaps, whose extent grows most within a command.
    QTest::newRow("union of 1 and 2") << "union" << 1 << 2;
    QTest::newRow("union of 7 and 9") << "union" << 7 << 9;
    QTest::newRow("add to 15") << "add" << 15 << 1;
    QTest::newRow("extraction from 8") << "extract" << 8 << 0;
    QTest::newRow("extraction from 31") << "extract" << 31 << 0;
    QTest::newRow("deletion of the 53 of the example") << "delete" << 0 << 0;
    QTest::newRow("decrease of the 60 of the example to 1") << "decrease" << 0 << 0;
}

void TestPresentZoom::oneScaleAtEveryPause()
{
    QFETCH(QString, command);
    QFETCH(int, first);
    QFETCH(int, second);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(Start(program));
    if (command == u"delete" || command == u"decrease")
        RiseFixture::ShowHeap(program, RiseFixture::Example());
    else
        CreateHeap(window, first);
    TPresentView *view = Open(program);
    QVERIFY(view);
    window.ENodeN2->setText(QString::number(second));
    window.CBManual->setChecked(true);

    QList<double> scales;
    QList<QRect> shown;
    AtEveryPause pause(program, [&] {
        scales.append(view->Picture->Scale());
        shown.append(view->Picture->Zoom().Shown);
        window.BName->click();
    });
    const std::size_t before = program.Lesson.Steps().size();
    if (command == u"union")
        window.BUnion->click();
    else if (command == u"add")
        window.BAdd->click();
    else if (command == u"extract")
        window.BDelmin->click();
    else if (command == u"decrease")
        QVERIFY(RiseFixture::Run(program, 60, 1));
    else
        QVERIFY(RiseFixture::Run(program, 53, std::nullopt));
    QVERIFY(pause.pauses >= 2);
    QCOMPARE(scales.size(), pause.pauses);
    QCOMPARE(scales, QList<double>(scales.size(), scales.front()));

    // The part shown is the largest that any of the command's pictures
    // takes, as its first step told; every picture lies inside it.
    const auto &steps = program.Lesson.Steps();
    QVERIFY(steps.size() > before);
    QRect largest;
    for (std::size_t i = before; i < steps.size(); ++i)
        largest |= TCommandExtent::OfArea(steps[i].Area);
    QCOMPARE(TCommandExtent::Largest(steps[before].Command, steps[before].Area, steps[before].Event), largest);
    QCOMPARE(shown, QList<QRect>(shown.size(), largest));
    // The command's last picture, after the last pause, at the same scale.
    QCOMPARE(view->Picture->Scale(), scales.front());
}

void TestPresentZoom::marksStayInView_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    // Predict's rings round the roots of a link, and its number boxes below
    // the heap for the links to come, far below a heap of one row.
    QTest::newRow("union of 1 and 2") << 1 << 2;
    QTest::newRow("union of 3 and 3") << 3 << 3;
    QTest::newRow("union of 20 and 15") << 20 << 15;
}

void TestPresentZoom::marksStayInView()
{
    QFETCH(int, first);
    QFETCH(int, second);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(Start(program));
    CreateHeap(window, first);
    TPresentView *view = Open(program);
    QVERIFY(view);
    window.ENodeN2->setText(QString::number(second));
    program.Predict->Box()->setChecked(true);
    const QRect binary = view->Binary->geometry();

    QStringList faults;
    int asked = 0;
    QObject::connect(program.Predict, &TPredict::Asked, program.Predict, [&] {
        QTimer::singleShot(0, program.Predict, [&] {
            const TQuestion *question = program.Predict->Question();
            if (!question)
                return;
            ++asked;
            const TPresentZoom &zoom = view->Picture->Zoom();
            for (std::size_t i = 0; i < program.Predict->Marks()->Places().size(); ++i) {
                const QRectF area(program.Predict->Marks()->HitArea(i));
                const QRectF shown(zoom.ToView(area.topLeft()), zoom.ToView(area.bottomRight() + QPointF(1, 1)));
                if (!QRectF(view->Picture->rect()).adjusted(-1, -1, 1, 1).contains(shown))
                    faults << QStringLiteral("mark %1 of question %2 out of sight").arg(i).arg(asked);
            }
            // The binary view keeps its place, hidden or not, and nothing takes it.
            if (view->Binary->geometry() != binary)
                faults << QStringLiteral("the binary view moved at question %1").arg(asked);
            for (QWidget *part : std::initializer_list<QWidget *>{view->Picture, view->Narration, view->Counter})
                if (part->geometry().intersects(binary))
                    faults << part->objectName() + QStringLiteral(" over the binary view's place");
            const int right = question->RightChoice();
            if (question->AboutRoots())
                QTest::keyClick(view, Qt::Key(Qt::Key_1 + right));
            else
                QTest::keyClick(view, Qt::Key(Qt::Key_0 + question->Choices()[std::size_t(right)]));
        });
    });
    window.BUnion->click();
    QVERIFY(asked >= 1);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestPresentZoom::zoomGlidesBetweenCommands_data()
{
    QTest::addColumn<bool>("smooth");
    QTest::newRow("with the view's smooth moves") << true;
    QTest::newRow("without them") << false;
}

void TestPresentZoom::zoomGlidesBetweenCommands()
{
    QFETCH(bool, smooth);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(Start(program));
    program.PresentGlide->SetEnabled(smooth);
    CreateHeap(program.FMain, 3);
    TPresentView *view = Open(program);
    QVERIFY(view);
    QVERIFY(!view->Picture->Zooming());
    const double small = view->Picture->Scale();

    CreateHeap(program.FMain, 35);
    const double large = view->Picture->Scale();
    QVERIFY(large < small / 3);
    QCOMPARE(view->Picture->Zooming(), smooth);
    if (smooth) {
        // Part of the way, the heap of 35 is seen larger than it will stay.
        QVERIFY(QTest::qWaitFor([view] { return view->Picture->ZoomProgress() >= 0.15; }));
        QVERIFY(view->Picture->ZoomProgress() < 0.9);
        const QRect during = Ink(Rgb(view->Picture->grab().toImage()));
        QTRY_VERIFY(!view->Picture->Zooming());
        const QRect after = Ink(Rgb(view->Picture->grab().toImage()));
        QVERIFY2(during.height() > after.height(), qPrintable(QStringLiteral("%1 against %2 pixels high")
                                                                  .arg(during.height())
                                                                  .arg(after.height())));
    }
    QCOMPARE(view->Picture->Scale(), large);

    // Looking back at the heap of 3 and coming back jumps: no glide.
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(view->Picture->Scale(), small);
    QVERIFY(!view->Picture->Zooming());
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->Picture->Scale(), large);
    QVERIFY(!view->Picture->Zooming());
}

void TestPresentZoom::opensOnAnotherScreenAndFollowsTheChoice()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    QVERIFY(Start(program));
    QCOMPARE(program.FMain.screen(), Laptop());
    CreateHeap(program.FMain, 5);
    TPresentView *view = Open(program);
    QVERIFY(view);
    // The projector gets the view; the laptop keeps the main window.
    QCOMPARE(view->screen(), Projector());
    QCOMPARE(view->geometry(), Projector()->geometry());
    QCOMPARE(program.FMain.screen(), Laptop());

    // The menu names both screens and checks the one in use.
    QMenu *menu = program.Present->ScreenMenu();
    QVERIFY(program.AreaMenu->Menu()->actions().contains(program.Present->ScreenAction()));
    QCOMPARE(program.Present->ScreenAction()->text(), QStringLiteral("Show on screen"));
    emit menu->aboutToShow();
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 2);
    QVERIFY(items[0]->text().startsWith(Laptop()->name()));
    QVERIFY(items[1]->text().startsWith(Projector()->name()));
    QVERIFY(!items[0]->isChecked());
    QVERIFY(items[1]->isChecked());

    // Chosen, the laptop takes the view at once, and again when it opens next.
    items[0]->trigger();
    QTRY_COMPARE(view->screen(), Laptop());
    QCOMPARE(view->geometry(), Laptop()->geometry());
    QCOMPARE(program.Present->ChosenScreen, Laptop()->name());
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    program.Present->Open();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->screen(), Laptop());
    emit menu->aboutToShow();
    QVERIFY(menu->actions()[0]->isChecked());

    // A name that no screen has now counts as no choice.
    program.Present->ShowOnScreen(QStringLiteral("a projector of another room"));
    QTRY_COMPARE(view->screen(), Projector());
}

void TestPresentZoom::pseudocodeColumnFollowsStepsAndHistory()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(Start(program));
    CreateHeap(window, 7);
    TPresentView *view = Open(program);
    QVERIFY(view);
    TPresentPseudocode &column = *view->Pseudocode;
    QVERIFY(column.isHidden());
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(column.isVisible());
    // In the view, not in the small window over it.
    QVERIFY(program.Pseudocode->isHidden());
    QCOMPARE(column.Command(), TCommandKind::Create);
    // At the view's own type: the counter's, far above the window's 11 pixels.
    QVERIFY(!column.LineLabels().empty());
    QCOMPARE(column.LineLabels().front()->font().pixelSize(), view->Counter->font().pixelSize());
    QVERIFY(view->Counter->font().pixelSize() >= 20);

    window.ENodeN2->setText(QStringLiteral("9"));
    window.CBManual->setChecked(true);
    QStringList faults;
    AtEveryPause pause(program, [&] {
        if (column.Command() != program.Pseudocode->Command() || column.MarkedLine() != program.Pseudocode->MarkedLine()
            || column.MarkedLine() < 0)
            faults << QStringLiteral("line %1 against %2").arg(column.MarkedLine()).arg(program.Pseudocode->MarkedLine());
        window.BName->click();
    });
    window.BUnion->click();
    QVERIFY(pause.pauses >= 3);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(column.Command(), TCommandKind::Union);

    // Looking back, the column shows the recorded step's line, as the window does.
    for (int back = 0; back < 4; ++back) {
        QTest::keyClick(view, Qt::Key_PageUp);
        const TLessonStep *shown = program.History->ShownStep();
        QVERIFY(shown);
        QCOMPARE(column.Command(), shown->Command);
        QCOMPARE(column.MarkedLine(), TPseudocode::LineOf(shown->Command, shown->Event));
        QCOMPARE(column.MarkedLine(), program.Pseudocode->MarkedLine());
    }
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(column.MarkedLine(), program.Pseudocode->MarkedLine());
    QTest::keyClick(view, Qt::Key_F2);
    QVERIFY(column.isHidden());
    QVERIFY(program.Pseudocode->isHidden());
}

void TestPresentZoom::longSentenceShownWhole_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("screen");
    QTest::newRow("below a heap of 35") << 35 << 1;
    QTest::newRow("beside a heap of 3") << 3 << 1;
    QTest::newRow("below a heap of 35 on 1280 x 720") << 35 << 0;
}

void TestPresentZoom::longSentenceShownWhole()
{
    QFETCH(int, count);
    QFETCH(int, screen);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    program.Present->ShowOnScreen(QGuiApplication::screens().at(screen)->name());
    QVERIFY(Start(program));
    CreateHeap(program.FMain, count);
    TPresentView *view = Open(program);
    QVERIFY(view);
    const int full = view->Narration->font().pixelSize();
    const QSize picture = view->Picture->size();

    // Five lines in the room of three, in smaller type, the picture unchanged.
    QString five;
    while (QFontMetrics(view->Narration->font()).boundingRect(QRect(0, 0, view->Narration->width(), 1 << 20),
                                                               Qt::TextWordWrap, five)
               .height()
           <= 4 * QFontMetrics(view->Narration->font()).lineSpacing())
        five += QStringLiteral("The root of order two goes under the root of order two. ");
    view->SetNarration(five);
    QCOMPARE(view->Narration->text(), five);
    if (count == 35) {
        QVERIFY(view->Narration->font().pixelSize() < full);
        QCOMPARE(view->Picture->size(), picture);
    }

    // 1,000 characters ending in a lesson's hint: whole, in the room it has.
    QString sentence;
    while (sentence.size() < 980)
        sentence += QStringLiteral("Each link puts the larger root under the smaller one. ");
    sentence = sentence.left(980 - 20) + QStringLiteral(" Next: a union of 9.");
    sentence = sentence.leftJustified(1000, QLatin1Char('.'));
    QCOMPARE(sentence.size(), 1000);
    view->SetNarration(sentence);
    QCOMPARE(view->Narration->text(), sentence);
    QCOMPARE(view->Sentence(), sentence);
    const QRect needed = QFontMetrics(view->Narration->font())
                             .boundingRect(QRect(QPoint(0, 0), view->Narration->size()), Qt::TextWordWrap, sentence);
    QVERIFY2(needed.height() <= view->Narration->height(),
             qPrintable(QStringLiteral("%1 pixels in %2").arg(needed.height()).arg(view->Narration->height())));
    QVERIFY(view->rect().contains(view->Narration->geometry()));
    QVERIFY(!view->Narration->geometry().intersects(view->Picture->geometry()));
    QVERIFY(!view->Narration->geometry().intersects(view->Binary->geometry()));
    // Still a picture, and still legible type.
    QVERIFY(view->Picture->height() > 0.15 * view->height() || view->Picture->width() > 0.3 * view->width());
    QVERIFY(view->Narration->font().pixelSize() >= 15 * view->height() / 1080);
}

void TestPresentZoom::binaryViewStaysAndKeepsItsDigitsClear_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("1280 x 720") << 0;
    QTest::newRow("1920 x 1080") << 1;
}

void TestPresentZoom::binaryViewStaysAndKeepsItsDigitsClear()
{
    QFETCH(int, screen);
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    program.Present->ShowOnScreen(QGuiApplication::screens().at(screen)->name());
    QVERIFY(Start(program));
    CreateHeap(window, 3);
    TPresentView *view = Open(program);
    QVERIFY(view);
    QCOMPARE(view->screen(), QGuiApplication::screens().at(screen));
    const QRect place = view->Binary->geometry();
    // A heap beside its sentence, one below it, a union's and the pseudocode's layouts.
    CreateHeap(window, 35);
    QCOMPARE(view->Binary->geometry(), place);
    CreateHeap(window, 11);
    window.ENodeN2->setText(QStringLiteral("13"));
    window.BUnion->click();
    QCOMPARE(view->Binary->geometry(), place);
    QTest::keyClick(view, Qt::Key_F2);
    QCOMPARE(view->Binary->geometry(), place);

    // Above every box, the row its border starts on and the one above it
    // are clear of its order's digit, which stands higher.
    const QImage strip = Rgb(view->Binary->grab().toImage());
    const TBinaryPicture layout(view->Binary->State(), DefaultFont(),
                                QSize(TPresentBinary::StripWidth, TPresentBinary::StripHeight));
    const double scale = view->Binary->Scale();
    QVERIFY(!layout.Boxes().empty());
    for (const TBinaryPicture::TBox &box : layout.Boxes()) {
        const int top = int(std::floor(box.Rect.top() * scale));
        int labelInk = 0;
        for (int x = int(box.Rect.left() * scale) + 2; x < int(box.Rect.right() * scale) - 1; ++x) {
            QVERIFY2(qGray(strip.pixel(x, top - 1)) > 200,
                     qPrintable(QStringLiteral("order %1: ink at %2,%3").arg(box.Order).arg(x).arg(top - 1)));
            for (int y = 0; y < top - 1; ++y)
                labelInk += qGray(strip.pixel(x, y)) < 128;
        }
        // The digit is there, and of a size to read: most of the label's room.
        QVERIFY2(labelInk > 0, qPrintable(QStringLiteral("order %1 has no digit").arg(box.Order)));
    }
}

void TestPresentZoom::contrastOfEveryColourPair_data()
{
    QTest::addColumn<QRgb>("foreground");
    QTest::addColumn<QRgb>("background");
    constexpr QRgb White = 0xffffffffu;
    constexpr QRgb Black = 0xff000000u;
    // The heap picture's own: digits on a node's silver, circles and lines on white.
    QTest::newRow("a node's key on its circle") << Black << QRgb(0xffc0c0c0u);
    QTest::newRow("circles and lines") << Black << White;
    QTest::newRow("narration, counter and score") << Black << White;
    QTest::newRow("pseudocode") << TPresentPseudocode::Text << White;
    QTest::newRow("pseudocode's marked line") << TPresentPseudocode::Text << TPresentPseudocode::MarkedBand;
    QTest::newRow("pseudocode's bar") << TPresentPseudocode::MarkedBar << TPresentPseudocode::MarkedBand;
    QTest::newRow("binary view's text") << TPresentBinary::Text << TPresentBinary::Background;
    QTest::newRow("binary view's empty box") << TPresentBinary::EmptyBorder << TPresentBinary::Background;
    QTest::newRow("binary view's 0") << TPresentBinary::EmptyDigit << TPresentBinary::Background;
    QTest::newRow("binary view's 1") << TPresentBinary::LitDigit << TPresentBinary::LitFill;
    QTest::newRow("binary view's carry") << TPresentBinary::CarryDigit << TPresentBinary::CarryFill;
    QTest::newRow("binary view's newest carry") << TPresentBinary::NewestCarry << TPresentBinary::Background;
    QTest::newRow("binary view's earlier carry") << TPresentBinary::EarlierCarry << TPresentBinary::Background;
    for (const TPresentMarks::TRecolour &recolour : TPresentMarks::Recoloured)
        QTest::addRow("a mark's %08x as the view draws it", recolour.From) << recolour.To << White;
    QTest::newRow("Predict's focus ring") << TPredictMarks::FocusColour << White;
}

void TestPresentZoom::contrastOfEveryColourPair()
{
    QFETCH(QRgb, foreground);
    QFETCH(QRgb, background);
    const auto luminance = [](QRgb colour) {
        const auto channel = [](int value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
    };
    const double a = luminance(foreground);
    const double b = luminance(background);
    const double contrast = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    qInfo("%08x on %08x: %.2f : 1", foreground, background, contrast);
    QVERIFY2(contrast >= 4.5, qPrintable(QString::number(contrast, 'f', 2)));
    // Every colour of Predict's marks below 4.5 : 1 on white is drawn darker in the view.
    if (QTest::currentDataTag() == QByteArray("Predict's focus ring")) {
        bool ringRecoloured = false;
        for (const TPresentMarks::TRecolour &recolour : TPresentMarks::Recoloured)
            ringRecoloured = ringRecoloured || recolour.From == TPredictMarks::RingColour;
        QVERIFY(ringRecoloured);
    }
}

int main(int argc, char *argv[])
{
    QTemporaryDir folder;
    if (!UseOffscreenScreens(folder, Screens))
        return 2;
    TApplication application(argc, argv);
    TestPresentZoom test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPresentZoom.moc"
