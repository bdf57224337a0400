// The plain form of the divisor list, one n % k for every k up to the root:
// the reference that the scans are tested and timed against, kept as plain as
// the list's definition so that nothing in it needs checking but by eye.
#ifndef COMMON_DIVISORS_PLAIN_DIVISORS_H
#define COMMON_DIVISORS_PLAIN_DIVISORS_H

#include <cstdint>

inline std::int32_t write_divisors_plain(std::int32_t n, std::int32_t* values) {
  values[0] = 1;
  std::int32_t pos = 1;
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

#endif
