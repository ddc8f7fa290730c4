// A console reporter that also keeps each benchmark's bytes per second and time, for ratios in
// one run.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// Keeps the median of a repeated benchmark, or else its last run.
class RateReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const auto it = run.counters.find("bytes_per_second");
      if (run.error_occurred || it == run.counters.end()) continue;
      const std::string name = run.run_name.function_name;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      if (median || !medians_.count(name)) {
        rates_[name] = it->second.value;
        seconds_[name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
      if (median) medians_[name] = true;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::optional<double> rate(const std::string& name) const {
    const auto it = rates_.find(name);
    if (it == rates_.end()) return std::nullopt;
    return it->second;
  }

  // The real time of one iteration, in seconds, from the same run as the rate.
  std::optional<double> seconds(const std::string& name) const {
    const auto it = seconds_.find(name);
    if (it == seconds_.end()) return std::nullopt;
    return it->second;
  }

 private:
  std::map<std::string, double> rates_;
  std::map<std::string, double> seconds_;
  std::map<std::string, bool> medians_;
};
