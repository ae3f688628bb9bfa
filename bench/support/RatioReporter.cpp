#include "bench/support/RatioReporter.h"

#include <cstdio>

namespace kit {

namespace {

// "Family/Case/arg" -> {"Family", "Case", "/arg"}
struct Name {
    std::string family, role, rest;
};

Name split(const std::string& name) {
    const std::size_t first = name.find('/');
    if (first == std::string::npos) return {name, "", ""};
    const std::size_t second = name.find('/', first + 1);
    return {name.substr(0, first), name.substr(first + 1, second - first - 1),
            second == std::string::npos ? "" : name.substr(second)};
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) continue;
        if (run.run_type == Run::RT_Iteration) {
            times_.emplace_back(run.benchmark_name(), run.GetAdjustedRealTime());
        } else if (run.aggregate_name == "median") {
            medians_.emplace_back(run.run_name.str(), run.GetAdjustedRealTime());
        }
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    const auto& times = medians_.empty() ? times_ : medians_;
    std::map<std::string, double> baselines;
    for (const auto& [name, time] : times) {
        const Name n = split(name);
        if (n.role == "Baseline") baselines[n.family + n.rest] = time;
    }
    std::printf("\nRatio to the baseline of the same run%s:\n",
                medians_.empty() ? "" : " (medians of the repetitions)");
    for (const auto& [name, time] : times) {
        const Name n = split(name);
        if (n.role == "Baseline") continue;
        const auto baseline = baselines.find(n.family + n.rest);
        if (baseline == baselines.end() || baseline->second <= 0) continue;
        std::printf("  %-60s %8.3f\n", name.c_str(), time / baseline->second);
    }
}

int runBenchmarksWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace kit
