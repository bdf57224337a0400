// Portable scan: the scan of divisor_scan.h with one k to a "register", so a
// block of 64 odd k (128 consecutive k, or 192, 160 or 240 of those prime to 3,
// 5 or both) costs a multiply and an unsigned minimum per k, one test and one
// branch, which beside those multiplies costs little; a block with a divisor is
// tried again at once. Only the odd k prime to whichever of 3 and 5 does not
// divide n are tried, 42 multiplies a 128 k on average against about 108 for
// every k that can divide an even n, and 64 for every odd k.
//
// Measured on an AMD EPYC (Zen 3, family 25), whole processes beside the plain
// n % k form (doc/speed.md), in a build of this scan alone: 9.5 times as fast
// as n % k (9.2 and 9.5 in two pairs), against 7.0 (7.0 and 6.5) for the scan
// of every odd k in the same round. Counted by valgrind over
// bench/check-speed's even sample: 9111 instructions an n against 11720 for the
// scan of every odd k (1.29 times fewer); the floor, the scan with nothing
// listed, 8057.
#include "divisor_scan.h"
#include "divisor_scan_table.h"

namespace {

struct OneLane {
  using Reg = std::uint32_t;
  static constexpr int lanes = 1;
  static Reg load(const std::uint32_t* p) {
    return *p;
  }
  static Reg splat(std::uint32_t x) {
    return x;
  }
  static Reg mul(Reg a, Reg b) {
    return a * b;
  }
  static Reg min(Reg a, Reg b) {
    return a < b ? a : b;
  }
  static Reg bit_and(Reg a, Reg b) {
    return a & b;
  }
  static Reg add(Reg a, Reg b) {
    return a + b;
  }
  static Reg shift_left(Reg x, int bits) {
    return x << bits;
  }
  static Reg shift_right(Reg x, int bits) {
    return x >> bits;
  }
  static Reg load_any(const std::uint32_t* p) {
    return *p;
  }
  static void store_any(std::uint32_t* p, Reg x) {
    *p = x;
  }
  static Reg count_below(Reg counted, Reg these, Reg k) {
    return counted + (k < these ? 1 : 0);
  }
  static bool any_zero(Reg x) {
    return x == 0;
  }
  static std::uint32_t zero_lanes(Reg x) {
    return x == 0 ? 1 : 0;
  }
};

}  // namespace

std::int32_t write_divisors_portable(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<OneLane>(n, values);
}
