// What smooth moves cost, as a class sees them: for the merge of a union of
// 17 and 18, the extraction from 35 elements and the links after both,
// every glide in the main window (every teaching feature on) and in the
// presentation view (full screen, the main window's glide off there), each
// step started as a lecturer starts it, by "Next step" at a manual hold.
// Google Benchmark counters give, per kind of glide and place, the lowest
// frames a second of a glide, the longest gap between two frames on the
// screen (from the first frame to the picture of the pause after it, and
// the same without the last gap, before the pause's picture), the
// longest time from the key to the first frame, and the processor time at
// the pause after the glide. A frame is counted when the window has painted
// and handed it to the screen. Also, the time one frame of 35 elements takes
// to draw at pixel ratio 1 and at the presentation view's, and the plan of a
// glide. Meant to run under Xvfb with a screen of 1920 x 1080 and of
// 3840 x 2160 (bench/figures.sh does both). The targets, with 35 elements:
// at 1920 x 1080 at least 58 frames a second and no gap over 25 ms; at
// 3840 x 2160 at least 50 frames a second, no gap over 33 ms and the first
// frame within 50 ms of the key; at every size under 2 % of a processor at
// a pause, with no frame drawn there.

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
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

double ProcessCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

enum class TKind { Merge, Extraction, Links };

const char *Name(TKind kind)
{
    switch (kind) {
    case TKind::Merge:
        return "Merge";
    case TKind::Extraction:
        return "Extraction";
    case TKind::Links:
        return "Links";
    }
    return "?";
}

// One glide on the screen: the key, every frame handed to the screen from
// its first to the pause's picture after it, and the pause that follows.
struct TGlide {
    TKind Kind = TKind::Links;
    double Key = 0;
    std::vector<double> Frames;
    double RestWall = 0;
    double RestCpu = 0;
    int RestFrames = 0;

    double KeyToFirst() const { return Frames.empty() ? 1e9 : Frames.front() - Key; }
    double LongestGap() const
    {
        double longest = 0;
        for (std::size_t i = 1; i < Frames.size(); ++i)
            longest = std::max(longest, Frames[i] - Frames[i - 1]);
        return longest;
    }
    // The same without the last gap, the one before the pause's picture,
    // which the last frame already shows with every node at rest.
    double LongestMovingGap() const
    {
        double longest = 0;
        for (std::size_t i = 1; i + 1 < Frames.size(); ++i)
            longest = std::max(longest, Frames[i] - Frames[i - 1]);
        return longest;
    }
    double PerSecond() const
    {
        return Frames.size() < 2 ? 0 : double(Frames.size() - 1) / (Frames.back() - Frames.front());
    }
};

// Drives a command at a manual hold, pressing "Next step" a while after
// each glide has ended, and times every frame the window of the picture
// hands to the screen: an update request of that window is carried out here
// and its end is the moment the frame is out.
class TGlideDriver : public QObject {
public:
    TGlideDriver(TFMain &window, TGlideOverlay &overlay)
        : window_(window)
        , overlay_(overlay)
        , screenWindow_(overlay.window())
    {
        clock_.start();
        window.Reports.StepShown.Subscribe([this](TCommandKind, const TStepEvent &event) {
            if (!overlay_.Playing())
                return;
            TGlide glide;
            glide.Kind = std::holds_alternative<TMergedEvent>(event)       ? TKind::Merge
                         : std::holds_alternative<TExtractedEvent>(event) ? TKind::Extraction
                                                                          : TKind::Links;
            glide.Key = key_;
            current_ = glide;
        });
        connect(&overlay, &TGlideOverlay::Ended, this, [this] { ending_ = true; });
        connect(window.Gate, &TStepGate::Entered, this, [this] { QTimer::singleShot(0, this, [this] { Next(); }); });
        screenWindow_->installEventFilter(this);
    }

    // The moment of a key that starts a step, in seconds on this clock.
    void Key() { key_ = Now(); }

    std::vector<TGlide> Glides;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != screenWindow_ || event->type() != QEvent::UpdateRequest)
            return false;
        const int before = overlay_.Frames();
        const bool shown = overlay_.isVisible();
        static_cast<QObject *>(screenWindow_)->event(event);
        const double at = Now();
        if (current_ && (overlay_.Frames() != before || (shown != overlay_.isVisible()))) {
            current_->Frames.push_back(at);
        } else if (current_ && ending_ && !overlay_.isVisible()) {
            current_->Frames.push_back(at);
        } else if (resting_) {
            ++restFrames_;
        }
        if (current_ && ending_ && !overlay_.isVisible()) {
            ending_ = false;
            Glides.push_back(*current_);
            current_.reset();
            resting_ = true;
            restStart_ = Now();
            restCpu_ = ProcessCpuSeconds();
            restFrames_ = 0;
        }
        return true;
    }

private:
    double Now() const { return double(clock_.nsecsElapsed()) / 1e9; }

    // At a hold: once the glide is over and its pause has shown for 0.3 s,
    // "Next step".
    void Next()
    {
        if (current_ || overlay_.Playing()) {
            QTimer::singleShot(5, this, [this] { Next(); });
            return;
        }
        QTimer::singleShot(300, this, [this] {
            if (resting_ && !Glides.empty()) {
                Glides.back().RestWall = Now() - restStart_;
                Glides.back().RestCpu = ProcessCpuSeconds() - restCpu_;
                Glides.back().RestFrames = restFrames_;
            }
            resting_ = false;
            if (!window_.Gate->AwaitingStep)
                return;
            Key();
            window_.BName->click();
        });
    }

    TFMain &window_;
    TGlideOverlay &overlay_;
    QWidget *screenWindow_;
    QElapsedTimer clock_;
    double key_ = 0;
    std::optional<TGlide> current_;
    bool ending_ = false;
    bool resting_ = false;
    double restStart_ = 0;
    double restCpu_ = 0;
    int restFrames_ = 0;
};

// Where the glides are watched: the main window's drawing area, or the
// presentation view's picture with the main window's glide off.
enum class TWhere { MainWindow, PresentationView };

struct TPlace {
    QSize Picture;
    double Ratio = 1;
};

std::map<TWhere, TPlace> Places;

// Every glide of an extraction from 35 or a union of 17 and 18, at a manual hold.
std::vector<TGlide> Measure(TWhere where, bool extraction)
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
        program.Glide->SetEnabled(false);
    } else {
        program.PresentGlide->SetEnabled(false);
    }
    glide->SetEnabled(true);
    window.CBManual->setChecked(true);
    TGlideDriver driver(window, *glide->Overlay());
    driver.Key();
    if (extraction) {
        window.BDelmin->click();
    } else {
        window.ENodeN2->setText(QStringLiteral("18"));
        window.BUnion->click();
    }
    const QWidget *picture = glide->Overlay()->parentWidget();
    Places[where] = TPlace{picture->size(), glide->Overlay()->PixelRatio ? glide->Overlay()->PixelRatio()
                                                                          : picture->devicePixelRatioF()};
    window.CBManual->setChecked(false);
    if (where == TWhere::PresentationView)
        program.Present->Leave();
    return driver.Glides;
}

std::map<TWhere, std::vector<TGlide>> Measured;

const std::vector<TGlide> &GlidesIn(TWhere where)
{
    auto found = Measured.find(where);
    if (found == Measured.end()) {
        std::vector<TGlide> glides = Measure(where, false);
        const std::vector<TGlide> extraction = Measure(where, true);
        glides.insert(glides.end(), extraction.begin(), extraction.end());
        found = Measured.emplace(where, std::move(glides)).first;
    }
    return found->second;
}

// The glides of a kind at a place, measured once, reported as counters: the
// worst glide of each figure.
void Glides(benchmark::State &state, TWhere where, TKind kind)
{
    std::vector<TGlide> glides;
    for (auto _ : state) {
        for (const TGlide &glide : GlidesIn(where))
            if (glide.Kind == kind)
                glides.push_back(glide);
    }
    if (glides.empty()) {
        state.SkipWithError("no glide of this kind");
        return;
    }
    double lowest = 1e9, gap = 0, moving = 0, first = 0, rest = 0;
    int restFrames = 0;
    for (const TGlide &glide : glides) {
        lowest = std::min(lowest, glide.PerSecond());
        gap = std::max(gap, glide.LongestGap());
        moving = std::max(moving, glide.LongestMovingGap());
        first = std::max(first, glide.KeyToFirst());
        if (glide.RestWall > 0)
            rest = std::max(rest, 100.0 * glide.RestCpu / glide.RestWall);
        restFrames += glide.RestFrames;
    }
    state.counters["glides"] = double(glides.size());
    state.counters["fps_lowest"] = lowest;
    state.counters["gap_ms_longest"] = 1000.0 * gap;
    state.counters["gap_ms_moving"] = 1000.0 * moving;
    state.counters["key_to_first_ms"] = 1000.0 * first;
    state.counters["pause_cpu_pct"] = rest;
    state.counters["pause_frames"] = restFrames;
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const TPlace &place = Places[where];
    state.SetLabel(std::to_string(screen.width()) + "x" + std::to_string(screen.height()) + " screen, picture "
                   + std::to_string(place.Picture.width()) + "x" + std::to_string(place.Picture.height()));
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


void GlideFrame35(benchmark::State &state)
{
    FrameAt(state, 1.0);
}

void GlideFrame35PresentationView(benchmark::State &state)
{
    FrameAt(state, GlidesIn(TWhere::PresentationView).empty() ? 1.0 : Places[TWhere::PresentationView].Ratio);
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
    for (const TWhere where : {TWhere::MainWindow, TWhere::PresentationView})
        for (const TKind kind : {TKind::Merge, TKind::Extraction, TKind::Links}) {
            const std::string name = std::string("Glide") + Name(kind)
                                     + (where == TWhere::MainWindow ? "MainWindow" : "PresentationView");
            benchmark::RegisterBenchmark(name.c_str(), [where, kind](benchmark::State &state) {
                Glides(state, where, kind);
            })->Iterations(1);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    TRepeatedRuns reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
