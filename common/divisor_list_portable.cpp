// Portable scan: the regrouped scan of divisor_scan.h with one k to a
// "register", so a block of 64 k costs a multiply and an unsigned minimum per
// k of the classes that can divide n, one test and one branch, which beside
// those multiplies costs little; a block with a divisor is tried again class
// by class. Measured on an AMD EPYC (Zen 3), in a build of this scan alone:
// the whole perfect-search run takes 51.1 s against 225.0 s with n % k, 4.4
// times as fast (4.3 in the same session before the vector scans lost their
// branch per block, whose structure this scan keeps); one k at a time with a
// mask test and a branch each, as before the regrouping, it took 69.5 s, 3.3
// times as fast.
#include "divisor_kernels.h"
#include "divisor_scan.h"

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
