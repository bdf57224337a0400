// factorize's longest case, apart from the rest of factor_list_test so that
// the test presets can leave it out by its executable's labels
// (tests/CMakeLists.txt): 2^31 trial divisions, each a call into libgcc on a
// CPU without a divide instruction, and plain integer code that no CPU check
// chooses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "factor_list.h"
#include "factor_pairs.h"

namespace {

// The largest prime factor is found only when the trial divisor reaches it,
// here the top of the 32-bit range, which must not be stepped past.
TEST(FactorizeLargestPrime, ReachesTheTopOfTheRange) {
  factorize(std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(pairs_of(factorize_result()), (Pairs{{2147483647, 1}}));
}

}  // namespace
