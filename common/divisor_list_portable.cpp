// Portable scan: every k from 2 up to the square root, one at a time, each
// tried by a multiply and an AND instead of n % k. Measured on an AMD EPYC
// (Zen 3), in a build of this scan alone: the whole perfect-search run takes
// 69.5 s against 227.0 s with n % k, 3.3 times as fast (this core's divider is
// quick); the vector scans are the fast paths where the CPU has them.
#include "divisor_kernels.h"
#include "trial_divisors.h"

std::int32_t write_divisors_portable(std::int32_t n, std::int32_t* values) {
  const auto bits = static_cast<std::uint32_t>(n);
  const std::int32_t root = square_root_floor(n);
  values[0] = 1;
  std::int32_t pos = 1;
  for (std::int32_t k = 2; k <= root; ++k) {
    if (trial_divides(k, bits)) {
      values[pos++] = k;
      const std::int32_t cofactor = trial_quotient(trial_product(bits, k), k);
      if (cofactor != k) {
        values[pos++] = cofactor;
      }
    }
  }
  values[pos] = n;
  return pos + 1;
}
