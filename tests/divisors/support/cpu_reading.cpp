// cpu_reading.h's reading of the CPU: cpuid and xgetbv on x86 (the OS must
// save the wider registers, not only the CPU have them), the kernel's
// hardware capabilities on aarch64; other targets run the portable scan alone.
#include "cpu_reading.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>

#include <cstdint>
#elif defined(__aarch64__)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

namespace {

#if defined(__x86_64__) || defined(__i386__)
constexpr unsigned leaf1_ecx_sse41 = 1U << 19;
constexpr unsigned leaf1_ecx_osxsave = 1U << 27;
constexpr unsigned leaf7_ebx_avx2 = 1U << 5;
constexpr unsigned leaf7_ebx_avx512f = 1U << 16;
constexpr unsigned leaf7_ebx_avx512bw = 1U << 30;
// XCR0: the OS saves and restores the XMM (bit 1) and YMM (bit 2) registers.
constexpr std::uint64_t xcr0_xmm_ymm = 0x6;
// And the opmask registers (bit 5), the upper halves of ZMM0 to ZMM15 (bit 6)
// and ZMM16 to ZMM31 (bit 7).
constexpr std::uint64_t xcr0_opmask_zmm = 0xE0;

// Executed only where cpuid shows OSXSAVE, as it faults elsewhere.
std::uint64_t read_xcr0() {
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (std::uint64_t{high} << 32) | low;
}

CpuReading read_sse41() {
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & leaf1_ecx_sse41) == 0) {
    return {false, "this CPU has no SSE4.1 (cpuid leaf 1 ECX bit 19)"};
  }
  return {true, nullptr};
}

CpuReading read_avx2() {
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0 || (ebx & leaf7_ebx_avx2) == 0) {
    return {false, "this CPU has no AVX2 (cpuid leaf 7 EBX bit 5)"};
  }
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & leaf1_ecx_osxsave) == 0) {
    return {false, "the OS does not enable xgetbv (cpuid leaf 1 ECX bit 27, OSXSAVE)"};
  }
  if ((read_xcr0() & xcr0_xmm_ymm) != xcr0_xmm_ymm) {
    return {false, "the OS does not save the YMM registers (xgetbv XCR0 bits 1 and 2)"};
  }
  return {true, nullptr};
}

CpuReading read_avx512() {
  unsigned eax = 0;
  unsigned ebx = 0;
  unsigned ecx = 0;
  unsigned edx = 0;
  if (__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) == 0 || (ebx & leaf7_ebx_avx512f) == 0) {
    return {false, "this CPU has no AVX-512F (cpuid leaf 7 EBX bit 16)"};
  }
  if ((ebx & leaf7_ebx_avx512bw) == 0) {
    return {false, "this CPU has no AVX-512BW (cpuid leaf 7 EBX bit 30)"};
  }
  if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0 || (ecx & leaf1_ecx_osxsave) == 0) {
    return {false, "the OS does not enable xgetbv (cpuid leaf 1 ECX bit 27, OSXSAVE)"};
  }
  const std::uint64_t xcr0 = read_xcr0();
  if ((xcr0 & xcr0_xmm_ymm) != xcr0_xmm_ymm) {
    return {false, "the OS does not save the YMM registers (xgetbv XCR0 bits 1 and 2)"};
  }
  if ((xcr0 & xcr0_opmask_zmm) != xcr0_opmask_zmm) {
    return {false,
            "the OS does not save the opmask and ZMM registers (xgetbv XCR0 bits 5, 6 and 7)"};
  }
  return {true, nullptr};
}

enum class CpuidRegister { ebx, ecx };

// Where cpuid shows a feature, by the name that the checks give it.
struct FeatureBit {
  std::string_view name;
  unsigned leaf;
  CpuidRegister reg;
  unsigned bit;
};

constexpr FeatureBit feature_bits[] = {
    {"ssse3", 1, CpuidRegister::ecx, 9},     {"fma", 1, CpuidRegister::ecx, 12},
    {"sse4.1", 1, CpuidRegister::ecx, 19},   {"sse4.2", 1, CpuidRegister::ecx, 20},
    {"popcnt", 1, CpuidRegister::ecx, 23},   {"avx", 1, CpuidRegister::ecx, 28},
    {"bmi", 7, CpuidRegister::ebx, 3},       {"avx2", 7, CpuidRegister::ebx, 5},
    {"bmi2", 7, CpuidRegister::ebx, 8},      {"avx512f", 7, CpuidRegister::ebx, 16},
    {"avx512dq", 7, CpuidRegister::ebx, 17}, {"avx512cd", 7, CpuidRegister::ebx, 28},
    {"avx512bw", 7, CpuidRegister::ebx, 30}, {"avx512vl", 7, CpuidRegister::ebx, 31},
};
#endif

}  // namespace

FeatureReading read_cpu_feature(std::string_view feature) {
#if defined(__x86_64__) || defined(__i386__)
  for (const FeatureBit& where : feature_bits) {
    if (where.name != feature) {
      continue;
    }
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (__get_cpuid_count(where.leaf, 0, &eax, &ebx, &ecx, &edx) == 0) {
      return FeatureReading::absent;  // the CPU has no such leaf
    }
    const unsigned word = where.reg == CpuidRegister::ebx ? ebx : ecx;
    return (word >> where.bit & 1U) != 0 ? FeatureReading::present : FeatureReading::absent;
  }
#else
  static_cast<void>(feature);
#endif
  return FeatureReading::unread;
}

CpuReading read_cpu_for(std::string_view scan) {
  if (scan == "portable") {
    return {true, nullptr};
  }
#if defined(__x86_64__) || defined(__i386__)
  if (scan == "sse4.1") {
    return read_sse41();
  }
  if (scan == "avx2") {
    return read_avx2();
  }
  if (scan == "avx512") {
    return read_avx512();
  }
#elif defined(__aarch64__)
  if (scan == "neon") {
    if ((getauxval(AT_HWCAP) & HWCAP_ASIMD) == 0) {
      return {false, "this CPU has no NEON (HWCAP_ASIMD)"};
    }
    return {true, nullptr};
  }
#endif
  return {false, "no reading of this CPU for this scan"};
}
