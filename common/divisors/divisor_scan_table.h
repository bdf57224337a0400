// The ways write_divisors can scan its trial divisors, for the dispatch, the
// tests and the benchmark. Each gives exactly the same list. Which of them a
// build holds is set when it is configured (DIVISOR_SCAN).
#ifndef COMMON_DIVISORS_DIVISOR_SCAN_TABLE_H
#define COMMON_DIVISORS_DIVISOR_SCAN_TABLE_H

#include <cstdint>
#include <span>

using DivisorScan = std::int32_t (*)(std::int32_t n, std::int32_t* values);

#if defined(DIVISOR_SCAN_PORTABLE)
// One k at a time; builds and runs on any CPU.
std::int32_t write_divisors_portable(std::int32_t n, std::int32_t* values);
#endif

#if defined(DIVISOR_SCAN_SSE41)
// Four k at a time with SSE4.1 (x86-64 and 32-bit x86).
std::int32_t write_divisors_sse41(std::int32_t n, std::int32_t* values);
#endif

#if defined(DIVISOR_SCAN_AVX512)
// Sixteen k at a time with AVX-512F and AVX-512BW (x86-64 and 32-bit x86).
std::int32_t write_divisors_avx512(std::int32_t n, std::int32_t* values);
#endif

#if defined(DIVISOR_SCAN_AVX2)
// Eight k at a time with AVX2 (x86-64 and 32-bit x86).
std::int32_t write_divisors_avx2(std::int32_t n, std::int32_t* values);
#endif

#if defined(DIVISOR_SCAN_NEON)
// Four k at a time with NEON (aarch64, where every CPU has it).
std::int32_t write_divisors_neon(std::int32_t n, std::int32_t* values);
#endif

#if defined(DIVISOR_SCAN_SIMD128)
// Four k at a time with WebAssembly's SIMD128 (the web build).
std::int32_t write_divisors_simd128(std::int32_t n, std::int32_t* values);
#endif

// The most CPU features that one scan's check reads.
inline constexpr int max_checked_features = 4;

// The CPU features that a scan's check reads, each by the name that GCC's and
// clang's __builtin_cpu_supports take (which is also qemu's -cpu spelling for
// most of them), the unused entries null. The check reads exactly these, and
// the CPU-model tests run emulated CPUs with each one taken away and added.
struct CheckedFeatures {
  const char* names[max_checked_features];
};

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
