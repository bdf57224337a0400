// factorize, its one result list and what a call leaves there, against
// chosen numbers and every number up to 20000 factorised by a sieve;
// power_product and truncate_to_int32. The longest case, the largest prime,
// is factor_list_long_test.cpp's, so that presets can leave it out by label.
#include "factor_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "factor_pairs.h"

namespace {

struct FactorizeCase {
  std::int32_t n;
  Pairs expected;
  friend void PrintTo(const FactorizeCase& c, std::ostream* os) {
    *os << "n = " << c.n;
  }
};

class FactorizeTest : public testing::TestWithParam<FactorizeCase> {};

TEST_P(FactorizeTest, GivesAscendingPrimePowers) {
  const auto& [n, expected] = GetParam();
  factorize(n);
  EXPECT_EQ(pairs_of(factorize_result()), expected) << "factorize(" << n << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FactorizeTest,
    testing::Values(
        FactorizeCase{1, {}}, FactorizeCase{0, {}}, FactorizeCase{-1, {}}, FactorizeCase{-12, {}},
        FactorizeCase{std::numeric_limits<std::int32_t>::min(), {}}, FactorizeCase{2, {{2, 1}}},
        FactorizeCase{13, {{13, 1}}}, FactorizeCase{1024, {{2, 10}}}, FactorizeCase{49, {{7, 2}}},
        FactorizeCase{541008, {{2, 4}, {3, 2}, {13, 1}, {17, 2}}},
        FactorizeCase{951048, {{2, 3}, {3, 3}, {7, 1}, {17, 1}, {37, 1}}},
        FactorizeCase{1857344367, {{3, 1}, {17, 1}, {59, 1}, {499, 1}, {1237, 1}}},
        // The product of the first nine primes: the most pairs a 32-bit value has.
        FactorizeCase{
            223092870,
            {{2, 1}, {3, 1}, {5, 1}, {7, 1}, {11, 1}, {13, 1}, {17, 1}, {19, 1}, {23, 1}}},
        FactorizeCase{65521, {{65521, 1}}},
        FactorizeCase{2147483646, {{2, 1}, {3, 2}, {7, 1}, {11, 1}, {31, 1}, {151, 1}, {331, 1}}},
        FactorizeCase{1073741824, {{2, 30}}}));

TEST(FactorizeResult, EmptyListKeepsStalePairsButCountsNone) {
  factorize(12);
  factorize(1);
  EXPECT_EQ(factorize_result().count, 0);
  // Only the count is reset; earlier pairs stay where they were.
  EXPECT_EQ(factorize_result().primes[0], 2);
}

struct PowerProductCase {
  Pairs pairs;
  double expected;
  friend void PrintTo(const PowerProductCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.pairs);
  }
};

class PowerProductTest : public testing::TestWithParam<PowerProductCase> {};

TEST_P(PowerProductTest, MultipliesThePrimePowers) {
  const auto& [pairs, expected] = GetParam();
  EXPECT_EQ(power_product(make_factor_list(pairs)), expected) << testing::PrintToString(pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PowerProductTest,
    testing::Values(PowerProductCase{{}, 1.0}, PowerProductCase{{{2, 3}, {3, 2}, {17, 1}}, 1224.0},
                    PowerProductCase{{{2, 4}, {3, 3}, {7, 1}, {13, 1}, {17, 2}, {37, 1}},
                                     420363216.0},
                    PowerProductCase{{{2147483647, 1}}, 2147483647.0},
                    // Past 32 bits the double still holds the exact value.
                    PowerProductCase{{{2, 40}, {3, 1}}, 3298534883328.0}));

// Each number's least prime factor up to limit, by a sieve: the reference
// factorisations below. Trial division of a large sample, each number by
// every integer up to its largest prime factor, was slow under an
// emulator of a CPU with no divide instruction.
std::vector<std::int32_t> least_prime_factors(std::int32_t limit) {
  std::vector<std::int32_t> least(static_cast<std::size_t>(limit) + 1, 0);
  for (std::int32_t p = 2; p <= limit; ++p) {
    if (least[static_cast<std::size_t>(p)] == 0) {
      for (std::int32_t m = p; m <= limit; m += p) {
        auto& factor = least[static_cast<std::size_t>(m)];
        factor = factor == 0 ? p : factor;
      }
    }
  }
  return least;
}

// The factorisation of n, 2 <= n <= limit, from its least prime factors.
FactorList sieved_factors(std::int32_t n, const std::vector<std::int32_t>& least) {
  FactorList list{};
  while (n > 1) {
    const std::int32_t p = least[static_cast<std::size_t>(n)];
    std::int32_t e = 0;
    for (; n % p == 0; n /= p) {
      ++e;
    }
    list.primes[list.count] = p;
    list.exponents[list.count] = e;
    ++list.count;
  }
  return list;
}

TEST(FactorizeEveryNumber, AgreesWithASieveUpTo20000) {
  const auto least = least_prime_factors(20000);
  for (std::int32_t n = 2; n <= 20000; ++n) {
    factorize(n);
    ASSERT_EQ(pairs_of(factorize_result()), pairs_of(sieved_factors(n, least))) << "n = " << n;
  }
}

TEST(PowerProduct, IsExactForTheFactorisationOfEveryNumberBelow200000) {
  const auto least = least_prime_factors(200000);
  for (std::int32_t n = 2; n < 200000; ++n) {
    ASSERT_EQ(power_product(sieved_factors(n, least)), static_cast<double>(n)) << "n = " << n;
  }
}

struct TruncateCase {
  double x;
  std::int32_t expected;
  friend void PrintTo(const TruncateCase& c, std::ostream* os) {
    *os << "x = " << c.x;
  }
};

class TruncateTest : public testing::TestWithParam<TruncateCase> {};

TEST_P(TruncateTest, TruncatesTowardZeroWithinTheRange) {
  const auto& [x, expected] = GetParam();
  EXPECT_EQ(truncate_to_int32(x), expected) << "x = " << x;
}

constexpr auto int32_max = std::numeric_limits<std::int32_t>::max();
constexpr auto int32_min = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateTest,
    testing::Values(TruncateCase{0.0, 0}, TruncateCase{1224.0, 1224}, TruncateCase{2.9, 2},
                    TruncateCase{-2.9, -2}, TruncateCase{2147483647.0, int32_max},
                    TruncateCase{2147483647.5, int32_max}, TruncateCase{2147483648.0, int32_max},
                    TruncateCase{1e300, int32_max}, TruncateCase{-2147483648.0, int32_min},
                    TruncateCase{-2147483648.9, int32_min}, TruncateCase{-1e300, int32_min},
                    TruncateCase{std::numeric_limits<double>::infinity(), int32_max},
                    TruncateCase{std::nan(""), 0}));

}  // namespace
