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

// Each k has the inverse of its odd part in natural order, each odd k the
// same inverse in its slot of the odd table, and each odd k below 64 its own
// mask.
TEST(OddTrialDivisors, HoldTheInverseOfEachOddKInItsSlot) {
  for (std::int32_t k = 1; k < trial_blocks * trial_block_size; ++k) {
    const auto uk = static_cast<std::uint32_t>(k);
    const std::uint32_t odd = uk >> std::countr_zero(uk);
    ASSERT_EQ(odd * trial_inverse(k), 1U) << "k = " << k;
  }
  for (std::int32_t k = 1; k < odd_blocks * odd_block_size; k += 2) {
    const std::int32_t b = k / odd_block_size;
    const int i = k % odd_block_size / 2;
    ASSERT_EQ(static_cast<std::uint32_t>(k) * trial_divisors.odd[b][i], 1U) << "k = " << k;
    if (b == 0) {
      ASSERT_EQ(trial_divisors.head_odd_mask[i], trial_mask(k)) << "k = " << k;
    }
  }
}

// With 2^L <= k < 2^(L+1), the bound 2^(31-L) that a block shares decides
// divisibility for every odd k of the block, and the product is then n / k.
::testing::AssertionResult shared_bound_agrees(std::int32_t k, std::uint32_t n) {
  const auto uk = static_cast<std::uint32_t>(k);
  const std::uint32_t bound = std::uint32_t{1} << (31 - (std::bit_width(uk) - 1));
  const std::uint32_t product = n * trial_divisors.odd[k / odd_block_size][k % odd_block_size / 2];
  const bool divides = n % uk == 0;
  if ((product < bound) != divides || (divides && product != n / uk)) {
    return ::testing::AssertionFailure()
           << "k = " << k << ", n = " << n << ": product " << product << ", bound " << bound;
  }
  return ::testing::AssertionSuccess();
}

TEST(OddTrialDivisors, SharedBoundAgreesWithRemainderForEveryBlockedOddK) {
  std::mt19937 random(13);
  std::uniform_int_distribution<std::uint32_t> any(0, int32_max);
  for (std::int32_t k = odd_block_size + 1; k <= largest_trial_divisor; k += 2) {
    const auto uk = static_cast<std::uint32_t>(k);
    const std::uint32_t top_multiple = int32_max / uk * uk;
    for (std::uint32_t m = 0; m < 4; ++m) {
      for (const std::uint32_t centre : {m * uk, top_multiple - m * uk, any(random) / uk * uk}) {
        for (std::uint32_t n = centre - 4; n != centre + 5; ++n) {
          if (n <= int32_max) {
            ASSERT_TRUE(shared_bound_agrees(k, n));
          }
        }
      }
    }
    for (int i = 0; i < 8; ++i) {
      ASSERT_TRUE(shared_bound_agrees(k, any(random)));
    }
  }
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
