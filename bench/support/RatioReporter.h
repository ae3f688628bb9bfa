#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace kit {

/// A console reporter that, after the usual table, prints each benchmark's time as a ratio
/// to the baseline of its family, measured in the same run. A benchmark named
/// "Family/Case" is compared with "Family/Baseline" (or "Family/Baseline/...", matching the
/// remaining arguments). Ratios, unlike times, carry over from one machine to another. With
/// --benchmark_repetitions, the ratios are those of the medians, which a busy machine
/// disturbs less than single runs.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

  private:
    std::vector<std::pair<std::string, double>> times_;
    std::vector<std::pair<std::string, double>> medians_;
};

/// Runs the registered benchmarks with a RatioReporter; the body of a benchmark program's main.
int runBenchmarksWithRatios(int argc, char** argv);

}  // namespace kit
