#include "divisor_list.h"

#include "divisor_kernels.h"

bool avx2_supported() {
#if defined(DIVISOR_KERNEL_AVX2)
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

namespace {

// The fastest kernel this CPU runs.
DivisorKernel best_divisor_kernel() {
#if defined(DIVISOR_KERNEL_AVX2)
  if (avx2_supported()) {
    return write_divisors_avx2;
  }
#endif
  return write_divisors_portable;
}

}  // namespace

std::int32_t write_divisors(std::int32_t n, std::int32_t* values) {
  static const DivisorKernel kernel = best_divisor_kernel();
  return kernel(n, values);
}
