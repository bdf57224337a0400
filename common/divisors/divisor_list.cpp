#include "divisor_list.h"

#include "divisor_scan_table.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#if defined(DIVISOR_SCAN_AVX512)
#include <cpuid.h>

#include <cstdint>
#endif

namespace {

[[maybe_unused]] bool on_every_cpu() {
  return true;
}

#if defined(DIVISOR_SCAN_SSE41) || defined(DIVISOR_SCAN_AVX2) || defined(DIVISOR_SCAN_AVX512)
// Each x86 scan's check reads the features its table entry names, through
// these lists alone.
constexpr CheckedFeatures sse41_features = {{"sse4.1"}};
constexpr CheckedFeatures avx2_features = {{"avx2"}};
constexpr CheckedFeatures avx512_features = {{"avx512f", "avx512bw"}};

// Whether this CPU has the feature, as the compiler's run-time library reads
// cpuid (for AVX2, also whether the OS saves the YMM registers). A name with
// no line here reads as absent, so that a scan that names it is never chosen.
bool cpu_has(const char* feature) {
  if (std::strcmp(feature, "sse4.1") == 0) {
    return __builtin_cpu_supports("sse4.1");
  }
  if (std::strcmp(feature, "avx2") == 0) {
    return __builtin_cpu_supports("avx2");
  }
  if (std::strcmp(feature, "avx512f") == 0) {
    return __builtin_cpu_supports("avx512f");
  }
  if (std::strcmp(feature, "avx512bw") == 0) {
    return __builtin_cpu_supports("avx512bw");
  }
  return false;
}

bool cpu_has_every(const CheckedFeatures& features) {
  return std::ranges::all_of(
      features.names, [](const char* feature) { return feature == nullptr || cpu_has(feature); });
}

[[maybe_unused]] bool cpu_has_sse41() {
  return cpu_has_every(sse41_features);
}
[[maybe_unused]] bool cpu_has_avx2() {
  return cpu_has_every(avx2_features);
}

#if defined(DIVISOR_SCAN_AVX512)
// Whether the OS saves the registers that AVX-512 uses: XCR0, read by xgetbv
// once cpuid shows OSXSAVE (leaf 1, ECX bit 27), has bits 1 (XMM), 2 (YMM),
// 5 (the opmask registers), 6 (the upper halves of ZMM0 to ZMM15) and 7
// (ZMM16 to ZMM31) set. Read here by the instructions themselves, so that the
// check is the same with g++, clang++ and mingw-w64, whatever each one's
// __builtin_cpu_supports makes of the OS's part.
[[maybe_unused]] bool os_saves_zmm_state() {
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

// AVX-512F and AVX-512BW, with an OS that saves their registers.
[[maybe_unused]] bool cpu_has_avx512() {
  return cpu_has_every(avx512_features) && os_saves_zmm_state();
}
#endif
#endif

constexpr NamedDivisorScan built_scans[] = {
#if defined(DIVISOR_SCAN_AVX512)
    {"avx512", write_divisors_avx512, cpu_has_avx512, avx512_features},
#endif
#if defined(DIVISOR_SCAN_AVX2)
    {"avx2", write_divisors_avx2, cpu_has_avx2, avx2_features},
#endif
#if defined(DIVISOR_SCAN_SSE41)
    {"sse4.1", write_divisors_sse41, cpu_has_sse41, sse41_features},
#endif
#if defined(DIVISOR_SCAN_NEON)
    {"neon", write_divisors_neon, on_every_cpu, {}},
#endif
#if defined(DIVISOR_SCAN_SIMD128)
    {"simd128", write_divisors_simd128, on_every_cpu, {}},
#endif
#if defined(DIVISOR_SCAN_PORTABLE)
    {"portable", write_divisors_portable, on_every_cpu, {}},
#endif
};

#if defined(DIVISOR_SCAN_CHOSEN_AT_RUN_TIME)
// The first scan this CPU runs; the portable one, last, always does.
const NamedDivisorScan& scan_for_this_cpu() {
  for (const NamedDivisorScan& scan : built_scans) {
    if (scan.runs_here()) {
      return scan;
    }
  }
  return built_scans[std::size(built_scans) - 1];
}
#endif

}  // namespace

std::span<const NamedDivisorScan> divisor_scans() {
  return built_scans;
}

std::int32_t write_divisors(std::int32_t n, std::int32_t* values) {
#if defined(DIVISOR_SCAN_CHOSEN_AT_RUN_TIME)
  static const DivisorScan scan = scan_for_this_cpu().write;
  return scan(n, values);
#else
  // Chosen when the library was built: a direct call, with no check.
  return built_scans[0].write(n, values);
#endif
}

const char* write_divisors_scan_name() {
#if defined(DIVISOR_SCAN_CHOSEN_AT_RUN_TIME)
  return scan_for_this_cpu().name;
#else
  return built_scans[0].name;
#endif
}
