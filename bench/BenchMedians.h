#pragma once

// The medians of repeated benchmark runs, so that the ratios a benchmark program
// prints at the end compare typical repetitions, not one that a busy machine
// happened to slow down. A benchmark declares ->Repetitions(kRepetitions) and
// ->DisplayAggregatesOnly(); the program runs with a MedianReporter and reads the
// medians by name ("BM_X" or "BM_X/10000" with its argument) when all have run.

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace benchmedians {

/// Repetitions of every measured benchmark: enough for the median to pass over
/// one or two disturbed ones.
constexpr int kRepetitions = 5;

/// The median time of one benchmark's repetitions, per iteration, in the
/// benchmark's time unit: elapsed, and the CPU time of the thread that ran it
/// (the client's own work; a server in another process is not in it).
struct Median
{
  double real = 0;
  double cpu = 0;
  /// The counter kServerCpu, when the benchmark kept one: the CPU time of the
  /// server process that did its statements' work, in the same unit.
  double server = -1;
};

/// The counter that carries the server's CPU time: seconds per iteration.
inline constexpr const char* kServerCpu = "server_cpu";

class MedianReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& runs) override
  {
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" &&
          !run.error_occurred) {
        const auto& name = run.run_name;
        Median& median = m_medians[name.function_name + (name.args.empty() ? "" : "/" + name.args)];
        median.real = run.GetAdjustedRealTime();
        median.cpu = run.GetAdjustedCPUTime();
        const auto server = run.counters.find(kServerCpu);
        if (server != run.counters.end()) {
          median.server = server->second.value * benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  /// The median of `name`, or nullptr when it did not run or failed.
  const Median* find(const std::string& name) const
  {
    const auto found = m_medians.find(name);
    return found == m_medians.end() ? nullptr : &found->second;
  }

private:
  std::map<std::string, Median> m_medians;
};

} // namespace benchmedians
