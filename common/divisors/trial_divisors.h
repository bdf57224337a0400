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

// The odd k prime to Skipped, 64 to a block, ascending: Skipped is 1 (every
// odd k), 3, 5, 7 or a product of them. No multiple of 3 divides an n that 3
// does not divide, so such an n tries only the k prime to 3: a third fewer,
// and with 5 and 7 too, 48 of 105 as many. That departs on purpose from a
// trial of every k, yet each k up to the root is still decided exactly from
// n alone, a multiple of 3, 5 or 7 by the trial of 3, 5 or 7 itself.
//
// The k prime to 2 * Skipped come per_period to each period of 2 * Skipped
// consecutive integers: 1, 2, 4, 8 for 1, 3, 5, 15 (a whole number of periods
// to a block), 6, 12, 24, 48 for 7, 21, 35, 105. Three blocks, 192 k, always
// hold a whole number of periods, the cycle after which the k of a block lie
// where those of the block three before lie, cycle_span further on; within it
// each of the three blocks has its own offsets.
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
  // The residues modulo the period that are prime to it.
  static constexpr int per_period =
      (Skipped % 3 == 0 ? 2 : 1) * (Skipped % 5 == 0 ? 4 : 1) * (Skipped % 7 == 0 ? 6 : 1);
  static constexpr int cycle_blocks = 3;
  static_assert(cycle_blocks * wheel_lanes % per_period == 0);
  static constexpr std::int32_t cycle_span = cycle_blocks * wheel_lanes / per_period * period;
  // The block of a root r is taken as 3r / cycle_span, rounded down, by the
  // mean span of a block: one multiply. It is never before the block of the
  // largest k up to r, and past it for a few r in 1000, a block whose k are
  // all past the root (trial_divisors_test checks every r); the table ends
  // on that of the largest k.
  static constexpr std::int32_t blocks = largest_trial_divisor * cycle_blocks / cycle_span + 1;
  // The inverse modulo 2^32 of the k at lane i of block b.
  std::uint32_t inverse[static_cast<std::size_t>(blocks)][wheel_lanes];
  // The k at lane i of block b less cycle_span * (b / 3), in row b % 3: the k
  // ascend along the lanes.
  std::uint32_t offset[cycle_blocks][wheel_lanes];
  // The mask of each k of block 0, whose k do not share a bound:
  // trial_mask(k). Aligned, as the scans load it a register at a time.
  alignas(64) std::uint32_t head_mask[wheel_lanes];
  // The bound of the k of each block from 1 on, from its least k: every bit
  // from 31 - L up, 2^L <= least k < 2^(L+1). Read per block, so that one
  // loop runs over every block rather than one loop per power-of-two range,
  // whose ends the branch predictor would miss, five or six times an n.
  std::uint32_t bound[static_cast<std::size_t>(blocks)];
  // Block b's cycle_span * (b / 3) and its row of offsets, read for a block
  // that holds a divisor in place of a divide by 3.
  std::uint32_t origin[static_cast<std::size_t>(blocks)];
  const std::uint32_t* row[static_cast<std::size_t>(blocks)];
};

// The odd k in blocks of 128 consecutive k, block b holding the 64 odd k
// 128b + 1, 128b + 3, .. 128b + 127: the wheel with the most blocks.
using OddBlocks = WheelBlocks<1>;
inline constexpr std::int32_t odd_blocks = OddBlocks::blocks;

// The offsets of a wheel's blocks repeat every wheel_cycle blocks.
inline constexpr std::int32_t wheel_cycle = OddBlocks::cycle_blocks;

// A wheel's tables as the scans read them, whichever wheel it is.
struct WheelView {
  const std::uint32_t (*inverse)[wheel_lanes];
  const std::uint32_t (*offset)[wheel_lanes];
  const std::uint32_t* origin;
  const std::uint32_t* const* row;
  const std::uint32_t* head_mask;
  const std::uint32_t* bound;
  std::int32_t cycle_span;
  // 2^32 * 3 / cycle_span rounded up: root times it, shifted right by 32, is
  // the root's block, the least whole part of 3 root / cycle_span for every
  // root below 2^16, its error below 2^-16 < 1 / cycle_span.
  std::uint64_t block_reciprocal;
};

struct alignas(64) TrialDivisors {
  // Each wheel for the n that none of the primes it skips divides and each
  // other of 3, 5 and 7 does: every odd k for the n that 105 divides, the k
  // prime to 105 for 48 in 105 of the n. Up to the root of 50000000 the
  // blocks of every odd k take 14 KB of a 32 KB L1 cache, the eight wheels
  // 78 KB together, and the four that 7 in 8 of the n take (prime to 105,
  // 35, 21 and 15) 31.5 KB.
  OddBlocks odd;
  WheelBlocks<3> prime_to_3;
  WheelBlocks<5> prime_to_5;
  WheelBlocks<15> prime_to_15;
  WheelBlocks<7> prime_to_7;
  WheelBlocks<21> prime_to_21;
  WheelBlocks<35> prime_to_35;
  WheelBlocks<105> prime_to_105;
  // The eight, at 1 for the n that 3 does not divide plus 2 for those that 5
  // does not plus 4 for those that 7 does not.
  WheelView wheels[8];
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
