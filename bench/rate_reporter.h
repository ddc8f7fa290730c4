// A console reporter that also keeps each benchmark's bytes per second and time, for ratios in
// one run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Keeps one aggregate of a repeated benchmark's time (the median unless told another, such as
// a "min" that the benchmark computes), or else its last run's, and the bytes that an
// iteration reports; the rate is those bytes over that time. Times are CPU times, as Google
// Benchmark's own rates are.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  // realTime: rows timed by the wall clock (UseRealTime), such as programs run as children.
  explicit RateReporter(std::string aggregate = "median", bool realTime = false)
      : aggregate_(std::move(aggregate)), realTime_(realTime) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string name = run.run_name.function_name;
      const double seconds = (realTime_ ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                             benchmark::GetTimeUnitMultiplier(run.time_unit);
      const bool iteration = run.run_type == Run::RT_Iteration;
      // An iteration's bytes are its rate times its time: in a run, or in the median of runs
      // (the rate of the median time), which is there when only aggregates are reported.
      if (iteration || run.aggregate_name == "median") {
        const auto it = run.counters.find("bytes_per_second");
        if (it != run.counters.end()) bytes_[name] = it->second.value * seconds;
      }
      if (iteration && !chosen_.count(name)) seconds_[name] = seconds;
      if (!iteration && run.aggregate_name == aggregate_) {
        seconds_[name] = seconds;
        chosen_[name] = true;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::optional<double> rate(const std::string& name) const {
    const std::optional<double> time = seconds(name);
    const auto bytes = bytes_.find(name);
    if (!time || bytes == bytes_.end() || *time <= 0) return std::nullopt;
    return bytes->second / *time;
  }

  // The CPU time of one iteration, in seconds.
  std::optional<double> seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    if (it == seconds_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::string aggregate_;
  bool realTime_;
  std::map<std::string, double> bytes_;
  std::map<std::string, double> seconds_;
  std::map<std::string, bool> chosen_;
};
