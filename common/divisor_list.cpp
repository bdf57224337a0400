/*
 * Keeps a table of the scans built in and sends each write_divisors call to one of them. Table
 * order is preference: a run-time choice takes the first entry whose runs_here() is true, a
 * build-time choice takes entry 0 unchecked. The name function repeats the same choice, so it
 * reports the scan in use.
 */
#include "divisor_list.h"

#include "divisor_kernels.h"

#include <iterator>

namespace {

[[maybe_unused]] bool on_every_cpu() {
  return true;
}

#if defined(DIVISOR_KERNEL_SSE41) || defined(DIVISOR_KERNEL_AVX2)
[[maybe_unused]] bool cpu_has_sse41() {
  return __builtin_cpu_supports("sse4.1");
}
[[maybe_unused]] bool cpu_has_avx2() {
  return __builtin_cpu_supports("avx2");
}
#endif

// At least one of these macros must be defined, as an empty list cannot size the array.
constexpr NamedDivisorKernel built_kernels[] = {
#if defined(DIVISOR_KERNEL_AVX2)
    {"avx2", write_divisors_avx2, cpu_has_avx2},
#endif
#if defined(DIVISOR_KERNEL_SSE41)
    {"sse4.1", write_divisors_sse41, cpu_has_sse41},
#endif
#if defined(DIVISOR_KERNEL_NEON)
    {"neon", write_divisors_neon, on_every_cpu},
#endif
#if defined(DIVISOR_KERNEL_SIMD128)
    {"simd128", write_divisors_simd128, on_every_cpu},
#endif
#if defined(DIVISOR_KERNEL_PORTABLE)
    {"portable", write_divisors_portable, on_every_cpu},
#endif
};

#if defined(DIVISOR_KERNEL_CHOSEN_AT_RUN_TIME)
// The first kernel this CPU runs; the portable one, last, always does.
const NamedDivisorKernel& kernel_for_this_cpu() {
  for (const NamedDivisorKernel& kernel : built_kernels) {
    if (kernel.runs_here()) {
      return kernel;
    }
  }
  return built_kernels[std::size(built_kernels) - 1];
}
#endif

}  // namespace

std::span<const NamedDivisorKernel> divisor_kernels() {
  // The span views a static array, so it stays valid; it includes scans this CPU may lack, so test
  // runs_here() before calling write.
  return built_kernels;
}

std::int32_t write_divisors(std::int32_t n, std::int32_t* values) {
#if defined(DIVISOR_KERNEL_CHOSEN_AT_RUN_TIME)
  // Initialized once, on the first call, even with several threads; later calls skip the CPU
  // tests.
  static const DivisorKernel kernel = kernel_for_this_cpu().write;
  return kernel(n, values);
#else
  // Chosen when the library was built: a direct call, with no check.
  return built_kernels[0].write(n, values);
#endif
}

const char* write_divisors_kernel_name() {
#if defined(DIVISOR_KERNEL_CHOSEN_AT_RUN_TIME)
  return kernel_for_this_cpu().name;
#else
  return built_kernels[0].name;
#endif
}
