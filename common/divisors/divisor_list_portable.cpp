// Portable scan: the scan of divisor_scan.h with one k to a "register", for
// any CPU. A block of 64 odd k costs a multiply and an unsigned minimum per
// k, one test and one branch, which beside those multiplies costs little; a
// block with a divisor is tried again at once. With one lane a count of the
// k below each k costs more than a merge, so the list is always merged.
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
  // The two 16-bit lanes of a "register": the first in the low half.
  static Reg load16(const std::uint16_t* p) {
    return p[0] | std::uint32_t{p[1]} << 16;
  }
  static void store16(std::uint16_t* p, Reg x) {
    p[0] = static_cast<std::uint16_t>(x);
    p[1] = static_cast<std::uint16_t>(x >> 16);
  }
  static Reg splat16(std::uint16_t x) {
    return x | std::uint32_t{x} << 16;
  }
  static Reg keys16(Reg low, Reg high) {
    return ((low & 0xFFFF) ^ 0x8000) | ((high & 0xFFFF) ^ 0x8000) << 16;
  }
  // Each half: plus 1, modulo 2^16, where its key in k, read signed, is
  // below its key in these.
  static Reg count_below16(Reg counted, Reg these, Reg k) {
    Reg counts = 0;
    for (int half = 0; half < 32; half += 16) {
      const auto key = [half](Reg r) { return static_cast<std::int16_t>(r >> half); };
      const std::uint32_t count = ((counted >> half) + (key(k) < key(these) ? 1 : 0)) & 0xFFFF;
      counts |= count << half;
    }
    return counts;
  }
  static bool any_zero(Reg x) {
    return x == 0;
  }
  static std::uint32_t zero_lanes(Reg x) {
    return x == 0 ? 1 : 0;
  }
  // The entries of 4 blocks not 0. The scan itself collects each block as
  // it goes and reads none.
  static std::uint64_t nonzero_entries(const std::uint8_t* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 4; ++i) {
      bits |= std::uint64_t{p[i] != 0 ? 1U : 0U} << i;
    }
    return bits;
  }
};

}  // namespace

std::int32_t write_divisors_portable(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<OneLane>(n, values);
}
