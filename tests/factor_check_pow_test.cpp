// factor-check-pow's report for chosen numbers, captured from standard
// output: the count of distinct primes, the pairs and the number rebuilt by
// power_product, with "faux" where the rebuilt number differs.
#include "factor_check_pow.h"

#include <gtest/gtest.h>

#include "capture.h"

namespace {

struct CheckCase {
  std::int32_t number;
  const char* expected;
  friend void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << "number " << c.number;
  }
};

class FactorCheckPowTest : public testing::TestWithParam<CheckCase> {};

TEST_P(FactorCheckPowTest, PrintsPairCountPairsAndTheRebuiltNumber) {
  const CheckCase& c = GetParam();
  EXPECT_EQ(capture_stdout([&] { print_factor_check_pow(c.number); }), c.expected)
      << "number " << c.number;
}

// 541008 is 2^4 * 3^2 * 13 * 17^2, so the count is 4 and not 9. The closing flag depends on the
// rebuilt value: an empty list rebuilds to 1, which matches 1 but neither 0 nor -8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactorCheckPowTest,
    testing::Values(
        CheckCase{1857344367,
                  "nombre = 1857344367\n\n*** 5 ***(3 1)(17 1)(59 1)(499 1)(1237 1)\n\n*** "
                  "1857344367 "},
        // The count is of distinct primes, not of prime factors with multiplicity.
        CheckCase{541008, "nombre = 541008\n\n*** 4 ***(2 4)(3 2)(13 1)(17 2)\n\n*** 541008 "},
        CheckCase{1, "nombre = 1\n\n*** 0 ***\n\n*** 1 "},
        CheckCase{0, "nombre = 0\n\n*** 0 ***\n\n*** 1 *****faux******"},
        CheckCase{-8, "nombre = -8\n\n*** 0 ***\n\n*** 1 *****faux******"}));

}  // namespace
