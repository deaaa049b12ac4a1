#pragma once

// What the model benchmarks share: a reporter that keeps the fastest run of
// each benchmark, the one least disturbed by the rest of the machine, and a
// main that runs them on a font database without a screen.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

class TFastestRuns : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            double &best = fastest_.try_emplace(run.run_name.function_name, std::numeric_limits<double>::max())
                               .first->second;
            best = std::min(best, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Negative when the benchmark did not run.
    double Time(const std::string &name) const
    {
        const auto found = fastest_.find(name);
        return found == fastest_.end() ? -1.0 : found->second;
    }

private:
    std::map<std::string, double> fastest_;
};

// Runs the registered benchmarks into the reporter; false on bad arguments.
inline bool RunBenchmarks(int &argc, char **argv, TFastestRuns &reporter)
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
