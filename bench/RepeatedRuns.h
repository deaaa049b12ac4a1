#pragma once

// What the model benchmarks share: a reporter that keeps the median and the
// fastest of each benchmark's repetitions, and a main that runs them on a
// font database without a screen.
//
// Timings on a shared machine are often bimodal, depending on what else
// runs: the fastest repetition is the one least disturbed, the median the
// one to expect. Run with --benchmark_repetitions=N (bench/figures.sh does);
// a benchmark run once reports that one run as both.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The "fastest" aggregate, beside the library's mean, median and spread.
inline double FastestOf(const std::vector<double> &times)
{
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

class TRepeatedRuns : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            TFigures &figures = figures_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration) {
                figures.single = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "median") {
                figures.median = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "fastest") {
                figures.fastest = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Negative when the benchmark did not run.
    double Median(const std::string &name) const { return Figure(name, &TFigures::median); }
    double Fastest(const std::string &name) const { return Figure(name, &TFigures::fastest); }

private:
    struct TFigures {
        double single = -1.0;
        double median = -1.0;
        double fastest = -1.0;
    };

    double Figure(const std::string &name, double TFigures::*aggregate) const
    {
        const auto found = figures_.find(name);
        if (found == figures_.end())
            return -1.0;
        // Without repetitions the library computes no aggregates.
        return found->second.*aggregate >= 0 ? found->second.*aggregate : found->second.single;
    }

    std::map<std::string, TFigures> figures_;
};

// Runs the registered benchmarks into the reporter; false on bad arguments.
inline bool RunBenchmarks(int &argc, char **argv, TRepeatedRuns &reporter)
{
    // Node keys are drawn as text, which needs a font database, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}
