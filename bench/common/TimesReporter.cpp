#include "bench/common/TimesReporter.h"

namespace bench {

void TimesReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  // Aggregates (mean, median) and runs that made no iteration carry no time per op.
  for (const Run& r : runs)
    if (r.run_type == Run::RT_Iteration && r.iterations > 0)
      results_[r.benchmark_name()] = {r.GetAdjustedRealTime(), r.counters};
}

double TimesReporter::Time(const std::string& name) const {
  auto it = results_.find(name);
  return it == results_.end() ? 0.0 : it->second.time;
}

double TimesReporter::Counter(const std::string& name, const std::string& counter, double missing) const {
  auto it = results_.find(name);
  if (it == results_.end()) return missing;
  auto c = it->second.counters.find(counter);
  return c == it->second.counters.end() ? missing : c->second.value;
}

}  // namespace bench
