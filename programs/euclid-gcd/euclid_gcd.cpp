// Euclid's remainders on signed 32-bit values, as the header states them;
// the one remainder that C++ leaves undefined, -2147483648 % -1, is never
// computed.
#include "euclid_gcd.h"

std::int32_t euclid_gcd(std::int32_t a, std::int32_t b) {
  while (b != 0) {
    // Any number mod -1 is 0; -2147483648 % -1 itself would trap.
    const std::int32_t r = b == -1 ? 0 : a % b;
    a = b;
    b = r;
  }
  return a;
}
