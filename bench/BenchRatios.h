#pragma once
// Shared main() helper for the benchmarks that compare our code with a reference
// implementation: runs every registered benchmark as usual, then prints the throughput
// ratios of the pairs that ran, next to the goal each one should reach.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

struct TBenchRatio {
  std::string Label;
  std::string Ours;       // benchmark name of our implementation
  std::string Reference;  // benchmark name of the reference
  double Goal;            // ratio (reference CPU time / our CPU time) we aim for
  // Compare the times the benchmarks reported themselves (UseManualTime), such as the CPU
  // time of a child process, instead of this process's CPU time.
  bool ManualTime = false;
};

class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred || r.iterations == 0) continue;
      // CPU time: other work on a shared machine disturbs it less than wall-clock time.
      const double iterations = static_cast<double>(r.iterations);
      // The run name carries options such as "/min_time:2.000"; pairs are named without them.
      const std::string name = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
      Keep(FSeconds, name, r.cpu_accumulated_time / iterations);
      Keep(FManualSeconds, name, r.real_accumulated_time / iterations);
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Prints the ratios; returns how many pairs that ran missed their goal.
  int PrintRatios(const std::vector<TBenchRatio>& ratios) const {
    int missed = 0;
    std::printf("\n%-48s %8s %8s\n", "ratio (reference CPU time / our CPU time)", "measured", "goal");
    for (const TBenchRatio& r : ratios) {
      const auto& seconds = r.ManualTime ? FManualSeconds : FSeconds;
      auto ours = seconds.find(r.Ours), reference = seconds.find(r.Reference);
      if (ours == seconds.end() || reference == seconds.end() || ours->second <= 0) continue;
      const double ratio = reference->second / ours->second;
      const bool met = ratio >= r.Goal;
      missed += met ? 0 : 1;
      std::printf("%-48s %7.2fx %7.2fx %s\n", r.Label.c_str(), ratio, r.Goal, met ? "ok" : "MISSED");
    }
    std::fflush(stdout);
    return missed;
  }

 private:
  // Repetitions of a benchmark keep their best time.
  static void Keep(std::map<std::string, double>& Seconds, const std::string& Name, double PerIteration) {
    auto [it, fresh] = Seconds.emplace(Name, PerIteration);
    if (!fresh) it->second = std::min(it->second, PerIteration);
  }

  std::map<std::string, double> FSeconds;
  std::map<std::string, double> FManualSeconds;
};

inline int RunBenchmarksWithRatios(int argc, char** argv, const std::vector<TBenchRatio>& ratios) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatios(ratios);
  return 0;
}
