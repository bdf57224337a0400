// int_power, its wrapping products included, and factor-check's report for
// chosen numbers, captured from standard output: the pairs and the number
// rebuilt with integer powers, with "faux" where it differs.
#include "factor_check.h"

#include <gtest/gtest.h>

#include <limits>

#include "capture.h"

namespace {

struct IntPowerCase {
  std::int32_t base;
  std::int32_t exponent;
  std::int32_t expected;
  friend void PrintTo(const IntPowerCase& c, std::ostream* os) {
    *os << c.base << "^" << c.exponent;
  }
};

class IntPowerTest : public testing::TestWithParam<IntPowerCase> {};

TEST_P(IntPowerTest, MultipliesExponentTimes) {
  const auto& [base, exponent, expected] = GetParam();
  EXPECT_EQ(int_power(base, exponent), expected) << "int_power(" << base << ", " << exponent << ")";
}

// 3^19 = 1162261467 is the largest power of 3 that fits in 32 signed bits, and 2^30 the largest
// power of 2. One step further, 2^31 wraps to the minimum, and 2^32 leaves no bit set.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntPowerTest,
    testing::Values(IntPowerCase{2, 1, 2}, IntPowerCase{2, 10, 1024}, IntPowerCase{17, 2, 289},
                    IntPowerCase{1237, 1, 1237}, IntPowerCase{3, 19, 1162261467},
                    IntPowerCase{2, 30, 1073741824}, IntPowerCase{2147483647, 1, 2147483647},
                    IntPowerCase{-3, 3, -27},
                    // Exponents below 1 are outside what factorize yields: base comes back.
                    IntPowerCase{5, 0, 5},
                    // Past 32 bits the product wraps instead of overflowing.
                    IntPowerCase{2, 31, std::numeric_limits<std::int32_t>::min()},
                    IntPowerCase{2, 32, 0}));

struct CheckCase {
  std::int32_t number;
  const char* expected;
  friend void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << "number " << c.number;
  }
};

class FactorCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(FactorCheckTest, PrintsPairsAndTheRebuiltNumber) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(capture_stdout([&] { print_factor_check(c.number); }), c.expected)
      << "number " << c.number;
}

// Without pairs, the line breaks before and after them meet, hence four in a row. The sign
// matters: 1857344367 has five pairs, while its negative has none, rebuilds to 1 and is flagged.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactorCheckTest,
    testing::Values(
        CheckCase{1857344367,
                  "\n nombre = 1857344367\n\n(3 1)(17 1)(59 1)(499 1)(1237 1)\n\n*** 1857344367 "},
        CheckCase{1024, "\n nombre = 1024\n\n(2 10)\n\n*** 1024 "},
        CheckCase{2147483646,
                  "\n nombre = 2147483646\n\n(2 1)(3 2)(7 1)(11 1)(31 1)(151 1)(331 1)\n\n*** "
                  "2147483646 "},
        // 1 has no pairs and rebuilds to 1: no flag.
        CheckCase{1, "\n nombre = 1\n\n\n\n*** 1 "},
        // Below 1 the empty list still rebuilds to 1, which differs: flagged.
        CheckCase{0, "\n nombre = 0\n\n\n\n*** 1 *****faux******"},
        CheckCase{-1857344367, "\n nombre = -1857344367\n\n\n\n*** 1 *****faux******"}));

}  // namespace
