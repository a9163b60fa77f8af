#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// The console table as usual, plus each benchmark's time per iteration (in the run's
// own unit) and counters kept by name, so main can print ratios after the table.
class TimesReporter : public benchmark::ConsoleReporter {
 public:
  explicit TimesReporter(OutputOptions options = OO_Defaults) : ConsoleReporter(options) {}

  void ReportRuns(const std::vector<Run>& runs) override;

  // Time per iteration of the named run; 0 when it did not run.
  double Time(const std::string& name) const;
  // A counter of the named run; `missing` when there is no such run or counter.
  double Counter(const std::string& name, const std::string& counter, double missing) const;

 private:
  struct Result {
    double time = 0;
    benchmark::UserCounters counters;
  };
  std::map<std::string, Result> results_;
};

}  // namespace bench
