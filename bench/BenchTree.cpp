// How long a random order-5 tree (32 nodes, the largest a heap of at most 35
// elements holds) takes to build, and how a transparent copy of its
// 608 x 228 picture compares with a plain copy of the same picture. Prints
// the times and the transparent/plain ratio.

#include "RepeatedRuns.h"
#include "TBinomTree.h"
#include "TBitmap.h"
#include "TRandomSource.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr std::int32_t Order = 5;
const char *const TransparentName = "DrawTransparentOrder5";
const char *const PlainName = "DrawPlainOrder5";

std::unique_ptr<TBinomTree> RandomTree()
{
    auto tree = std::make_unique<TBinomTree>(TRandomSource::Key());
    tree->GrowRandom(Order);
    return tree;
}

void BuildRandomOrder5(benchmark::State &state)
{
    TRandomSource::Seed(1);
    for (auto _ : state) {
        auto tree = RandomTree();
        benchmark::DoNotOptimize(tree->Picture.Image().constBits());
        // Releasing the tree is not part of building it.
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildRandomOrder5);

// The drawing area's size; the picture goes where the window puts a heap.
void Target(TBitmap &target)
{
    target.SetWidth(737);
    target.SetHeight(281);
}

void Draw(benchmark::State &state, const TBitmap &picture)
{
    TBitmap target;
    Target(target);
    for (auto _ : state) {
        target.Canvas().Draw(15, 15, picture);
        benchmark::DoNotOptimize(target.Image().constBits());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(picture.Width()) + " x " + std::to_string(picture.Height()));
}

void DrawTransparentOrder5(benchmark::State &state)
{
    TRandomSource::Seed(1);
    const auto tree = RandomTree();
    Draw(state, tree->Picture);
}
BENCHMARK(DrawTransparentOrder5)->Name(TransparentName)->ComputeStatistics("fastest", FastestOf);

void DrawPlainOrder5(benchmark::State &state)
{
    TRandomSource::Seed(1);
    const auto tree = RandomTree();
    // The same pixels, copied onto white, in a picture that is not transparent.
    TBitmap plain;
    plain.SetWidth(tree->Picture.Width());
    plain.SetHeight(tree->Picture.Height());
    plain.Canvas().Draw(0, 0, tree->Picture);
    plain.Transparent = false;
    Draw(state, plain);
}
BENCHMARK(DrawPlainOrder5)->Name(PlainName)->ComputeStatistics("fastest", FastestOf);

} // namespace

int main(int argc, char **argv)
{
    TRepeatedRuns reporter;
    if (!RunBenchmarks(argc, argv, reporter))
        return 1;
    for (const bool median : {true, false}) {
        const double transparent = median ? reporter.Median(TransparentName) : reporter.Fastest(TransparentName);
        const double plain = median ? reporter.Median(PlainName) : reporter.Fastest(PlainName);
        if (transparent < 0 || plain <= 0)
            return 0;
        std::printf("transparent/plain ratio (%s) = %.2f (%.0f / %.0f, time unit as above)\n",
                    median ? "medians" : "fastest", transparent / plain, transparent, plain);
    }
    return 0;
}
