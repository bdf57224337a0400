// write_divisors: the first scan of this build's table that this CPU runs,
// checked once, or the build's one scan called directly; and the table of
// scans for the tests and the benchmark, each row's check read from the
// features its row names (common/divisors/CMakeLists.txt).
#include "divisor_list.h"

#include "divisor_scan_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

#include <cstdint>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Whether the OS saves the registers that AVX-512 uses: XCR0, read by xgetbv
// once cpuid shows OSXSAVE (leaf 1, ECX bit 27), has bits 1 (XMM), 2 (YMM),
// 5 (the opmask registers), 6 (the upper halves of ZMM0 to ZMM15) and 7
// (ZMM16 to ZMM31) set. Read here by the instructions themselves, so that the
// check is the same with g++, clang++ and mingw-w64, whatever each one's
// __builtin_cpu_supports makes of the OS's part.
bool os_saves_zmm_state() {
  constexpr unsigned leaf1_ecx_osxsave = 1U << 27;
  constexpr std::uint32_t xcr0_sse_avx_opmask_zmm = 0xE6;
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & leaf1_ecx_osxsave) == 0) {
    return false;
  }
  std::uint32_t xcr0_low = 0;
  std::uint32_t xcr0_high = 0;
  __asm__ volatile("xgetbv" : "=a"(xcr0_low), "=d"(xcr0_high) : "c"(0));
  return (xcr0_low & xcr0_sse_avx_opmask_zmm) == xcr0_sse_avx_opmask_zmm;
}

// Whether this CPU has the feature, as the compiler's run-time library reads
// cpuid (for AVX2, also whether the OS saves the YMM registers; for AVX-512,
// os_saves_zmm_state). A name with no line here reads as absent, so that a
// scan that names it is never chosen.
bool cpu_has(const char* feature) {
  if (std::strcmp(feature, "sse4.1") == 0) {
    return __builtin_cpu_supports("sse4.1");
  }
  if (std::strcmp(feature, "avx2") == 0) {
    return __builtin_cpu_supports("avx2");
  }
  if (std::strcmp(feature, "avx512f") == 0) {
    return __builtin_cpu_supports("avx512f") && os_saves_zmm_state();
  }
  if (std::strcmp(feature, "avx512bw") == 0) {
    return __builtin_cpu_supports("avx512bw") && os_saves_zmm_state();
  }
  return false;
}
#else
// Only x86 scans are checked at run time.
bool cpu_has(const char* /*feature*/) {
  return false;
}
#endif

bool cpu_has_every(const CheckedFeatures& features) {
  return std::ranges::all_of(
      features.names, [](const char* feature) { return feature == nullptr || cpu_has(feature); });
}

template <std::size_t row>
bool row_runs_here() {
  return cpu_has_every(divisor_scan_rows[row].features);
}

template <std::size_t... row>
constexpr std::array<NamedDivisorScan, sizeof...(row)> name_rows(
    std::index_sequence<row...> /*rows*/) {
  return {NamedDivisorScan{divisor_scan_rows[row].name, divisor_scan_rows[row].write,
                           row_runs_here<row>, divisor_scan_rows[row].features}...};
}

constexpr auto built_scans = name_rows(std::make_index_sequence<std::size(divisor_scan_rows)>());

// The first scan this CPU runs; the portable one, last, always does.
const NamedDivisorScan& scan_for_this_cpu() {
  for (const NamedDivisorScan& scan : built_scans) {
    if (scan.runs_here()) {
      return scan;
    }
  }
  return built_scans.back();
}

}  // namespace

std::span<const NamedDivisorScan> divisor_scans() {
  return built_scans;
}

std::int32_t write_divisors(std::int32_t n, std::int32_t* values) {
  if constexpr (divisor_scan_chosen_at_run_time) {
    static const DivisorScan scan = scan_for_this_cpu().write;
    return scan(n, values);
  } else {
    // Chosen when the library was built: a direct call, with no check.
    return built_scans[0].write(n, values);
  }
}

const char* write_divisors_scan_name() {
  if constexpr (divisor_scan_chosen_at_run_time) {
    return scan_for_this_cpu().name;
  } else {
    return built_scans[0].name;
  }
}
