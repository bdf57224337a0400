// The tables the scans read (trial_divisors.h): each trial divisor's inverse
// and mask, each wheel's blocks of odd k, and the bounds a block shares,
// against n % k. A wrong entry here would make every scan wrong alike, which
// comparing scans with one another could not see.
#include "trial_divisors.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

constexpr std::uint32_t int32_max = 2147483647;

// Checks trial_divides(k, n) against n % k, and the quotient of a multiple.
::testing::AssertionResult agrees_with_remainder(std::int32_t k, std::uint32_t n) {
  const bool divides = n % static_cast<std::uint32_t>(k) == 0;
  if (trial_divides(k, n) != divides) {
    return ::testing::AssertionFailure()
           << "k = " << k << ", n = " << n << ": trial_divides says " << !divides;
  }
  if (divides) {
    const std::int32_t q = trial_quotient(trial_product(n, k), k);
    if (static_cast<std::uint32_t>(q) != n / static_cast<std::uint32_t>(k)) {
      return ::testing::AssertionFailure() << "k = " << k << ", n = " << n << ": quotient " << q;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(TrialDivides, AgreesWithRemainderForEveryTrialDivisor) {
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> any(0, int32_max);
  for (std::int32_t k = 2; k <= largest_trial_divisor; ++k) {
    const auto uk = static_cast<std::uint32_t>(k);
    const std::uint32_t top_multiple = int32_max / uk * uk;
    // Multiples and their neighbours at both ends of the range and in between.
    for (std::uint32_t m = 0; m < 4; ++m) {
      for (const std::uint32_t centre : {m * uk, top_multiple - m * uk, any(random) / uk * uk}) {
        for (const std::uint32_t n : {centre - 1, centre, centre + 1}) {
          if (n <= int32_max) {
            ASSERT_TRUE(agrees_with_remainder(k, n));
          }
        }
      }
    }
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(agrees_with_remainder(k, any(random)));
    }
    ASSERT_TRUE(agrees_with_remainder(k, int32_max));
    ASSERT_TRUE(agrees_with_remainder(k, int32_max - 1));
  }
}

TEST(TrialDivides, AgreesWithRemainderOnEveryNumberForSmallAndPowerOfTwoDivisors) {
  for (const std::int32_t k : {2, 3, 4, 5, 6, 7, 8, 9, 16, 48, 1024, 32768, 46339, 46340}) {
    for (std::uint32_t n = 0; n < 300000; ++n) {
      ASSERT_TRUE(agrees_with_remainder(k, n));
    }
    for (std::uint32_t n = int32_max - 300000; n < int32_max; ++n) {
      ASSERT_TRUE(agrees_with_remainder(k, n));
    }
  }
}

// Each k has the inverse of its odd part in natural order.
TEST(TrialInverse, IsTheInverseOfEachKsOddPart) {
  for (std::int32_t k = 1; k < trial_blocks * trial_block_size; ++k) {
    const auto uk = static_cast<std::uint32_t>(k);
    const std::uint32_t odd = uk >> std::countr_zero(uk);
    ASSERT_EQ(odd * trial_inverse(k), 1U) << "k = " << k;
  }
}

// The primes a wheel skips, as a product: 1 for every odd k.
template <int Skipped>
bool on_wheel(std::int32_t k) {
  return k % 2 != 0 && (Skipped % 3 != 0 || k % 3 != 0) && (Skipped % 5 != 0 || k % 5 != 0) &&
         (Skipped % 7 != 0 || k % 7 != 0);
}

// The k at lane i of block b, from the offsets of b's place in its cycle.
template <int Skipped>
std::uint32_t k_at(const WheelBlocks<Skipped>& wheel, std::int32_t b, int i) {
  using Wheel = WheelBlocks<Skipped>;
  return static_cast<std::uint32_t>(b / Wheel::cycle_blocks * Wheel::cycle_span) +
         wheel.offset[b % Wheel::cycle_blocks][i];
}

// A wheel's lanes hold, block after block, every odd k prime to what it
// skips and no other, ascending, each beside its inverse; block 0 has each
// k's own mask.
template <int Skipped>
void expect_every_k_in_its_slot(const WheelBlocks<Skipped>& wheel) {
  using Wheel = WheelBlocks<Skipped>;
  std::int32_t k = 0;
  for (std::int32_t b = 0; b < Wheel::blocks; ++b) {
    for (int i = 0; i < wheel_lanes; ++i) {
      do {
        ++k;
      } while (!on_wheel<Skipped>(k));
      ASSERT_EQ(k_at(wheel, b, i), static_cast<std::uint32_t>(k))
          << "wheel " << Skipped << ", block " << b << ", lane " << i;
      ASSERT_EQ(static_cast<std::uint32_t>(k) * wheel.inverse[b][i], 1U)
          << "wheel " << Skipped << ", k = " << k;
      if (b == 0) {
        ASSERT_EQ(wheel.head_mask[i], trial_mask(k)) << "wheel " << Skipped << ", k = " << k;
      }
    }
  }
  EXPECT_GE(k, largest_trial_divisor) << "wheel " << Skipped;
}

TEST(WheelBlocks, HoldEachOddKPrimeToWhatTheySkipInItsSlot) {
  expect_every_k_in_its_slot(trial_divisors.odd);
  expect_every_k_in_its_slot(trial_divisors.prime_to_3);
  expect_every_k_in_its_slot(trial_divisors.prime_to_5);
  expect_every_k_in_its_slot(trial_divisors.prime_to_15);
  expect_every_k_in_its_slot(trial_divisors.prime_to_7);
  expect_every_k_in_its_slot(trial_divisors.prime_to_21);
  expect_every_k_in_its_slot(trial_divisors.prime_to_35);
  expect_every_k_in_its_slot(trial_divisors.prime_to_105);
}

// The bound that a block shares passes every multiple of each of its k with
// n / k as the product. Where the block's k share their power of 2, as every
// block of odd k does, it passes nothing else; where they straddle one, it
// may pass a product of a greater k that does not divide n, which the scans
// check again.
template <int Skipped>
::testing::AssertionResult shared_bound_agrees(const WheelBlocks<Skipped>& wheel, std::int32_t b,
                                               int i, std::uint32_t n) {
  const std::uint32_t k = k_at(wheel, b, i);
  const std::uint32_t least = k_at(wheel, b, 0);
  const std::uint32_t product = n * wheel.inverse[b][i];
  const bool passes = (product & wheel.bound[b]) == 0;
  const bool divides = n % k == 0;
  const bool straddles = std::bit_width(k) != std::bit_width(least);
  if ((divides && (!passes || product != n / k)) || (!divides && passes && !straddles)) {
    return ::testing::AssertionFailure() << "wheel " << Skipped << ", k = " << k << ", n = " << n
                                         << ": product " << product << ", bound " << wheel.bound[b];
  }
  return ::testing::AssertionSuccess();
}

template <int Skipped>
void expect_shared_bounds_agree(const WheelBlocks<Skipped>& wheel) {
  using Wheel = WheelBlocks<Skipped>;
  std::mt19937 random(13);
  std::uniform_int_distribution<std::uint32_t> any(0, int32_max);
  for (std::int32_t b = 1; b < Wheel::blocks; ++b) {
    for (int i = 0; i < wheel_lanes; ++i) {
      const std::uint32_t k = k_at(wheel, b, i);
      const std::uint32_t top_multiple = int32_max / k * k;
      for (std::uint32_t m = 0; m < 4; ++m) {
        for (const std::uint32_t centre : {m * k, top_multiple - m * k, any(random) / k * k}) {
          for (std::uint32_t n = centre - 4; n != centre + 5; ++n) {
            if (n <= int32_max) {
              ASSERT_TRUE(shared_bound_agrees(wheel, b, i, n));
            }
          }
        }
      }
      for (int t = 0; t < 8; ++t) {
        ASSERT_TRUE(shared_bound_agrees(wheel, b, i, any(random)));
      }
    }
  }
}

TEST(WheelBlocks, SharedBoundPassesEveryMultipleOfEachBlockedK) {
  expect_shared_bounds_agree(trial_divisors.odd);
  expect_shared_bounds_agree(trial_divisors.prime_to_3);
  expect_shared_bounds_agree(trial_divisors.prime_to_5);
  expect_shared_bounds_agree(trial_divisors.prime_to_15);
  expect_shared_bounds_agree(trial_divisors.prime_to_7);
  expect_shared_bounds_agree(trial_divisors.prime_to_21);
  expect_shared_bounds_agree(trial_divisors.prime_to_35);
  expect_shared_bounds_agree(trial_divisors.prime_to_105);
}

// The view of a wheel that the scans read: its own tables, its cycle, and a
// root's block by the reciprocal, never before the block of the largest k up
// to the root, within the table, and rarely past it.
template <int Skipped>
void expect_view_of(const WheelBlocks<Skipped>& wheel, const WheelView& view) {
  using Wheel = WheelBlocks<Skipped>;
  ASSERT_EQ(view.inverse, wheel.inverse) << "wheel " << Skipped;
  ASSERT_EQ(view.offset, wheel.offset) << "wheel " << Skipped;
  ASSERT_EQ(view.origin, wheel.origin) << "wheel " << Skipped;
  ASSERT_EQ(view.row, wheel.row) << "wheel " << Skipped;
  for (std::int32_t b = 0; b < Wheel::blocks; ++b) {
    ASSERT_EQ(wheel.origin[b], static_cast<std::uint32_t>(b / 3 * Wheel::cycle_span))
        << "wheel " << Skipped << ", block " << b;
    ASSERT_EQ(wheel.row[b], wheel.offset[b % 3]) << "wheel " << Skipped << ", block " << b;
  }
  ASSERT_EQ(view.head_mask, wheel.head_mask) << "wheel " << Skipped;
  ASSERT_EQ(view.bound, wheel.bound) << "wheel " << Skipped;
  ASSERT_EQ(view.cycle_span, Wheel::cycle_span) << "wheel " << Skipped;
  // The block of the largest k up to r, ascending with r.
  std::int32_t holding = 0;
  int past = 0;
  for (std::int32_t r = 2; r <= largest_trial_divisor; ++r) {
    while (holding + 1 < Wheel::blocks &&
           k_at(wheel, holding + 1, 0) <= static_cast<std::uint32_t>(r)) {
      ++holding;
    }
    const auto taken =
        static_cast<std::int32_t>(static_cast<std::uint64_t>(r) * view.block_reciprocal >> 32);
    ASSERT_GE(taken, holding) << "wheel " << Skipped << ", root " << r;
    ASSERT_LT(taken, Wheel::blocks) << "wheel " << Skipped << ", root " << r;
    ASSERT_LE(taken, holding + 1) << "wheel " << Skipped << ", root " << r;
    past += taken != holding ? 1 : 0;
  }
  EXPECT_LT(past, largest_trial_divisor / 100) << "wheel " << Skipped;
}

TEST(WheelBlocks, ViewedByTheScansWithTheBlockOfEachRoot) {
  expect_view_of(trial_divisors.odd, trial_divisors.wheels[0]);
  expect_view_of(trial_divisors.prime_to_3, trial_divisors.wheels[1]);
  expect_view_of(trial_divisors.prime_to_5, trial_divisors.wheels[2]);
  expect_view_of(trial_divisors.prime_to_15, trial_divisors.wheels[3]);
  expect_view_of(trial_divisors.prime_to_7, trial_divisors.wheels[4]);
  expect_view_of(trial_divisors.prime_to_21, trial_divisors.wheels[5]);
  expect_view_of(trial_divisors.prime_to_35, trial_divisors.wheels[6]);
  expect_view_of(trial_divisors.prime_to_105, trial_divisors.wheels[7]);
}

// The double root needs no correction below 2^31: checked on every square from
// 2 * 2 to 46340 * 46340 and on each side of it.
TEST(SquareRootFloor, IsTheLargestRootNotPastN) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int32_t> any(0, 2147483647);
  auto check = [](std::int32_t n) {
    const std::int64_t r = square_root_floor(n);
    return r * r <= n && (r + 1) * (r + 1) > n;
  };
  for (std::int32_t r = 0; r <= largest_trial_divisor; ++r) {
    const std::int32_t square = r * r;
    EXPECT_EQ(square_root_floor(square), r) << "n = " << square;
    if (square > 0) {
      EXPECT_EQ(square_root_floor(square - 1), r - 1) << "n = " << square - 1;
    }
    EXPECT_TRUE(check(square + 1)) << "n = " << square + 1;
  }
  EXPECT_EQ(square_root_floor(2147483647), largest_trial_divisor);
  EXPECT_EQ(square_root_floor(-1), 0);
  EXPECT_EQ(square_root_floor(-2147483647 - 1), 0);
  for (int i = 0; i < 100000; ++i) {
    const std::int32_t n = any(random);
    EXPECT_TRUE(check(n)) << "n = " << n;
  }
}

}  // namespace
