// What smooth moves cost: the frames a glide shows per second and the
// processor time while it glides and while the pause after it waits, in the
// main window with every teaching feature on, for an extraction from 35
// elements (the children rise, then the links) and a union of 17 and 18;
// the same in the presentation view, full screen, with its picture across
// the screen's width; and with Google Benchmark the time one frame of 35
// elements takes to draw at pixel ratio 1 and at the presentation view's,
// and the plan of a glide. Meant to run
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
#include "TPresent.h"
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

// Where the glides are watched: the main window's drawing area, or the
// presentation view's picture with the main window's glide off.
enum class TWhere { MainWindow, PresentationView };

// The glides of a command at a pause of 0.8 s, so that every glide takes its
// longest, 400 ms, and is followed by 400 ms of the pause. The size and the
// ratio of the picture glided over are given back.
TFigures Measure(TWhere where, bool extraction, QSize &pictureSize, double &ratio)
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
    TSmoothMoves *glide = program.Glide;
    if (where == TWhere::PresentationView) {
        program.Present->Open();
        // Until the full-screen window is shown at its size.
        QEventLoop shown;
        QTimer::singleShot(500, &shown, &QEventLoop::quit);
        shown.exec();
        glide = program.PresentGlide;
    } else {
        program.PresentGlide->SetEnabled(false);
    }
    glide->SetEnabled(true);
    if (where == TWhere::PresentationView)
        program.Glide->SetEnabled(false);
    window.TBSpeed->setValue(8);
    TFigures figures;
    TGlideClock clock(window, *glide->Overlay(), figures);
    if (extraction) {
        window.BDelmin->click();
    } else {
        window.ENodeN2->setText(QStringLiteral("18"));
        window.BUnion->click();
    }
    const QWidget *picture = glide->Overlay()->parentWidget();
    pictureSize = picture->size();
    ratio = glide->Overlay()->PixelRatio ? glide->Overlay()->PixelRatio() : picture->devicePixelRatioF();
    if (where == TWhere::PresentationView)
        program.Present->Leave();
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

// The presentation view's, once it has been measured.
double ScreenRatio = 1920.0 / AreaWidth;

void GlideFrame35(benchmark::State &state)
{
    FrameAt(state, 1.0);
}

void GlideFrame35PresentationView(benchmark::State &state)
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
BENCHMARK(GlideFrame35PresentationView)->ComputeStatistics("fastest", FastestOf);
BENCHMARK(GlidePlan35)->ComputeStatistics("fastest", FastestOf);

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);

    QSize areaSize;
    double areaRatio = 1;
    const TFigures extraction = Measure(TWhere::MainWindow, true, areaSize, areaRatio);
    const TFigures uniting = Measure(TWhere::MainWindow, false, areaSize, areaRatio);
    QSize pictureSize;
    double ratio = 1;
    const TFigures wideExtraction = Measure(TWhere::PresentationView, true, pictureSize, ratio);
    const TFigures wideUniting = Measure(TWhere::PresentationView, false, pictureSize, ratio);
    ScreenRatio = ratio;

    const QSize screen = QGuiApplication::primaryScreen()->size();
    std::printf("Smooth moves, platform %s, screen %d x %d\n", qPrintable(QGuiApplication::platformName()),
                screen.width(), screen.height());
    std::printf("  in the main window, over a drawing area of %d x %d (pixel ratio %.3f):\n", areaSize.width(),
                areaSize.height(), areaRatio);
    Print("Extract minimum of 35", extraction);
    Print("union of 17 and 18", uniting);
    std::printf("  in the presentation view, full screen, over a picture of %d x %d (pixel ratio %.3f):\n",
                pictureSize.width(), pictureSize.height(), ratio);
    Print("Extract minimum of 35", wideExtraction);
    Print("union of 17 and 18", wideUniting);
    const bool met = Met(extraction) && Met(uniting) && Met(wideExtraction) && Met(wideUniting);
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
