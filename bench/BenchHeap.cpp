// How long Render takes for the largest heap, against a plain copy of a
// picture of the same size (722 x 228), which is the least any layout of
// that picture has to do. Prints both and their ratio; the aim is a ratio
// of at most 4.

#include "TBitmap.h"
#include "THeap.h"
#include "TRandomSource.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double TargetRatio = 4.0;
const char *const RenderName = "Render35";
const char *const CopyName = "CopyOfSameSize";

void Render35(benchmark::State &state)
{
    TRandomSource::Seed(1);
    THeap heap(35);
    // The first Render grows the picture to its full height; every later one
    // is the redraw that each display step pays for.
    heap.Render();
    for (auto _ : state) {
        heap.Render();
        benchmark::DoNotOptimize(heap.Picture.Image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(heap.Picture.Width()) + " x " + std::to_string(heap.Picture.Height()));
}
BENCHMARK(Render35)->Name(RenderName);

// The first Render of a newly built heap, as the program does it after a
// command: the picture grows from one cell, into memory that the pictures
// freed while building may have handed back to the system.
void FirstRender35(benchmark::State &state)
{
    TRandomSource::Seed(1);
    for (auto _ : state) {
        state.PauseTiming();
        auto heap = std::make_unique<THeap>(35);
        state.ResumeTiming();
        heap->Render();
        benchmark::DoNotOptimize(heap->Picture.Image().constBits());
        benchmark::ClobberMemory();
        state.PauseTiming();
        heap.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstRender35);

void CopyOfSameSize(benchmark::State &state)
{
    TBitmap source;
    source.SetWidth(722);
    source.SetHeight(228);
    source.Canvas().Brush.Color = clSilver;
    source.Canvas().Ellipse(0, 0, 30, 30);
    source.Transparent = false;
    TBitmap target;
    target.SetWidth(722);
    target.SetHeight(228);
    for (auto _ : state) {
        target.Canvas().Draw(0, 0, source);
        benchmark::DoNotOptimize(target.Image().constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyOfSameSize)->Name(CopyName);

// Keeps each benchmark's time for the ratio, besides printing as usual: the
// median when the runs are repeated, else the one run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                median[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                single[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Negative when the benchmark did not run.
    double Time(const std::string &name) const
    {
        if (const auto found = median.find(name); found != median.end())
            return found->second;
        if (const auto found = single.find(name); found != single.end())
            return found->second;
        return -1.0;
    }

private:
    std::map<std::string, double> median;
    std::map<std::string, double> single;
};

} // namespace

int main(int argc, char **argv)
{
    // Node keys are drawn as text, which needs a font database, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double render = reporter.Time(RenderName);
    const double copy = reporter.Time(CopyName);
    if (render < 0 || copy <= 0)
        return 0;
    const double ratio = render / copy;
    std::printf("%s / %s: %.0f / %.0f (time unit as above) = %.2f, target <= %.1f: %s\n", RenderName, CopyName,
                render, copy, ratio, TargetRatio, ratio <= TargetRatio ? "met" : "missed");
    return 0;
}
