// Portable scan: the odd-k scan of divisor_scan.h with one k to a
// "register", so a block of 128 k costs a multiply and an unsigned minimum
// per odd k, 64, one test and one branch, which beside those multiplies costs
// little; a block with a divisor is tried again at once. A scan of every k
// tried up to 128 a block (about 108 on average over the perfect-search
// range); the odd k alone are 64, and the even k's verdicts cost nothing.
//
// Measured on an AMD EPYC (Zen 3, family 25) shared with other builds (every
// core busy), whole processes beside the plain n % k form (doc/speed.md), in
// a build of this scan alone: 7.6 times as fast as n % k, best of five
// pairs, against 3.9 for the scan of every k in the same rounds (4.4 on an
// idle machine before). On divisors_bench's sample, counted by valgrind:
// 11793 instructions an n against 20408 for the scan of every k before (1.73
// times fewer), the floor (nothing listed) 11293, 4% below. The least time
// of repeated runs: 1274 ns an n against 2167 ns before (1.70 times as
// fast). Under qemu-aarch64 on the same CPU, an emulated aarch64 build of it
// ran a fixed sample in 0.48 s against 1.26 s before. With each k two
// entries of the list (the root of a square gives one back at the end) and
// each queue entry a k with its cofactor: 11720 instructions an n on
// bench/check-speed's even sample against 11801 (0.7% fewer), 11480 against
// 11507 on its odd one.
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
