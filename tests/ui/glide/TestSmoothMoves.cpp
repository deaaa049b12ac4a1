// Smooth moves in the main window: the option in the drawing area's menu,
// off at the start, where nothing glides; turned on, every glide of a union,
// an extraction and the swaps of Decrease key and Delete node starts on the
// picture of the pause before and ends on the picture of its own pause,
// with frames between and none once the glide is over, and the pauses,
// their number and their pictures are those without it; nothing glides
// without pauses or over a picture that is not shown; a manual hold ends
// its glide after 400 ms with no timer left; and stepping back shows the
// earlier picture at once.

#include "MainWindowFixture.h"
#include "ProgramFixture.h"
#include "TAreaMenu.h"
#include "TFMain.h"
#include "TGlideOverlay.h"
#include "THistoryView.h"
#include "TImage.h"
#include "TPixelRatioScope.h"
#include "TProgram.h"
#include "TRiseCommand.h"
#include "TSmoothMoves.h"
#include "TStepGate.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>
#include <variant>

using namespace MainWindowFixture;
using namespace ProgramFixture;

namespace {

QImage AreaPicture(const TFMain &window)
{
    const TBitmap *picture = window.IVisual->Picture();
    return picture ? Rgb(picture->Image()) : QImage();
}

bool Glides(const TStepEvent &event)
{
    return std::holds_alternative<TMergedEvent>(event) || std::holds_alternative<TLinkedEvent>(event)
           || std::holds_alternative<TExtractedEvent>(event) || std::holds_alternative<TSwappedEvent>(event);
}

// The steps of the last command that move nodes, as the lesson recorded them.
int GlidingSteps(const TLesson &lesson)
{
    int count = 0;
    const std::int64_t last = lesson.Steps().back().CommandNumber;
    for (const TLessonStep &step : lesson.Steps())
        if (step.CommandNumber == last && Glides(step.Event))
            ++count;
    return count;
}

// Watches every glide of the window: its first frame against the picture
// of the pause before, what is seen once it ends against the pause's own
// picture, the frames painted on the way, and that none is painted and no
// glide runs once the pause is over; every fault is kept as a sentence.
class TGlideWatch : public QObject {
public:
    explicit TGlideWatch(TProgram &program)
        : program_(program)
        , overlay_(*program.Glide->Overlay())
    {
        TFMain &window = program.FMain;
        previous_ = AreaPicture(window);
        window.Reports.StepShown.Subscribe([this, &window](TCommandKind, const TStepEvent &event) {
            ++steps_;
            if (overlay_.Playing()) {
                ++Started;
                if (Seen(window) != previous_)
                    Faults << QStringLiteral("step %1: the first frame is not the pause before").arg(steps_);
            } else if (overlay_.isVisible()) {
                Faults << QStringLiteral("step %1: the overlay shows without a glide").arg(steps_);
            }
            if (!overlay_.Playing() && Glides(event) && Seen(window) != AreaPicture(window))
                Faults << QStringLiteral("step %1: not the area's picture").arg(steps_);
            previous_ = AreaPicture(window);
            framesAtEnd_ = -1;
        });
        connect(&overlay_, &TGlideOverlay::Ended, this, [this, &window] {
            ++Ended;
            if (overlay_.isVisible() || overlay_.Playing())
                Faults << QStringLiteral("step %1: the overlay is left after the glide").arg(steps_);
            if (Seen(window) != AreaPicture(window))
                Faults << QStringLiteral("step %1: the glide ends on another picture").arg(steps_);
            framesAtEnd_ = overlay_.Frames();
        });
        connect(window.Gate, &TStepGate::Left, this, [this, &window] {
            ++Pauses;
            PauseFrames.append(Seen(window));
            if (Started != Ended)
                Faults << QStringLiteral("step %1: the glide runs past its pause").arg(steps_);
            if (framesAtEnd_ >= 0 && overlay_.Frames() != framesAtEnd_)
                Faults << QStringLiteral("step %1: frames were drawn at the pause").arg(steps_);
        });
        overlay_.installEventFilter(this);
    }

    int Started = 0;
    int Ended = 0;
    int Pauses = 0;
    // Frames painted strictly between the start and the end of a glide.
    int Between = 0;
    QList<QImage> PauseFrames;
    QStringList Faults;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && overlay_.Progress() > 0.0 && overlay_.Progress() < 1.0)
            ++Between;
        return QObject::eventFilter(watched, event);
    }

private:
    TProgram &program_;
    TGlideOverlay &overlay_;
    int steps_ = 0;
    QImage previous_;
    int framesAtEnd_ = -1;
};

enum class TCommand { Union, Add, Extract, Decrease, Delete };

// The deepest node of the last tree, whose key rises the furthest.
TNodePlace DeepestNode(const TFMain &window)
{
    const std::size_t tree = window.CurrentHeap->Trees().size() - 1;
    const TTreeRecord record = TTreeRecord::Of(*window.CurrentHeap->Trees()[tree]);
    const std::int32_t node = std::int32_t(record.Keys.size()) - 1;
    return TNodePlace{std::int32_t(tree), record.Degree, node, record.Keys[std::size_t(node)], {}};
}

void Run(TFMain &window, TCommand command)
{
    switch (command) {
    case TCommand::Union:
        QTest::mouseClick(window.BUnion, Qt::LeftButton);
        break;
    case TCommand::Add:
        QTest::mouseClick(window.BAdd, Qt::LeftButton);
        break;
    case TCommand::Extract:
        QTest::mouseClick(window.BDelmin, Qt::LeftButton);
        break;
    case TCommand::Decrease:
        QVERIFY(TRiseCommand::Decrease(window, DeepestNode(window), 0));
        break;
    case TCommand::Delete:
        QVERIFY(TRiseCommand::Delete(window, DeepestNode(window)));
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(TCommand)

class TestSmoothMoves : public QObject {
    Q_OBJECT

private slots:
    void optionInTheMenuIsOffAtTheStart();
    void offNothingGlides();
    void glidesEndOnThePicturesOfThePauses_data();
    void glidesEndOnThePicturesOfThePauses();
    void noPauseNoGlide();
    void pictureNotShownNoGlide();
    void manualHoldEndsItsGlideWithoutATimer();
    void steppingBackShowsTheEarlierPictureAtOnce();
};

void TestSmoothMoves::optionInTheMenuIsOffAtTheStart()
{
    TProgram program;
    QAction *option = nullptr;
    for (QAction *action : program.AreaMenu->Menu()->actions())
        if (action->text() == QStringLiteral("Smooth moves"))
            option = action;
    QVERIFY(option);
    QCOMPARE(option, program.Glide->Action());
    QVERIFY(option->isCheckable());
    QVERIFY(!option->isChecked());
    QVERIFY(!program.Glide->Enabled());

    QSignalSpy changed(program.Glide, &TSmoothMoves::EnabledChanged);
    program.Glide->SetEnabled(true);
    QVERIFY(option->isChecked());
    option->trigger();
    QVERIFY(!program.Glide->Enabled());
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[0][0].toBool(), true);
    QCOMPARE(changed[1][0].toBool(), false);
}

void TestSmoothMoves::offNothingGlides()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    CreateHeap(window, 3);
    window.ENodeN2->setText(QStringLiteral("1"));
    window.TBSpeed->setValue(1);
    TGlideWatch watch(program);
    Run(window, TCommand::Union);
    QVERIFY2(watch.Faults.isEmpty(), qPrintable(watch.Faults.join(QLatin1Char('\n'))));
    QCOMPARE(watch.Started, 0);
    QCOMPARE(program.Glide->Overlay()->Frames(), 0);
    QCOMPARE(watch.Pauses, 4);
}

void TestSmoothMoves::glidesEndOnThePicturesOfThePauses_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<TCommand>("command");
    QTest::addColumn<int>("secondCount");
    QTest::newRow("union of 3 and 1") << 3 << TCommand::Union << 1;
    QTest::newRow("add element to 5") << 5 << TCommand::Add << 1;
    QTest::newRow("extraction from 7") << 7 << TCommand::Extract << 0;
    // Two swaps each; the delete then extracts the key that rose.
    QTest::newRow("decrease key in 7") << 7 << TCommand::Decrease << 0;
    QTest::newRow("delete node in 7") << 7 << TCommand::Delete << 0;
}

void TestSmoothMoves::glidesEndOnThePicturesOfThePauses()
{
    QFETCH(int, count);
    QFETCH(TCommand, command);
    QFETCH(int, secondCount);

    // The same command with the same keys, without the glide and without
    // pauses, then with both: the pauses and their pictures are the same.
    QList<QImage> without;
    for (const bool smooth : {false, true}) {
        InjectedKeys keys(SpreadKeys());
        TProgram program;
        TFMain &window = program.FMain;
        QVERIFY(ShowProgram(program));
        CreateHeap(window, count);
        window.ENodeN2->setText(QString::number(secondCount));
        // Pauses of 0.1 s, glides of 50 ms.
        window.TBSpeed->setValue(smooth ? 1 : 0);
        program.Glide->SetEnabled(smooth);
        TGlideWatch watch(program);
        Run(window, command);
        QVERIFY2(watch.Faults.isEmpty(), qPrintable(watch.Faults.join(QLatin1Char('\n'))));
        if (!smooth) {
            QCOMPARE(watch.Started, 0);
            without = watch.PauseFrames;
            continue;
        }
        QVERIFY(watch.Started > 0);
        QCOMPARE(watch.Started, GlidingSteps(program.Lesson));
        QCOMPARE(watch.Ended, watch.Started);
        QVERIFY(watch.Between > 0);
        QCOMPARE(watch.PauseFrames.size(), without.size());
        for (qsizetype i = 0; i < without.size(); ++i)
            QVERIFY2(watch.PauseFrames[i] == without[i], qPrintable(QStringLiteral("pause %1").arg(i + 1)));
    }
}

void TestSmoothMoves::noPauseNoGlide()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    program.Glide->SetEnabled(true);
    CreateHeap(window, 11);
    window.ENodeN2->setText(QStringLiteral("6"));
    TGlideWatch watch(program);
    Run(window, TCommand::Union);
    Run(window, TCommand::Extract);
    QCoreApplication::processEvents();
    QVERIFY2(watch.Faults.isEmpty(), qPrintable(watch.Faults.join(QLatin1Char('\n'))));
    QCOMPARE(watch.Started, 0);
    QCOMPARE(program.Glide->Overlay()->Frames(), 0);
    QVERIFY(!program.Glide->Overlay()->isVisible());
}

void TestSmoothMoves::pictureNotShownNoGlide()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    // A glide of its own over a picture that is not shown, as a closed
    // view's is: on, but with nothing to be seen it runs no animation.
    auto *hidden = new QWidget(&window);
    hidden->setGeometry(window.IVisual->geometry());
    hidden->hide();
    TSmoothMoves unseen(window, program.Lesson, hidden, true);
    program.Glide->SetEnabled(true);
    CreateHeap(window, 3);
    window.ENodeN2->setText(QStringLiteral("1"));
    window.TBSpeed->setValue(1);
    int playing = 0;
    window.Reports.StepShown.Subscribe([&](TCommandKind, const TStepEvent &) {
        if (unseen.Overlay()->Playing())
            ++playing;
    });
    TGlideWatch watch(program);
    Run(window, TCommand::Union);
    QVERIFY2(watch.Faults.isEmpty(), qPrintable(watch.Faults.join(QLatin1Char('\n'))));
    // The drawing area's own glide ran all the while.
    QCOMPARE(watch.Started, 3);
    QCOMPARE(playing, 0);
    QCOMPARE(unseen.Overlay()->Frames(), 0);
}

void TestSmoothMoves::manualHoldEndsItsGlideWithoutATimer()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    program.Glide->SetEnabled(true);
    CreateHeap(window, 1);
    window.ENodeN2->setText(QStringLiteral("1"));
    window.CBManual->setChecked(true);
    TGlideOverlay &overlay = *program.Glide->Overlay();
    TGlideWatch watch(program);

    QElapsedTimer glide;
    QList<qint64> lasted;
    QStringList faults;
    connect(window.Gate, &TStepGate::Entered, &window, [&] {
        if (!overlay.Playing())
            QTimer::singleShot(0, &window, [&] { window.BName->click(); });
        else
            glide.start();
    });
    connect(&overlay, &TGlideOverlay::Ended, &window, [&] {
        lasted.append(glide.elapsed());
        // The hold goes on, with nothing left to move.
        if (!window.Gate->AwaitingStep || overlay.Playing() || overlay.isVisible())
            faults << QStringLiteral("glide %1 leaves something running").arg(lasted.size());
        QTimer::singleShot(0, &window, [&] { window.BName->click(); });
    });
    Run(window, TCommand::Union);

    QVERIFY2(watch.Faults.isEmpty(), qPrintable(watch.Faults.join(QLatin1Char('\n'))));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The merge and the link.
    QCOMPARE(lasted.size(), 2);
    for (const qint64 milliseconds : lasted)
        QVERIFY2(milliseconds >= 390 && milliseconds < 5000, qPrintable(QString::number(milliseconds)));
}

void TestSmoothMoves::steppingBackShowsTheEarlierPictureAtOnce()
{
    InjectedKeys keys(SpreadKeys());
    TProgram program;
    TFMain &window = program.FMain;
    QVERIFY(ShowProgram(program));
    program.Glide->SetEnabled(true);
    CreateHeap(window, 3);
    window.ENodeN2->setText(QStringLiteral("1"));
    window.CBManual->setChecked(true);
    TGlideOverlay &overlay = *program.Glide->Overlay();

    QImage secondHeap;
    bool wasGliding = false;
    bool stoppedAtOnce = false;
    QImage seenBack;
    QImage seenAgain;
    bool glidesAgain = true;
    int gates = 0;
    connect(window.Gate, &TStepGate::Entered, &window, [&] {
        ++gates;
        if (gates == 1)
            secondHeap = AreaPicture(window);
        if (gates != 2) {
            QTimer::singleShot(0, &window, [&] { window.BName->click(); });
            return;
        }
        // At the merge, while its glide runs.
        wasGliding = overlay.Playing();
        QTimer::singleShot(0, &window, [&] {
            QTest::keyClick(&window, Qt::Key_PageUp);
            stoppedAtOnce = !overlay.Playing() && !overlay.isVisible();
            seenBack = Seen(window);
            QTest::keyClick(&window, Qt::Key_End);
            glidesAgain = overlay.Playing() || overlay.isVisible();
            seenAgain = Seen(window);
            window.BName->click();
        });
    });
    Run(window, TCommand::Union);

    QVERIFY(wasGliding);
    QVERIFY(stoppedAtOnce);
    QCOMPARE(seenBack, secondHeap);
    // Back at the newest step the merge's own picture, without a glide.
    QVERIFY(!glidesAgain);
    QCOMPARE(seenAgain, Rgb(program.Lesson.Steps()[2].Area.Draw()->Image()));
}

QTEST_MAIN(TestSmoothMoves)
#include "TestSmoothMoves.moc"
