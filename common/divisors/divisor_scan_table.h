// The divisor scans of this build, for write_divisors' choice, the tests and
// the benchmark: each gives exactly the same list. The table itself is written
// from common/divisors/CMakeLists.txt's list of scans, which sets which of
// them a build holds (DIVISOR_SCAN) and what each one's check reads.
#ifndef COMMON_DIVISORS_DIVISOR_SCAN_TABLE_H
#define COMMON_DIVISORS_DIVISOR_SCAN_TABLE_H

#include <cstdint>
#include <span>

using DivisorScan = std::int32_t (*)(std::int32_t n, std::int32_t* values);

// The most CPU features that one scan's check reads.
inline constexpr int max_checked_features = 4;

// The CPU features that a scan's check reads, each by the name that GCC's and
// clang's __builtin_cpu_supports take (which is also qemu's -cpu spelling for
// most of them), the unused entries null. The check reads exactly these, and
// the CPU-model tests run emulated CPUs with each one taken away and added.
struct CheckedFeatures {
  const char* names[max_checked_features];
};

// A row of the table as written from the list of scans.
struct DivisorScanRow {
  const char* name;
  DivisorScan write;
  CheckedFeatures features;  // none for a scan used without a check
};

// Each scan's entry point, and divisor_scan_rows.
#include "divisor_scans_built.h"

struct NamedDivisorScan {
  const char* name;
  DivisorScan write;
  bool (*runs_here)();  // whether this CPU has the instructions it needs
  // What runs_here reads; none for a scan that runs on every CPU. Beyond
  // these, a check may ask whether the OS saves the scan's registers.
  CheckedFeatures features;
};

// The scans this build holds, fastest first. write_divisors uses the first
// one, after a check of this CPU where the build holds several for x86.
std::span<const NamedDivisorScan> divisor_scans();

// The name of the scan that write_divisors uses on this CPU.
const char* write_divisors_scan_name();

#endif
