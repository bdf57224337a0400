// Prints what cpuid shows on the CPU it runs on, read without the scans' own
// checks (cpu_reading.h): for each divisor scan whether the CPU runs it, and
// for each feature that a scan's check reads whether the CPU has it. The
// CPU-model tests run it under each emulated CPU to know what the scans'
// checks must answer there.
#include <cstdio>

#include "cpu_reading.h"
#include "divisor_scan_table.h"

namespace {

const char* said(FeatureReading reading) {
  switch (reading) {
    case FeatureReading::present:
      return "present";
    case FeatureReading::absent:
      return "absent";
    case FeatureReading::unread:
      break;
  }
  return "unread";
}

}  // namespace

int main() {
  for (const NamedDivisorScan& scan : divisor_scans()) {
    std::printf("scan %s: %s\n", scan.name, read_cpu_for(scan.name).runs ? "yes" : "no");
    for (const char* feature : scan.features.names) {
      if (feature != nullptr) {
        std::printf("feature %s: %s\n", feature, said(read_cpu_feature(feature)));
      }
    }
  }
  return 0;
}
