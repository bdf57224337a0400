// Divisibility by a trial divisor k without a hardware divide, and the
// tables of inverses that the scans read. Multiplying n by the inverse of k's
// odd part modulo 2^32 maps the multiples of that part one to one onto the
// lowest values (Granlund and Montgomery, "Division by invariant integers
// using multiplication", 1994): one multiply and one mask decide, the product
// is the quotient, and the constants describe k alone, so each k is tried
// afresh. The odd k of a block share one mask, their bound (WheelBlocks).
#ifndef COMMON_DIVISORS_TRIAL_DIVISORS_H
#define COMMON_DIVISORS_TRIAL_DIVISORS_H

#include <cmath>
#include <cstddef>
#include <cstdint>

// Every k whose square is a 32-bit signed value: 46341 squared is past 2^31 - 1.
inline constexpr std::int32_t largest_trial_divisor = 46340;

// k in blocks of 64 consecutive values, block b holding 64b .. 64b + 63; the
// last block holds the largest k, so that every block loads whole.
inline constexpr std::int32_t trial_block_size = 64;
inline constexpr std::int32_t trial_blocks = largest_trial_divisor / trial_block_size + 1;

// The k a block of a scan holds: 64, each odd.
inline constexpr int wheel_lanes = 64;

// The odd k prime to Skipped (1, 3, 5 or 15), 64 to a block, block b holding
// those from span * b to span * b + span - 1: every other integer for
// Skipped = 1 (a span of 128), 2 of every 6 for 3 (192), 4 of every 10 for 5
// (160) and 8 of every 30 for 15 (240). No multiple of 3 divides an n that 3
// does not divide, so such an n tries only the k prime to 3: a third fewer,
// and with 5 too, 8 of 15 as many. That departs on purpose from a trial of
// every k, yet each k up to the root is still decided exactly from n alone,
// the multiples of 3 and 5 by the trial of 3 and 5 themselves.
//
// Let 2^L <= k < 2^(L+1), k odd: k divides n < 2^31 exactly when its product
// is below 2^(31-L), and that product is n / k. The k of a block from block 1
// on share one bound, that of the block's least k, which no multiple of a
// greater k fails either; where a block's k straddle a power of 2, a lane may
// pass without dividing and is checked again on its own. The last block holds
// the largest k, so that every block loads whole.
template <int Skipped>
struct alignas(64) WheelBlocks {
  static constexpr int period = 2 * Skipped;
  // The residues modulo the period that are prime to it: 1, 2, 4 or 8.
  static constexpr int per_period = Skipped == 1 ? 1 : Skipped == 3 ? 2 : Skipped == 5 ? 4 : 8;
  static constexpr std::int32_t span = wheel_lanes / per_period * period;
  static constexpr std::int32_t blocks = largest_trial_divisor / span + 1;
  // The inverse modulo 2^32 of the k at lane i of block b.
  std::uint32_t inverse[static_cast<std::size_t>(blocks)][wheel_lanes];
  // The k at lane i of each block less span * b: the k ascend along the lanes.
  std::uint32_t offset[wheel_lanes];
  // The mask of each k of block 0, whose k do not share a bound:
  // trial_mask(k).
  std::uint32_t head_mask[wheel_lanes];
  // The bound of the k of each block from 1 on, from its least k: every bit
  // from 31 - L up, 2^L <= least k < 2^(L+1). Read per block, so that one
  // loop runs over every block rather than one loop per power-of-two range,
  // whose ends the branch predictor would miss, five or six times an n.
  std::uint32_t bound[static_cast<std::size_t>(blocks)];
};

// The odd k in blocks of 128 consecutive k, block b holding the 64 odd k
// 128b + 1, 128b + 3, .. 128b + 127: the wheel with the most blocks.
using OddBlocks = WheelBlocks<1>;
inline constexpr std::int32_t odd_blocks = OddBlocks::blocks;

// A wheel's tables as the scans read them, whichever wheel it is.
struct WheelView {
  const std::uint32_t (*inverse)[wheel_lanes];
  const std::uint32_t* offset;
  const std::uint32_t* head_mask;
  const std::uint32_t* bound;
  std::int32_t span;
  // 2^32 / span rounded up: root times it, shifted right by 32, is root /
  // span for every root below 2^16, the error below 2^-16 < 1 / span.
  std::uint64_t span_reciprocal;
};

struct alignas(64) TrialDivisors {
  // For the n that 3 and 5 both divide: every odd k. The blocks up to the
  // root of 50000000 take 14 KB of a 32 KB L1 cache.
  OddBlocks odd;
  // For the n that 5 divides and 3 does not.
  WheelBlocks<3> prime_to_3;
  // For the n that 3 divides and 5 does not.
  WheelBlocks<5> prime_to_5;
  // For the n that neither divides, 8 of every 15.
  WheelBlocks<15> prime_to_15;
  // The four, at 1 for the n that 3 does not divide plus 2 for those that 5
  // does not.
  WheelView wheels[4];
  // The inverse of each k's odd part in natural order, k = 0 .. 64 *
  // trial_blocks - 1, for trial_divides.
  std::uint32_t inverse[trial_blocks * trial_block_size];
};

// Built before main by a static initialiser in trial_divisors.cpp; nothing
// reads it before then. The programs carry no copy of it.
extern const TrialDivisors& trial_divisors;

// The routines below are built into every scan's file, some with an
// instruction set's flags: in an unnamed namespace, with the compiler's
// builtins for bit counts rather than <bit>'s, by the rule stated in
// common/divisors/CMakeLists.txt.
namespace {

// The number of low zero bits of x; 32 or 64 for 0.
constexpr int low_zeros(std::uint32_t x) {
  return x == 0 ? 32 : __builtin_ctz(x);
}
constexpr int low_zeros(std::uint64_t x) {
  return x == 0 ? 64 : __builtin_ctzll(x);
}

// The number of bits set in x.
constexpr int ones(std::uint64_t x) {
  return __builtin_popcountll(x);
}

// The number of bits up to x's highest set bit; 0 for 0.
constexpr int bit_length(std::uint32_t x) {
  return x == 0 ? 0 : 32 - __builtin_clz(x);
}

// The lesser of a and b.
constexpr std::int32_t least_of(std::int32_t a, std::int32_t b) {
  return a < b ? a : b;
}

// Bits 31 - e and up, and the bits below s, for k = 2^s d (1 .. 2^16), d odd
// and 2^e <= d < 2^(e+1): for n below 2^31 a multiple of d gives a product
// below 2^(31-e) and any other n one of at least that, so k divides n exactly
// when the product has none of these bits, and n / k is then the product
// shifted right by s.
constexpr std::uint32_t trial_mask(std::int32_t k) {
  const auto bits = static_cast<std::uint32_t>(k);
  const int s = low_zeros(bits);
  const int e = bit_length(bits) - 1 - s;
  // The counts are below 32 for every k in range; masked, no k out of range
  // can shift past the width either (x86's shifts mask them the same way).
  return ~((std::uint32_t{1} << ((31 - e) & 31)) - 1) | ((std::uint32_t{1} << (s & 31)) - 1);
}

// The inverse of the odd part of k (1 .. largest_trial_divisor) modulo 2^32.
inline std::uint32_t trial_inverse(std::int32_t k) {
  return trial_divisors.inverse[static_cast<std::size_t>(k)];
}

// n times the inverse of k's odd part; n / k once shifted right by s.
inline std::uint32_t trial_product(std::uint32_t n, std::int32_t k) {
  return n * trial_inverse(k);
}

// Whether k (2 .. largest_trial_divisor) divides n (0 .. 2^31 - 1).
inline bool trial_divides(std::int32_t k, std::uint32_t n) {
  return (trial_product(n, k) & trial_mask(k)) == 0;
}

// n / k for a multiple n of k, from its trial product.
inline std::int32_t trial_quotient(std::uint32_t product, std::int32_t k) {
  return static_cast<std::int32_t>(product >> low_zeros(static_cast<std::uint32_t>(k)));
}

// The largest k with k * k <= n; 0 for n <= 0. Exact with no correction: n
// fits a double, whose root is correctly rounded, and for n < 2^31 the root
// of m * m - 1 is below m by more than 1 / (2m) > 2^-17, far more than one
// unit in the last place of m.
inline std::int32_t square_root_floor(std::int32_t n) {
  return n <= 0 ? 0 : static_cast<std::int32_t>(std::sqrt(static_cast<double>(n)));
}
}  // namespace

#endif
