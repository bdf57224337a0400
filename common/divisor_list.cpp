#include "divisor_list.h"

std::int32_t write_divisors(std::int32_t n, std::int32_t* values) {
  values[0] = 1;
  std::int32_t pos = 1;
  // The square in 64 bits: 46341 * 46341 passes 2^31 - 1.
  for (std::int32_t k = 2; std::int64_t{k} * k <= n; ++k) {
    if (n % k == 0) {
      values[pos++] = k;
      if (n / k != k) {
        values[pos++] = n / k;
      }
    }
  }
  values[pos] = n;
  return pos + 1;
}
