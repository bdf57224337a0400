// The binary method on the numbers' magnitudes, as unsigned 32-bit values so
// that the magnitude of -2147483648 is held and no step overflows; the sign
// rules are the header's.
#include "binary_gcd.h"

namespace {

std::uint32_t magnitude(std::int32_t v) {
  const auto bits = static_cast<std::uint32_t>(v);
  return v < 0 ? 0U - bits : bits;
}

}  // namespace

std::int32_t binary_gcd(std::int32_t x, std::int32_t y) {
  if (x == y) {
    return x;
  }
  // Work on the magnitudes without sign: -2147483648 has one of 2^31, and a
  // zero would never meet an odd partner by halving.
  std::uint32_t a = magnitude(x);
  std::uint32_t b = magnitude(y);
  if (a == 0 || b == 0) {
    return static_cast<std::int32_t>(a | b);
  }
  std::uint32_t m = 1;  // the power of two that both share
  while (a != b) {
    const bool a_even = a % 2 == 0;
    const bool b_even = b % 2 == 0;
    if (a_even && b_even) {
      m *= 2;
      a /= 2;
      b /= 2;
    } else if (a_even) {
      a /= 2;
    } else if (b_even) {
      b /= 2;
    } else if (a > b) {
      a = (a - b) / 2;
    } else {
      b = (b - a) / 2;
    }
  }
  return static_cast<std::int32_t>(m * a);
}
