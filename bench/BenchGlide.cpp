// What smooth moves cost: the frames a glide shows per second and the
// processor time while it glides and while the pause after it waits, in the
// main window with every teaching feature on, for an extraction from 35
// elements (the children rise, then the links) and a union of 17 and 18;
// the same for the frames drawn over a picture of a 1920 x 1080 screen's
// width, as a full-screen view of the drawing area would show them; and
// with Google Benchmark the time one frame of 35 elements takes to draw at
// pixel ratio 1 and at that screen's, and the plan of a glide. Meant to run
// under Xvfb with a screen of 1920 x 1080 (bench/figures.sh does). The aims:
// at least 50 frames a second while gliding, and under 2 % of a processor
// at a pause.

#include "RepeatedRuns.h"
#include "TAreaRecord.h"
#include "TApplication.h"
#include "TBitmap.h"
#include "TFMain.h"
#include "TGlideFrame.h"
#include "TGlideOverlay.h"
#include "TGlidePlan.h"
#include "THeap.h"
#include "TPixelRatioScope.h"
#include "TProgram.h"
#include "TRandomSource.h"
#include "TSmoothMoves.h"
#include "TStepGate.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct TSpan {
    double Wall = 0;
    double Cpu = 0;
    int Frames = 0;
    double PerSecond() const { return Wall > 0 ? Frames / Wall : 0; }
    double Percent() const { return Wall > 0 ? 100.0 * Cpu / Wall : 0; }
};

struct TFigures {
    std::vector<TSpan> Glides;
    std::vector<TSpan> Rests;
    double LowestRate() const
    {
        double lowest = 1e9;
        for (const TSpan &glide : Glides)
            lowest = std::min(lowest, glide.PerSecond());
        return Glides.empty() ? 0 : lowest;
    }
    double MedianRate() const
    {
        std::vector<double> rates;
        for (const TSpan &glide : Glides)
            rates.push_back(glide.PerSecond());
        std::sort(rates.begin(), rates.end());
        return rates.empty() ? 0 : rates[rates.size() / 2];
    }
    double HighestGlideCpu() const
    {
        double highest = 0;
        for (const TSpan &glide : Glides)
            highest = std::max(highest, glide.Percent());
        return highest;
    }
    // The pause after the glides, all of them together.
    TSpan Rest() const
    {
        TSpan rest;
        for (const TSpan &span : Rests) {
            rest.Wall += span.Wall;
            rest.Cpu += span.Cpu;
            rest.Frames += span.Frames;
        }
        return rest;
    }
};

// Times every glide of the main window from its first frame to its end, and
// the rest of its pause from there until the gate lets the command go on.
class TGlideClock : public QObject {
public:
    TGlideClock(TFMain &window, TGlideOverlay &overlay, TFigures &figures)
        : overlay_(overlay)
        , figures_(figures)
    {
        window.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &) {
            if (!overlay_.Playing())
                return;
            Begin();
        });
        connect(&overlay, &TGlideOverlay::Ended, this, [this] {
            figures_.Glides.push_back(End());
            Begin();
            resting_ = true;
        });
        connect(window.Gate, &TStepGate::Left, this, [this] {
            if (resting_)
                figures_.Rests.push_back(End());
            resting_ = false;
        });
    }

private:
    void Begin()
    {
        clock_.start();
        cpu_ = ProcessCpuSeconds();
        frames_ = overlay_.Frames();
    }
    TSpan End() const
    {
        return {double(clock_.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpu_, overlay_.Frames() - frames_};
    }

    TGlideOverlay &overlay_;
    TFigures &figures_;
    QElapsedTimer clock_;
    double cpu_ = 0;
    int frames_ = 0;
    bool resting_ = false;
};

// The main window at a pause of 0.8 s, so that every glide takes its
// longest, 400 ms, and is followed by 400 ms of the pause.
TFigures MeasureWindow(bool extraction)
{
    TProgram program;
    // After the window, which seeds the session from the clock.
    TRandomSource::Seed(35);
    TFMain &window = program.FMain;
    window.show();
    window.TBSpeed->setValue(0);
    window.ENodeN1->setText(QString::number(extraction ? 35 : 17));
    window.BRandomHeap->click();
    QCoreApplication::processEvents();
    program.Glide->SetEnabled(true);
    window.TBSpeed->setValue(8);
    TFigures figures;
    TGlideClock clock(window, *program.Glide->Overlay(), figures);
    if (extraction) {
        window.BDelmin->click();
    } else {
        window.ENodeN2->setText(QStringLiteral("18"));
        window.BUnion->click();
    }
    return figures;
}

// The pictures of an extraction from 35 elements and its links, as the
// window shows them at its pauses.
std::vector<std::pair<TAreaRecord, TStepEvent>> ExtractionSteps()
{
    TRandomSource::Seed(35);
    THeap heap(35);
    std::vector<std::pair<TAreaRecord, TStepEvent>> steps{{TAreaRecord{THeapRecord::Of(heap), {}}, TCreatedEvent{}}};
    heap.OnEvent = [&](const TStepEvent &event) { steps.push_back({TAreaRecord{THeapRecord::Of(heap), {}}, event}); };
    heap.ExtractMin();
    heap.Consolidate();
    return steps;
}

std::vector<TGlidePlan> ExtractionPlans()
{
    const auto steps = ExtractionSteps();
    std::vector<TGlidePlan> plans;
    for (std::size_t i = 1; i < steps.size(); ++i)
        if (auto plan = TGlidePlan::Between(steps[i - 1].first, steps[i].first, steps[i].second))
            plans.push_back(std::move(*plan));
    return plans;
}

// The same glides over a picture as wide as the screen, full screen, each
// 400 ms and followed by 400 ms of rest.
TFigures MeasureScreenWide(QSize &pictureSize, double &ratio)
{
    QWidget screen;
    screen.setStyleSheet(QStringLiteral("background: black"));
    const QRect area = screen.screen()->geometry();
    QWidget picture(&screen);
    picture.setAutoFillBackground(true);
    picture.setGeometry(0, 0, area.width(), area.width() * AreaHeight / AreaWidth);
    TGlideOverlay overlay(&picture);
    screen.showFullScreen();
    QCoreApplication::processEvents();
    pictureSize = picture.size();
    ratio = picture.width() * picture.devicePixelRatioF() / AreaWidth;
    TFigures figures;
    for (TGlidePlan &plan : ExtractionPlans()) {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        double cpu = ProcessCpuSeconds();
        const int frames = overlay.Frames();
        QObject::connect(&overlay, &TGlideOverlay::Ended, &loop, &QEventLoop::quit);
        overlay.Play(std::move(plan), 400);
        loop.exec();
        figures.Glides.push_back({double(clock.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpu, overlay.Frames() - frames});
        clock.restart();
        cpu = ProcessCpuSeconds();
        const int still = overlay.Frames();
        QTimer::singleShot(400, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
        figures.Rests.push_back({double(clock.nsecsElapsed()) / 1e9, ProcessCpuSeconds() - cpu, overlay.Frames() - still});
    }
    return figures;
}

void Print(const char *what, const TFigures &figures)
{
    const TSpan rest = figures.Rest();
    std::printf("  %s: %zu glides, frames a second lowest %.1f, median %.1f (target >= 50); "
                "processor while gliding at most %.1f %%\n",
                what, figures.Glides.size(), figures.LowestRate(), figures.MedianRate(), figures.HighestGlideCpu());
    std::printf("  %s, rest of the pauses: %.3f s of processor time in %.3f s = %.2f %% (target < 2 %%), %d frames\n",
                what, rest.Cpu, rest.Wall, rest.Percent(), rest.Frames);
}

bool Met(const TFigures &figures)
{
    return !figures.Glides.empty() && figures.LowestRate() >= 50.0 && figures.Rest().Percent() < 2.0
           && figures.Rest().Frames == 0;
}

// One frame halfway through the extraction's glide, at a pixel ratio.
void FrameAt(benchmark::State &state, double ratio)
{
    const TPixelRatioScope scope(ratio);
    const TGlidePlan plan = ExtractionPlans().front();
    TBitmap frame(ratio);
    frame.SetWidth(AreaWidth);
    frame.SetHeight(AreaHeight);
    TGlideFrame frames;
    frames.Draw(plan, 0.5, frame);
    for (auto _ : state) {
        frames.Draw(plan, 0.5, frame);
        benchmark::DoNotOptimize(frame.Image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(frame.Image().width()) + " x " + std::to_string(frame.Image().height()));
}

double ScreenRatio = 1920.0 / AreaWidth;

void GlideFrame35(benchmark::State &state)
{
    FrameAt(state, 1.0);
}

void GlideFrame35ScreenWide(benchmark::State &state)
{
    FrameAt(state, ScreenRatio);
}

void GlidePlan35(benchmark::State &state)
{
    const auto steps = ExtractionSteps();
    for (auto _ : state) {
        auto plan = TGlidePlan::Between(steps[0].first, steps[1].first, steps[1].second);
        benchmark::DoNotOptimize(plan);
    }
}

BENCHMARK(GlideFrame35)->ComputeStatistics("fastest", FastestOf);
BENCHMARK(GlideFrame35ScreenWide)->ComputeStatistics("fastest", FastestOf);
BENCHMARK(GlidePlan35)->ComputeStatistics("fastest", FastestOf);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);

    const TFigures extraction = MeasureWindow(true);
    const TFigures uniting = MeasureWindow(false);
    QSize pictureSize;
    double ratio = 1;
    const TFigures wide = MeasureScreenWide(pictureSize, ratio);
    ScreenRatio = ratio;

    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("Smooth moves, platform %s, screen %d x %d\n", qPrintable(QGuiApplication::platformName()),
                screen.width(), screen.height());
    Print("main window, Extract minimum of 35", extraction);
    Print("main window, union of 17 and 18", uniting);
    std::printf("  over a picture of %d x %d (pixel ratio %.3f), full screen:\n", pictureSize.width(),
                pictureSize.height(), ratio);
    Print("screen-wide, Extract minimum of 35", wide);
    const bool met = Met(extraction) && Met(uniting) && Met(wide);
    std::printf("  %s\n", met ? "all targets met" : "a target was missed");
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    TRepeatedRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return met ? 0 : 1;
}
