// The console table, then for each pair of benchmarks the ratio of their "min" rows per
// argument: what a full path costs over the bare one it stands on. Benchmarks that want it
// run with ->Repetitions(n)->ComputeStatistics("min", ...).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

struct RatioPair {
    std::string over;   // the full path's benchmark
    std::string under;  // the bare one's
    std::string label;  // printed before the argument, e.g. "engine / raw, N ="
    std::string note;   // printed after the figures, e.g. "; target 1.3"
};

class MinRatioReporter final : public benchmark::ConsoleReporter {
public:
    explicit MinRatioReporter(std::vector<RatioPair> pairs) : pairs_(std::move(pairs)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                minimums_[r.run_name.function_name][r.run_name.args] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const RatioPair& p : pairs_) {
            const auto& over = minimums_[p.over];
            for (const auto& [args, underTime] : minimums_[p.under]) {
                auto it = over.find(args);
                if (it == over.end() || underTime <= 0) continue;
                std::printf("%s %-3s %.3f  (%.2f ms vs %.2f ms%s)\n", p.label.c_str(), args.c_str(),
                            it->second / underTime, it->second, underTime, p.note.c_str());
            }
        }
    }

private:
    std::vector<RatioPair> pairs_;
    std::map<std::string, std::map<std::string, double>> minimums_;
};

// A benchmark program's main: the registered benchmarks, reported with the pairs' ratios.
inline int runWithRatios(int argc, char** argv, std::vector<RatioPair> pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MinRatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_support
