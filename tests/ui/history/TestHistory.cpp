// Looking back through the steps in the whole program: every recorded
// picture is the one the drawing area showed, looking back and forward again
// works by keys, buttons and the menu inside a holding gate and holds a
// timed pause until the user is back, forward at the newest step is "Next
// step", and a command, Quit or a close while looking back behave as always.

#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TAreaDescription.h"
#include "TAreaMenu.h"
#include "TBinaryStrip.h"
#include "TChosenKeys.h"
#include "TFMain.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TNarrationLine.h"
#include "TPixelRatioScope.h"
#include "TProgram.h"
#include "TPseudocode.h"
#include "TPseudocodeWindow.h"
#include "TStepGate.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <bit>
#include <functional>
#include <vector>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

constexpr QLatin1StringView LookingBackSays(", looking back: PageDown to go on. ");

QImage AreaPicture(const TFMain &window)
{
    const TBitmap *picture = window.IVisual->Picture();
    return picture ? Rgb(picture->Image()) : QImage();
}

// The picture of every step as the drawing area had it when the step was
// reported shown, before its pause; the lesson has recorded the step by
// then, since the narration subscribed first.
struct TShownPictures {
    explicit TShownPictures(TProgram &program)
    {
        program.FMain.Reports.StepShown.Subscribe([this, &program](TCommandKind, const TStepEvent &event) {
            if (std::holds_alternative<TNothingToExtractEvent>(event))
                return;
            serials.push_back(program.Lesson.Dropped() + program.Lesson.Steps().size() - 1);
            pictures.push_back(AreaPicture(program.FMain));
        });
    }
    std::vector<std::size_t> serials;
    std::vector<QImage> pictures;
};

// One way of moving back and one of moving forward, as the user has them.
struct TMoves {
    std::function<void(TProgram &)> back;
    std::function<void(TProgram &)> forward;
};

TMoves ByKeys(Qt::Key back, Qt::Key forward)
{
    return {[back](TProgram &p) { QTest::keyClick(&p.FMain, back); },
            [forward](TProgram &p) { QTest::keyClick(&p.FMain, forward); }};
}

// Ends a hold that the case under test failed to end, so that a fault fails
// the test instead of hanging it.
class Rescue {
public:
    Rescue(TFMain &window, int milliseconds)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, &window, [this, &window] {
            fired_ = true;
            window.TBSpeed->setValue(0);
            window.CBManual->setChecked(false);
            window.Gate->NextStep();
        });
        timer_.start(milliseconds);
    }
    bool Fired() const { return fired_; }

private:
    QTimer timer_;
    bool fired_ = false;
};

int UnionGates(int first, int second)
{
    return 2 + std::popcount(unsigned(first)) + std::popcount(unsigned(second))
           - std::popcount(unsigned(first + second));
}

} // namespace

Q_DECLARE_METATYPE(TMoves)

class TestHistory : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void controlsStayOutOfTheWay();
    void recordedPicturesAreWhatWasShown_data();
    void recordedPicturesAreWhatWasShown();
    void viewsFollowTheStepLookedAt_data();
    void viewsFollowTheStepLookedAt();
    void backAndForwardDuringAHold_data();
    void backAndForwardDuringAHold();
    void pauseHoldsWhileLookingBack_data();
    void pauseHoldsWhileLookingBack();
    void gateLetGoWhileLookingBack_data();
    void gateLetGoWhileLookingBack();
    void commandStartedWhileLookingBack_data();
    void commandStartedWhileLookingBack();
    // Each runs the application's event loop to its end.
    void quitWhileLookingBack_data();
    void quitWhileLookingBack();
};

void TestHistory::initTestCase()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestHistory::cleanup()
{
    qApp->setQuitOnLastWindowClosed(false);
}

void TestHistory::controlsStayOutOfTheWay()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    THistoryView &history = *program.History;

    // The two buttons stand in the pacing panel's free middle, clear of its
    // other controls, and stay out of the Tab order.
    for (QPushButton *button : {history.BackButton, history.ForwardButton}) {
        QCOMPARE(button->parentWidget(), main.Panel2);
        QVERIFY(button->geometry().left() >= 232 && button->geometry().right() <= 330);
        QVERIFY(QRect(0, 0, 737, 57).contains(button->geometry()));
        for (QWidget *other : main.Panel2->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != history.BackButton && other != history.ForwardButton && other->isVisible())
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
        }
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->toolTip().isEmpty());
    }
    QCOMPARE(history.BackButton->accessibleName(), QStringLiteral("Step back"));
    QCOMPARE(history.ForwardButton->accessibleName(), QStringLiteral("Step forward"));
    QVERIFY(program.AreaMenu->Menu()->actions().contains(history.BackAction));
    QVERIFY(program.AreaMenu->Menu()->actions().contains(history.ForwardAction));

    // Nothing to go back to before the first heap, nor with one step.
    QVERIFY(!history.BackButton->isEnabled());
    CreateHeap(main, 5);
    QVERIFY(!history.BackButton->isEnabled());
    CreateHeap(main, 6);
    QVERIFY(history.BackButton->isEnabled());
    QVERIFY(history.BackAction->isEnabled());

    QTest::keyClick(&main, Qt::Key_PageUp);
    QVERIFY(history.LookingBack());
    // At the oldest step, back is off; the cover lets the mouse through to
    // the drawing area, whose menu opens there as before.
    QVERIFY(!history.BackButton->isEnabled());
    QVERIFY(!history.BackAction->isEnabled());
    const QPoint inArea = main.IVisual->geometry().center();
    QCOMPARE(main.childAt(inArea), main.IVisual);
    QCOMPARE(main.IVisual->findChild<QWidget *>(QStringLiteral("HistoryPicture"))->geometry(), main.IVisual->rect());
    QTest::keyClick(&main, Qt::Key_End);
    QVERIFY(!history.LookingBack());
}

void TestHistory::recordedPicturesAreWhatWasShown_data()
{
    QTest::addColumn<std::vector<std::int32_t>>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("changes");

    // 17, 58 and 42 one by one make the worked union's first heap: 42, and
    // 17 over 58; a second heap of 5 then needs three links.
    QTest::newRow("the worked union") << std::vector<std::int32_t>{17, 58, 42} << "union 5" << true;
    QTest::newRow("an extraction with links") << std::vector<std::int32_t>{30, 25, 50, 9, 41, 15, 77} << "extract"
                                              << true;
    QTest::newRow("add element") << std::vector<std::int32_t>{4, 8, 15} << "add" << true;
    QTest::newRow("union with an empty heap") << std::vector<std::int32_t>{4, 8} << "union 0" << false;
    QTest::newRow("extraction of the last element") << std::vector<std::int32_t>{4} << "extract" << true;
}

void TestHistory::recordedPicturesAreWhatWasShown()
{
    QFETCH(std::vector<std::int32_t>, start);
    QFETCH(QString, command);
    QFETCH(bool, changes);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    TShownPictures shown(program);
    TChosenKeys::Create(main, start);
    if (command.startsWith(u"union")) {
        main.ENodeN2->setText(command.mid(6));
        QTest::mouseClick(main.BUnion, Qt::LeftButton);
    } else if (command == u"add") {
        QTest::mouseClick(main.BAdd, Qt::LeftButton);
    } else {
        QTest::mouseClick(main.BDelmin, Qt::LeftButton);
    }
    const std::deque<TLessonStep> &steps = program.Lesson.Steps();
    QCOMPARE(shown.pictures.size(), steps.size());

    // Drawn again from its record, every step is the picture shown then.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        QCOMPARE(shown.serials[i], i);
        const TPixelRatioScope ratio(main.IVisual->Picture()->PixelRatio());
        QVERIFY2(Rgb(steps[i].Area.Draw()->Image()) == shown.pictures[i], qPrintable(QStringLiteral("step %1").arg(i)));
    }
    // Where the command changes the picture, the walk back below must show
    // pictures other than the area's own.
    const auto differing = std::count_if(shown.pictures.begin(), shown.pictures.end(),
                                         [&](const QImage &picture) { return picture != shown.pictures.back(); });
    QCOMPARE(differing > 0, changes);

    // Back through every step by PageUp: the area shows the recorded
    // picture, the line says which step, the binary view shows its state.
    for (std::size_t i = steps.size() - 1; i-- > 0;) {
        QTest::keyClick(&main, Qt::Key_PageUp);
        QVERIFY(program.History->LookingBack());
        QCOMPARE(program.History->ShownStep(), &steps[i]);
        QVERIFY2(Seen(main) == shown.pictures[i], qPrintable(QStringLiteral("looking back at step %1").arg(i)));
        QCOMPARE(Rgb(program.History->ShownPicture()), shown.pictures[i]);
        const QString said = program.Narration->Sentence();
        QVERIFY2(said.startsWith(QStringLiteral("Step %1 of ").arg(steps[i].Number)), qPrintable(said));
        QVERIFY2(said.contains(LookingBackSays + steps[i].Narration), qPrintable(said));
        QCOMPARE(program.Binary->State(), steps[i].Binary);
        // Looking back never touches the area's own picture.
        QCOMPARE(AreaPicture(main), shown.pictures.back());
    }
    // PageUp at the oldest step stays there.
    QTest::keyClick(&main, Qt::Key_PageUp);
    QCOMPARE(program.History->ShownStep(), &steps.front());

    QTest::keyClick(&main, Qt::Key_End);
    QVERIFY(!program.History->LookingBack());
    QCOMPARE(Seen(main), shown.pictures.back());
    QCOMPARE(program.Narration->Sentence(), steps.back().Narration);
    QCOMPARE(program.Binary->State(), steps.back().Binary);
}

void TestHistory::viewsFollowTheStepLookedAt_data()
{
    QTest::addColumn<std::vector<std::int32_t>>("start");
    QTest::addColumn<QString>("command");

    QTest::newRow("a union with links") << std::vector<std::int32_t>{17, 58, 42} << "union 5";
    QTest::newRow("an extraction with links") << std::vector<std::int32_t>{30, 25, 50, 9, 41, 15, 77} << "extract";
}

// While looking back, what a screen reader hears of the drawing area and the
// pseudocode's marked line are those of the step shown, and the line shows
// the step's own sentence whole behind a short marker; at the newest step
// all of them are the newest step's again.
void TestHistory::viewsFollowTheStepLookedAt()
{
    QFETCH(std::vector<std::int32_t>, start);
    QFETCH(QString, command);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    TChosenKeys::Create(main, start);
    if (command.startsWith(u"union")) {
        main.ENodeN2->setText(command.mid(6));
        QTest::mouseClick(main.BUnion, Qt::LeftButton);
    } else {
        QTest::mouseClick(main.BDelmin, Qt::LeftButton);
    }
    const auto description = [&main] {
        return QAccessible::queryAccessibleInterface(main.IVisual)->text(QAccessible::Description);
    };
    const TPseudocodeWindow &code = *program.Pseudocode;
    const std::deque<TLessonStep> &steps = program.Lesson.Steps();
    QVERIFY(steps.size() > 3);
    const QString newestDescription = description();
    QCOMPARE(newestDescription, TAreaDescription::DescribeArea(steps.back().Area));

    for (std::size_t i = steps.size() - 1; i-- > 0;) {
        QTest::keyClick(&main, Qt::Key_PageUp);
        QCOMPARE(program.History->ShownStep(), &steps[i]);
        const QString at = QStringLiteral("looking back at step %1").arg(i);
        QVERIFY2(description() == TAreaDescription::DescribeArea(steps[i].Area), qPrintable(at));
        QVERIFY2(code.Command() == steps[i].Command, qPrintable(at));
        QVERIFY2(code.MarkedLine() == TPseudocode::LineOf(steps[i].Command, steps[i].Event), qPrintable(at));
        // Each of these sentences fits the line on its own; looking back must
        // not push it out.
        const QString seen = program.Narration->text();
        QVERIFY2(seen.startsWith(QStringLiteral("\u25c4 %1/").arg(steps[i].Number)), qPrintable(seen));
        QVERIFY2(seen.endsWith(steps[i].Narration), qPrintable(at + QStringLiteral(": ") + seen));
        QVERIFY2(program.Narration->fontMetrics().horizontalAdvance(seen)
                     <= program.Narration->contentsRect().width(),
                 qPrintable(seen));
    }

    QTest::keyClick(&main, Qt::Key_End);
    QVERIFY(!program.History->LookingBack());
    QCOMPARE(description(), newestDescription);
    QCOMPARE(code.Command(), steps.back().Command);
    QCOMPARE(code.MarkedLine(), TPseudocode::LineOf(steps.back().Command, steps.back().Event));
    QCOMPARE(program.Narration->text(), steps.back().Narration);
}

void TestHistory::backAndForwardDuringAHold_data()
{
    QTest::addColumn<TMoves>("moves");

    QTest::newRow("PageUp and PageDown") << ByKeys(Qt::Key_PageUp, Qt::Key_PageDown);
    QTest::newRow("Left and Right") << ByKeys(Qt::Key_Left, Qt::Key_Right);
    QTest::newRow("the two buttons")
        << TMoves{[](TProgram &p) { QTest::mouseClick(p.History->BackButton, Qt::LeftButton); },
                  [](TProgram &p) { QTest::mouseClick(p.History->ForwardButton, Qt::LeftButton); }};
    QTest::newRow("the menu") << TMoves{[](TProgram &p) { p.History->BackAction->trigger(); },
                                        [](TProgram &p) { p.History->ForwardAction->trigger(); }};
}

void TestHistory::backAndForwardDuringAHold()
{
    QFETCH(TMoves, moves);
    constexpr int First = 7;
    constexpr int Second = 5;

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(main, First);
    main.ENodeN2->setText(QString::number(Second));
    main.CBManual->setChecked(true);
    const int expectedGates = UnionGates(First, Second);

    int gates = 0;
    QStringList said;
    QList<bool> awaiting;
    QList<bool> lookingBack;
    QList<bool> held;
    int gatesAtTheNewest = -1;
    const auto note = [&] {
        said.append(program.Narration->Sentence());
        awaiting.append(main.Gate->AwaitingStep);
        lookingBack.append(program.History->LookingBack());
        held.append(main.Gate->Held());
    };
    QObject::connect(main.Gate, &TStepGate::Entered, &main, [&] {
        ++gates;
        if (gates != 2) {
            // Forward at the newest step is "Next step".
            QTimer::singleShot(0, &main, [&] { moves.forward(program); });
            return;
        }
        // At the merge: twice back, twice forward, each inside the hold.
        QTimer::singleShot(0, &main, [&] {
            moves.back(program);
            note();
            moves.back(program);
            note();
            moves.forward(program);
            note();
            moves.forward(program);
            note();
            // Back at the newest, the hold still holds a while later.
            QTimer::singleShot(50, &main, [&] {
                gatesAtTheNewest = gates;
                note();
                moves.forward(program);
            });
        });
    });
    Rescue rescue(main, 10000);
    QTest::mouseClick(main.BUnion, Qt::LeftButton);

    QVERIFY(!rescue.Fired());
    QCOMPARE(gates, expectedGates);
    QCOMPARE(gatesAtTheNewest, 2);
    QCOMPARE(said.size(), 5);
    const std::deque<TLessonStep> &steps = program.Lesson.Steps();
    QVERIFY2(said[0].startsWith(QStringLiteral("Step 1 of 2 of this union") + LookingBackSays), qPrintable(said[0]));
    QVERIFY2(said[1].startsWith(QStringLiteral("Step 1 of 1 of an earlier heap creation (command 1)") + LookingBackSays),
             qPrintable(said[1]));
    QCOMPARE(said[2], said[0]);
    // Back at the newest, the line says the merge again.
    const TLessonStep &merge = steps[2];
    QVERIFY(std::holds_alternative<TMergedEvent>(merge.Event));
    QCOMPARE(said[3], merge.Narration);
    QCOMPARE(said[4], merge.Narration);
    QCOMPARE(lookingBack, (QList<bool>{true, true, true, false, false}));
    // The gate held throughout: only the last forward released it.
    QCOMPARE(awaiting, (QList<bool>{true, true, true, true, true}));
    QCOMPARE(held, lookingBack);
    QVERIFY(!main.CommandRunning());
    QCOMPARE(main.CurrentHeap->Count, First + Second);
}

void TestHistory::pauseHoldsWhileLookingBack_data()
{
    QTest::addColumn<bool>("manualFirst");
    QTest::newRow("a timed pause") << false;
    QTest::newRow("Manual unticked while looking back during a hold") << true;
}

void TestHistory::pauseHoldsWhileLookingBack()
{
    QFETCH(bool, manualFirst);
    // Longer than the pause, so that a pause that went on while looking
    // back would reach the next gate meanwhile.
    constexpr int LookMilliseconds = 600;
    constexpr int Speed = 3;

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(main, 6);
    main.ENodeN2->setText(QStringLiteral("3"));
    main.TBSpeed->setValue(Speed);
    main.CBManual->setChecked(manualFirst);

    QElapsedTimer clock;
    clock.start();
    QList<qint64> gateTimes;
    qint64 backAt = -1;
    qint64 returnedAt = -1;
    int gatesWhenReturning = -1;
    bool heldWhileBack = false;
    bool runningWhileBack = false;
    QObject::connect(main.Gate, &TStepGate::Entered, &main, [&] {
        gateTimes.append(clock.elapsed());
        if (gateTimes.size() == 2)
            main.TBSpeed->setValue(0); // the rest of the union without pauses
        if (gateTimes.size() != 1)
            return;
        QTimer::singleShot(30, &main, [&] {
            QTest::keyClick(&main, Qt::Key_Home);
            backAt = clock.elapsed();
            if (manualFirst)
                QTest::mouseClick(main.CBManual, Qt::LeftButton);
            QTimer::singleShot(LookMilliseconds, &main, [&] {
                heldWhileBack = main.Gate->Held();
                runningWhileBack = main.CommandRunning();
                gatesWhenReturning = int(gateTimes.size());
                returnedAt = clock.elapsed();
                QTest::keyClick(&main, Qt::Key_End);
            });
        });
    });
    Rescue rescue(main, 10000);
    QTest::mouseClick(main.BUnion, Qt::LeftButton);

    QVERIFY(!rescue.Fired());
    QVERIFY(backAt >= 0 && returnedAt >= 0);
    QVERIFY(heldWhileBack);
    QVERIFY(runningWhileBack);
    QCOMPARE(gatesWhenReturning, 1);
    QCOMPARE(gateTimes.size(), UnionGates(6, 3));
    // The pause went on only once the user was back at the newest step, and
    // then ran its whole length: no tick counted while looking back (the
    // first was due at 100 ms, after the look back began), and the ticks keep
    // their own rhythm, so the first of the rest may come at once.
    QVERIFY(gateTimes[1] >= returnedAt);
    const qint64 rest = (Speed - 1) * TStepGate::TickMilliseconds;
    QVERIFY2(gateTimes[1] - returnedAt >= rest - 20,
             qPrintable(QStringLiteral("next gate %1 ms after returning").arg(gateTimes[1] - returnedAt)));
    QVERIFY(!main.Gate->Held());
}

void TestHistory::gateLetGoWhileLookingBack_data()
{
    QTest::addColumn<bool>("untick");
    QTest::newRow("Next step on its button") << false;
    QTest::newRow("Manual unticked at speed 0") << true;
}

// The last pause of Extract minimum comes after its last picture, so no new
// step follows it: letting its hold go while looking back must still show
// the newest step again, as the animation goes on.
void TestHistory::gateLetGoWhileLookingBack()
{
    QFETCH(bool, untick);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    // The worked extraction: 9 goes, two links follow; four pauses.
    TChosenKeys::Create(main, {30, 25, 50, 9, 41, 15, 77});
    main.CBManual->setChecked(true);
    int gates = 0;
    bool backAtTheLast = false;
    QObject::connect(main.Gate, &TStepGate::Entered, &main, [&] {
        ++gates;
        QTimer::singleShot(0, &main, [&] {
            if (gates < 4)
                return QTest::mouseClick(main.BName, Qt::LeftButton);
            QTest::keyClick(&main, Qt::Key_PageUp);
            QTest::keyClick(&main, Qt::Key_PageUp);
            backAtTheLast = program.History->LookingBack();
            if (untick)
                QTest::mouseClick(main.CBManual, Qt::LeftButton);
            else
                QTest::mouseClick(main.BName, Qt::LeftButton);
        });
    });
    Rescue rescue(main, 10000);
    QTest::mouseClick(main.BDelmin, Qt::LeftButton);

    QVERIFY(!rescue.Fired());
    QCOMPARE(gates, 4);
    QVERIFY(backAtTheLast);
    QVERIFY(!program.History->LookingBack());
    QVERIFY(!main.Gate->Held());
    QCOMPARE(Seen(main), AreaPicture(main));
    QCOMPARE(program.Narration->Sentence(), program.Lesson.Steps().back().Narration);
    QVERIFY(std::holds_alternative<TFinishedEvent>(program.Lesson.Steps().back().Event));
}

void TestHistory::commandStartedWhileLookingBack_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("newSteps");

    QTest::newRow("Create heap") << 3 << "BRandomHeap" << 1;
    // 3 + 2: orders 0 and 1 meet order 1, one link: second heap, merge, link, end.
    QTest::newRow("Unify") << 3 << "BUnion" << 4;
    // 2 + 1: no link.
    QTest::newRow("Add element") << 2 << "BAdd" << 3;
    QTest::newRow("Extract minimum") << 1 << "BDelmin" << 2;
    QTest::newRow("Extract minimum on an empty heap") << 0 << "BDelmin" << 0;
}

void TestHistory::commandStartedWhileLookingBack()
{
    QFETCH(int, count);
    QFETCH(QString, button);
    QFETCH(int, newSteps);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    // The first heap differs from the one on display, so that looking back
    // shows another picture.
    CreateHeap(main, 5);
    CreateHeap(main, count);
    main.ENodeN2->setText(QStringLiteral("2"));
    const std::size_t before = program.Lesson.Steps().size();
    QTest::keyClick(&main, Qt::Key_Home);
    QVERIFY(program.History->LookingBack());
    QVERIFY(Seen(main) != AreaPicture(main));

    int started = 0;
    bool backAtStart = true;
    main.Reports.CommandStarted.Subscribe([&](TCommandKind) {
        ++started;
        backAtStart = program.History->LookingBack();
    });
    QTest::mouseClick(main.findChild<QPushButton *>(button), Qt::LeftButton);

    QCOMPARE(started, newSteps > 0 ? 1 : 0);
    if (newSteps > 0)
        QVERIFY(!backAtStart);
    QCOMPARE(program.Lesson.Steps().size(), before + std::size_t(newSteps));
    QVERIFY(!program.History->LookingBack());
    QVERIFY(!main.Gate->Held());
    QCOMPARE(Seen(main), AreaPicture(main));
    // Extract minimum on an empty heap records no step of its own, so the
    // binary view must show the newest step's state again without one.
    QCOMPARE(program.Binary->State(), program.Lesson.Steps().back().Binary);
    if (newSteps > 0)
        QCOMPARE(program.Narration->Sentence(), program.Lesson.Steps().back().Narration);
    else
        QVERIFY2(program.Narration->Sentence().startsWith(QStringLiteral("The heap is empty")),
                 qPrintable(program.Narration->Sentence()));
}

void TestHistory::quitWhileLookingBack_data()
{
    QTest::addColumn<bool>("manual");
    QTest::newRow("during a manual hold") << true;
    QTest::newRow("during a timed pause") << false;
}

// Quit while looking back inside a gate: the gate lets go, the rest of the
// command runs out without pauses, the window closes once it is over and
// the program's event loop ends, as after Quit at any other time.
void TestHistory::quitWhileLookingBack()
{
    QFETCH(bool, manual);

    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &main = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(main, 20);
    main.ENodeN2->setText(QStringLiteral("15"));
    main.TBSpeed->setValue(5);
    main.CBManual->setChecked(manual);

    int gates = 0;
    bool heldAfterQuit = false;
    QElapsedTimer sinceQuit;
    QObject::connect(main.Gate, &TStepGate::Entered, &main, [&] {
        ++gates;
        if (sinceQuit.isValid() && (main.CBManual->isChecked() || main.Gate->Held()))
            heldAfterQuit = true;
        if (gates == 1)
            QTimer::singleShot(0, &main, [&] {
                QTest::keyClick(&main, Qt::Key_PageUp);
                QTest::keyClick(&main, Qt::Key_PageUp);
                sinceQuit.start();
                QTest::mouseClick(main.BQuit, Qt::LeftButton);
            });
    });
    QTimer::singleShot(0, &main, [&] { QTest::mouseClick(main.BUnion, Qt::LeftButton); });
    const int result = RunProgramToItsEnd(20000);

    QCOMPARE(result, 0);
    QVERIFY(sinceQuit.isValid());
    // A timed pause under way runs out (at most 500 ms); nothing else waits.
    QVERIFY2(sinceQuit.elapsed() < 3000, qPrintable(QString::number(sinceQuit.elapsed())));
    QCOMPARE(gates, UnionGates(20, 15));
    QVERIFY(!heldAfterQuit);
    QVERIFY(!program.History->LookingBack());
    QVERIFY(!main.CommandRunning());
    QVERIFY(!main.isVisible());
    QCOMPARE(main.CurrentHeap->Count, 35);
}

QTEST_MAIN(TestHistory)
#include "TestHistory.moc"
