// euclid_gcd against cases worked out by hand, the signs of its result for
// negative arguments among them (the header states them), then against
// std::gcd on random positive pairs.
#include "euclid_gcd.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <random>

namespace {

constexpr auto int32_max = std::numeric_limits<std::int32_t>::max();
constexpr auto int32_min = std::numeric_limits<std::int32_t>::min();

struct GcdCase {
  std::int32_t a;
  std::int32_t b;
  std::int32_t expected;
  friend void PrintTo(const GcdCase& c, std::ostream* os) {
    *os << c.a << ", " << c.b;
  }
};

class EuclidGcdTest : public testing::TestWithParam<GcdCase> {};

TEST_P(EuclidGcdTest, GivesTheLastNonZeroRemainder) {
  const auto& [a, b, expected] = GetParam();
  EXPECT_EQ(euclid_gcd(a, b), expected) << "euclid_gcd(" << a << ", " << b << ")";
}

// By remainders, 258055 and 62115 give 9595, 4545, 505 and then 0, so the result is 505. With the
// smaller number first, the first remainder is that number itself, which merely swaps the two.
INSTANTIATE_TEST_SUITE_P(Positive, EuclidGcdTest,
                         testing::Values(GcdCase{62115, 258055, 505}, GcdCase{258055, 62115, 505},
                                         GcdCase{12, 18, 6}, GcdCase{18, 12, 6},
                                         GcdCase{99991, 1, 1}, GcdCase{1, 99991, 1},
                                         GcdCase{0, 42, 42}, GcdCase{42, 42, 42},
                                         GcdCase{int32_max, int32_max - 1, 1},
                                         GcdCase{1 << 30, 3 << 20, 1 << 20}));

// In C++ a remainder takes the sign of the dividend, and the result keeps it. For 12 and -18 the
// remainders are 12, -6, 0, giving -6; for -12 and 18 they are -12, 6, 0, giving 6.
INSTANTIATE_TEST_SUITE_P(
    OtherSigns, EuclidGcdTest,
    testing::Values(GcdCase{12, -18, -6}, GcdCase{-12, 18, 6}, GcdCase{-12, -18, -6},
                    // A second argument of 0 returns the first instead of dividing by it.
                    GcdCase{42, 0, 42}, GcdCase{0, 0, 0}, GcdCase{int32_min, 0, int32_min},
                    // -2147483648 mod -1 is 0; the division itself would trap.
                    GcdCase{int32_min, -1, -1}, GcdCase{int32_min, 1, 1},
                    GcdCase{int32_min, int32_min, int32_min}, GcdCase{int32_min, 6, -2}));

TEST(EuclidGcdRandom, AgreesWithStdGcdOnRandomPositivePairs) {
  std::mt19937 random(2024);
  std::uniform_int_distribution<std::int32_t> any(0, int32_max);
  std::uniform_int_distribution<std::int32_t> factor(1, 1 << 12);
  for (int i = 0; i < 100000; ++i) {
    const std::int32_t f = factor(random);
    // Rounding both numbers down to multiples of f gives them a common factor of at least f when
    // they are not 0, and cannot leave the 32-bit range.
    const std::int32_t a = any(random) / f * f;
    std::int32_t b = any(random) / f * f;
    // f is the smallest positive multiple of f, so b stays a multiple. a may still be 0, and the
    // expected result is then b.
    b = b == 0 ? f : b;
    EXPECT_EQ(euclid_gcd(a, b), std::gcd(a, b)) << "euclid_gcd(" << a << ", " << b << ")";
  }
}

}  // namespace
