// The tables of trial_divisors.h, built once before main by a static
// initialiser: the inverse of each k's odd part in natural order, then each
// wheel's blocks copied from it, so that the start-up work is one inverse by
// Newton's iteration for each odd k.
#include "trial_divisors.h"

namespace {

// Zero-filled storage, so that the programs carry no copy of the table.
TrialDivisors table;

constexpr std::size_t trial_count = std::size_t{trial_blocks} * trial_block_size;

// The inverse of odd k modulo 2^32: 3k xor 2 is the inverse to 5 bits, and
// Newton's iteration doubles them: 10, 20, 40.
std::uint32_t odd_inverse(std::uint32_t odd) {
  std::uint32_t inverse = (3 * odd) ^ 2;
  for (int step = 0; step < 3; ++step) {
    inverse *= 2 - odd * inverse;
  }
  return inverse;
}

// Whether k is prime to 2 * skipped, skipped 1 or a product of 3, 5 and 7.
bool on_wheel(std::int32_t k, int skipped) {
  return k % 2 != 0 && (skipped % 3 != 0 || k % 3 != 0) && (skipped % 5 != 0 || k % 5 != 0) &&
         (skipped % 7 != 0 || k % 7 != 0);
}

template <int Skipped>
WheelView build_wheel(WheelBlocks<Skipped>& wheel) {
  using Wheel = WheelBlocks<Skipped>;
  int lane = 0;
  for (std::int32_t k = 1; k < Wheel::cycle_span; ++k) {
    if (on_wheel(k, Skipped)) {
      wheel.offset[lane / wheel_lanes][lane % wheel_lanes] = static_cast<std::uint32_t>(k);
      if (lane < wheel_lanes) {
        wheel.head_mask[lane] = trial_mask(k);
      }
      ++lane;
    }
  }
  for (std::int32_t b = 0; b < Wheel::blocks; ++b) {
    wheel.origin[b] = static_cast<std::uint32_t>(b / wheel_cycle * Wheel::cycle_span);
    wheel.row[b] = wheel.offset[b % wheel_cycle];
  }
  // The k of block b, lane i.
  const auto k_at = [&wheel](std::int32_t b, int i) { return wheel.origin[b] + wheel.row[b][i]; };
  // Copied from the table in natural order, built first, where it has the k:
  // the start-up work is then one inverse for each odd k.
  for (std::int32_t b = 0; b < Wheel::blocks; ++b) {
    for (int i = 0; i < wheel_lanes; ++i) {
      const std::uint32_t k = k_at(b, i);
      wheel.inverse[b][i] = k < trial_count ? table.inverse[k] : odd_inverse(k);
    }
  }
  // Block 0's k have masks of their own.
  wheel.bound[0] = ~0U;
  for (std::int32_t b = 1; b < Wheel::blocks; ++b) {
    const int range = bit_length(k_at(b, 0)) - 1;
    wheel.bound[b] = ~((std::uint32_t{1} << (31 - range)) - 1);
  }
  constexpr std::uint64_t scaled = (std::uint64_t{wheel_cycle} << 32) + Wheel::cycle_span - 1;
  return {wheel.inverse,   wheel.offset, wheel.origin,      wheel.row,
          wheel.head_mask, wheel.bound,  Wheel::cycle_span, scaled / Wheel::cycle_span};
}

void build_trial_divisors() {
  // k = 0 stands for no divisor; k = 1 is there for the even k built on it.
  table.inverse[0] = 0;
  for (std::size_t k = 1; k < trial_count; ++k) {
    // k / 2 has the same odd part.
    table.inverse[k] =
        k % 2 == 0 ? table.inverse[k / 2] : odd_inverse(static_cast<std::uint32_t>(k));
  }
  table.wheels[0] = build_wheel(table.odd);
  table.wheels[1] = build_wheel(table.prime_to_3);
  table.wheels[2] = build_wheel(table.prime_to_5);
  table.wheels[3] = build_wheel(table.prime_to_15);
  table.wheels[4] = build_wheel(table.prime_to_7);
  table.wheels[5] = build_wheel(table.prime_to_21);
  table.wheels[6] = build_wheel(table.prime_to_35);
  table.wheels[7] = build_wheel(table.prime_to_105);
}

// Run before main, in this file, so that the table is whole before anything
// can reach it, and no scan pays for a check of it on every call.
[[maybe_unused]] const bool built = (build_trial_divisors(), true);

}  // namespace

const TrialDivisors& trial_divisors = table;
