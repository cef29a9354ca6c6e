#pragma once
// Reporting shared by the benchmarks: per-sample percentiles, and ratios against a baseline
// measured in the same run (the machines are shared and noisy, so only ratios compare).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

// Median and 99th percentile of per-sample seconds, as microsecond counters.
inline void reportPercentiles(benchmark::State& state, std::vector<double>& seconds) {
    if (seconds.empty()) return;
    std::sort(seconds.begin(), seconds.end());
    state.counters["median_us"] = seconds[seconds.size() / 2] * 1e6;
    state.counters["p99_us"] =
        seconds[std::min(seconds.size() - 1, seconds.size() * 99 / 100)] * 1e6;
}

// Prints every benchmark's time over the baseline's once everything has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string baseline, std::string note = {})
        : baseline_(std::move(baseline)), note_(std::move(note)) {}

    // A benchmark that times both sides itself reports a "ratio_to_bare" counter; it is printed
    // as it is rather than divided by the baseline.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            if (const auto own = r.counters.find("ratio_to_bare"); own != r.counters.end())
                ownRatios_[r.benchmark_name()] = own->second.value;
            else
                perIteration_[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, ratio] : ownRatios_)
            std::printf("%s: over the bare world, taken in turn = %.2f%s\n", name.c_str(), ratio,
                        note_.c_str());
        const auto bare = perIteration_.find(baseline_);
        if (bare == perIteration_.end() || bare->second <= 0) return;
        for (const auto& [name, t] : perIteration_)
            if (name != bare->first)
                std::printf("%s / %s = %.2f%s\n", name.c_str(), baseline_.c_str(), t / bare->second,
                            note_.c_str());
    }

private:
    std::string baseline_, note_;
    std::map<std::string, double> perIteration_, ownRatios_;
};

inline int runWithRatios(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_support
