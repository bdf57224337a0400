// Compares the divisor-list scans over the perfect-search range, on the even
// sample of divisor_samples.h (every 2042nd number from 2; it says why).
// Prints each scan's time against the plain n % k form; the figures, per CPU,
// are in doc/speed.md.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "divisor_list.h"
#include "divisor_samples.h"
#include "divisor_scan_table.h"
#include "plain_divisors.h"

namespace {

void scan_sample(benchmark::State& state, DivisorScan scan) {
  static std::int32_t values[1600];
  std::int64_t candidates = 0;
  for (auto _ : state) {
    for (std::int32_t n = even_sample.first; n <= even_sample.last; n += even_sample.step) {
      benchmark::DoNotOptimize(scan(n, values));
      benchmark::ClobberMemory();
      ++candidates;
    }
  }
  state.SetItemsProcessed(candidates);
}

// Prints the ratios once every scan has run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
        times_[run.run_name.function_name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double plain = times_["plain"];
    for (const auto& [name, time] : times_) {
      if (name != "plain" && time > 0) {
        std::printf("%-10s %6.1f times as fast as plain n %% k\n", name.c_str(), plain / time);
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("plain", scan_sample, write_divisors_plain)
      ->Unit(benchmark::kMillisecond);
  // write_divisors as the programs call it, named after the scan it takes.
  const std::string chosen = std::string("write_divisors:") + write_divisors_scan_name();
  benchmark::RegisterBenchmark(chosen.c_str(), scan_sample, write_divisors)
      ->Unit(benchmark::kMillisecond);
  for (const NamedDivisorScan& scan : divisor_scans()) {
    if (scan.runs_here()) {
      benchmark::RegisterBenchmark(scan.name, scan_sample, scan.write)
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
