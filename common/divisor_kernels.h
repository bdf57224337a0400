// The ways write_divisors can scan its trial divisors, for the dispatch and
// the tests. Each gives exactly the same list.
#ifndef COMMON_DIVISOR_KERNELS_H
#define COMMON_DIVISOR_KERNELS_H

#include <cstdint>

using DivisorKernel = std::int32_t (*)(std::int32_t n, std::int32_t* values);

// One k at a time; builds and runs on any CPU.
std::int32_t write_divisors_portable(std::int32_t n, std::int32_t* values);

#if defined(DIVISOR_KERNEL_AVX2)
// Eight k at a time with AVX2; call only where avx2_supported().
std::int32_t write_divisors_avx2(std::int32_t n, std::int32_t* values);
#endif

// Whether this CPU runs the AVX2 kernel (false where it is not built).
bool avx2_supported();

#endif
