// binary_gcd against cases worked out by hand, zero, negative arguments and
// -2147483648 among them, then against std::gcd
// on random pairs: the binary method shares no step with Euclid's, so the two
// agreeing is a check of its own.
#include "binary_gcd.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <random>

namespace {

constexpr auto int32_max = std::numeric_limits<std::int32_t>::max();
constexpr auto int32_min = std::numeric_limits<std::int32_t>::min();

struct GcdCase {
  std::int32_t x;
  std::int32_t y;
  std::int32_t expected;
  // GoogleTest finds this friend by argument-dependent lookup and prints the pair for a case
  // instead of its raw bytes.
  friend void PrintTo(const GcdCase& c, std::ostream* os) {
    *os << c.x << ", " << c.y;
  }
};

class BinaryGcdTest : public testing::TestWithParam<GcdCase> {};

TEST_P(BinaryGcdTest, GivesTheGreatestCommonDivisor) {
  const auto& [x, y, expected] = GetParam();
  EXPECT_EQ(binary_gcd(x, y), expected) << "binary_gcd(" << x << ", " << y << ")";
}

// Mirrored pairs exercise both subtraction branches: (12, 18) goes to (6, 9) with multiplier 2,
// then (3, 9) and (3, 3), giving 2 * 3 = 6, while (18, 12) subtracts the other way.
INSTANTIATE_TEST_SUITE_P(
    Positive, BinaryGcdTest,
    testing::Values(GcdCase{186571, 101521, 7}, GcdCase{101521, 186571, 7}, GcdCase{7, 7, 7},
                    // The shared power of two is gathered in the multiplier.
                    GcdCase{12, 18, 6}, GcdCase{18, 12, 6}, GcdCase{48, 36, 12},
                    GcdCase{36, 48, 12}, GcdCase{1 << 30, 3 << 20, 1 << 20},
                    GcdCase{1 << 30, 1 << 29, 1 << 29}, GcdCase{96, 640, 32}, GcdCase{1, 99991, 1},
                    GcdCase{99991, 1, 1}, GcdCase{17, 34, 17}, GcdCase{int32_max, int32_max - 1, 1},
                    GcdCase{int32_max - 1, 2, 2}));

// Zero and negative arguments end too, with the GCD of the magnitudes.
INSTANTIATE_TEST_SUITE_P(ZeroAndNegative, BinaryGcdTest,
                         testing::Values(GcdCase{0, 0, 0}, GcdCase{0, 5, 5}, GcdCase{5, 0, 5},
                                         GcdCase{0, 8, 8}, GcdCase{-12, 18, 6}, GcdCase{12, -18, 6},
                                         GcdCase{-12, -18, 6}, GcdCase{-1, 1, 1},
                                         // Equal arguments come back at once, sign and all.
                                         GcdCase{-7, -7, -7},
                                         GcdCase{int32_min, int32_min, int32_min},
                                         GcdCase{int32_min, 6, 2}, GcdCase{int32_max, int32_min, 1},
                                         GcdCase{int32_min, 1 << 30, 1 << 30},
                                         // 2^31 does not fit: its 32-bit pattern comes back.
                                         GcdCase{int32_min, 0, int32_min},
                                         GcdCase{0, int32_min, int32_min}));

TEST(BinaryGcdRandom, AgreesWithStdGcdOnRandomPairs) {
  std::mt19937 random(2024);
  // The lowest value is left out because std::gcd needs each magnitude to be representable in the
  // argument type, and 2^31 is not.
  std::uniform_int_distribution<std::int32_t> any(int32_min + 1, int32_max);
  std::uniform_int_distribution<std::int32_t> small(0, 1 << 12);
  for (int i = 0; i < 100000; ++i) {
    // Half the pairs share a large factor, so that the GCD is seldom 1.
    std::int32_t x = any(random);
    std::int32_t y = any(random);
    if (i % 2 == 0) {
      // Adding 1 keeps f between 1 and 4097, so the divisions below never divide by zero.
      const std::int32_t f = small(random) + 1;
      // Rounds x toward zero to a multiple of 8f and y to one of f: with f = 10, 1000 becomes 960
      // and 1007 becomes 1000.
      x = x / f / 8 * f * 8;
      y = y / f * f;
    }
    // Equal arguments come back with their sign, whereas std::gcd gives a magnitude, so a negative
    // equal pair would not match.
    if (x == y) {
      continue;
    }
    EXPECT_EQ(binary_gcd(x, y), std::gcd(x, y)) << "binary_gcd(" << x << ", " << y << ")";
  }
}

}  // namespace
