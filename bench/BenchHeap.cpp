// How long Render takes for the largest heap, against a plain copy of a
// picture of the same size (722 x 228), which is the least any layout of
// that picture has to do. Prints both and their ratio; the aim is a ratio
// of at most 4. Also Render of the same heap at device pixel ratio 2, four
// times the pixels, against Render at ratio 1; the aim is at most 5 times.
// Both ratios are given for the medians and for the fastest repetitions.

#include "RepeatedRuns.h"
#include "TBitmap.h"
#include "THeap.h"
#include "TPixelRatioScope.h"
#include "TRandomSource.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr double TargetRatio = 4.0;
constexpr double TargetRatio2 = 5.0;
const char *const RenderName = "Render35";
const char *const CopyName = "CopyOfSameSize";
const char *const Render2Name = "Render35AtRatio2";

// Render of the largest heap, built and drawn at the given pixel ratio.
void RenderAt(benchmark::State &state, double ratio)
{
    TPixelRatioScope scope(ratio);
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
    state.SetLabel(std::to_string(heap.Picture.Image().width()) + " x " + std::to_string(heap.Picture.Image().height())
                   + " device pixels");
}

void Render35(benchmark::State &state)
{
    RenderAt(state, 1.0);
}
BENCHMARK(Render35)->Name(RenderName)->ComputeStatistics("fastest", FastestOf);

void Render35AtRatio2(benchmark::State &state)
{
    RenderAt(state, 2.0);
}
BENCHMARK(Render35AtRatio2)->Name(Render2Name)->ComputeStatistics("fastest", FastestOf);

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
BENCHMARK(FirstRender35)->ComputeStatistics("fastest", FastestOf);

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
BENCHMARK(CopyOfSameSize)->Name(CopyName)->ComputeStatistics("fastest", FastestOf);

// Prints "<over> / <under> (<which>): ...", with the verdict against the target.
void PrintRatio(const char *over, const char *under, const char *which, double a, double b, double target)
{
    if (a < 0 || b <= 0)
        return;
    const double ratio = a / b;
    std::printf("%s / %s (%s): %.0f / %.0f (time unit as above) = %.2f, target <= %.1f: %s\n", over, under, which, a,
                b, ratio, target, ratio <= target ? "met" : "missed");
}

} // namespace

int main(int argc, char **argv)
{
    TRepeatedRuns reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    PrintRatio(RenderName, CopyName, "medians", reporter.Median(RenderName), reporter.Median(CopyName), TargetRatio);
    PrintRatio(RenderName, CopyName, "fastest", reporter.Fastest(RenderName), reporter.Fastest(CopyName), TargetRatio);
    PrintRatio(Render2Name, RenderName, "medians", reporter.Median(Render2Name), reporter.Median(RenderName),
               TargetRatio2);
    PrintRatio(Render2Name, RenderName, "fastest", reporter.Fastest(Render2Name), reporter.Fastest(RenderName),
               TargetRatio2);
    return 0;
}
