// The table of divisor scans against the scans this build holds: each entry
// calls its own scan's function, in the fixed order fastest first. Each
// scan's CPU check against a reading of the CPU made another way, and the scan
// write_divisors uses against the first that this CPU runs. A
// check that wrongly says no would leave a faster scan unused; one that wrongly
// says yes would end a run on an older CPU with an illegal instruction.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>

#include "cpu_reading.h"
#include "divisor_scan_table.h"

namespace {

// Every scan this build holds, named and in the order the choice must try
// them, fastest first, written here rather than taken from the table: on x86
// avx512, avx2, sse4.1, portable.
struct BuiltScan {
  const char* name;
  DivisorScan write;  // the function that the scan's own file defines
};

constexpr BuiltScan built_scans[] = {
#if defined(DIVISOR_SCAN_AVX512)
    {"avx512", write_divisors_avx512},
#endif
#if defined(DIVISOR_SCAN_AVX2)
    {"avx2", write_divisors_avx2},
#endif
#if defined(DIVISOR_SCAN_SSE41)
    {"sse4.1", write_divisors_sse41},
#endif
#if defined(DIVISOR_SCAN_NEON)
    {"neon", write_divisors_neon},
#endif
#if defined(DIVISOR_SCAN_PORTABLE)
    {"portable", write_divisors_portable},
#endif
};

// The name of the scan whose function is `write`, to say what an entry calls.
std::string scan_called(DivisorScan write) {
  for (const BuiltScan& scan : built_scans) {
    if (scan.write == write) {
      return scan.name;
    }
  }
  return "no scan's function";
}

TEST(DivisorScanTable, HoldsEveryBuiltScanOnceFastestFirst) {
  std::string expected;
  for (const BuiltScan& scan : built_scans) {
    expected += std::string(" ") + scan.name;
  }
  std::string table;
  for (const NamedDivisorScan& entry : divisor_scans()) {
    table += std::string(" ") + entry.name;
  }
  EXPECT_EQ(table, expected);
}

// An entry that calls another scan's function would have every test named
// after it try that other scan instead.
TEST(DivisorScanTable, EachEntryCallsTheScanItNames) {
  for (const NamedDivisorScan& entry : divisor_scans()) {
    bool named = false;
    for (const BuiltScan& scan : built_scans) {
      if (std::string_view(entry.name) == scan.name) {
        named = true;
        EXPECT_TRUE(entry.write == scan.write)
            << "the entry " << entry.name << " calls " << scan_called(entry.write);
      }
    }
    EXPECT_TRUE(named) << "the entry " << entry.name << " names no scan of this build";
  }
}

TEST(DivisorScanChecks, AgreeWithTheCpuAsReadByCpuid) {
  for (const NamedDivisorScan& entry : divisor_scans()) {
    const CpuReading cpu = read_cpu_for(entry.name);
    EXPECT_EQ(entry.runs_here(), cpu.runs)
        << entry.name << ": its check says " << (entry.runs_here() ? "yes" : "no")
        << ", the CPU reads " << (cpu.runs ? "yes" : cpu.why);
  }
}

TEST(DivisorScanChecks, PortableScanIsBuiltLastAndRunsEverywhere) {
  const auto entries = divisor_scans();
  ASSERT_FALSE(entries.empty());
  if (entries.size() > 1) {
    EXPECT_STREQ(entries.back().name, "portable");
    EXPECT_TRUE(entries.back().runs_here());
  }
}

// With one scan built it is used without a check, as its packager chose;
// with several, the first (fastest) one this CPU runs, in the order above,
// whatever the table's.
TEST(DivisorScanChoice, WriteDivisorsUsesTheFirstScanThisCpuRuns) {
  ASSERT_GT(std::size(built_scans), 0U);
  std::string expected = built_scans[0].name;
  if (std::size(built_scans) > 1) {
    expected = "none";
    for (const BuiltScan& scan : built_scans) {
      if (read_cpu_for(scan.name).runs) {
        expected = scan.name;
        break;
      }
    }
  }
  std::string built;
  for (const BuiltScan& scan : built_scans) {
    const CpuReading cpu = read_cpu_for(scan.name);
    built += std::string(" ") + scan.name +
             (cpu.runs ? std::string(" (runs here)") : std::string(" (not here: ") + cpu.why + ")");
  }
  EXPECT_EQ(write_divisors_scan_name(), expected) << "built, fastest first:" << built;
}

}  // namespace
