// lcm_by_multiples on chosen pairs, and lcm_of_list's and print_lcm_report's
// output captured from standard output, with values given here rather than
// drawn from the clock (random_lcm_clock_test.cpp runs the program itself).
#include "random_lcm.h"

#include <gtest/gtest.h>

#include <vector>

#include "capture.h"

namespace {

struct LcmCase {
  std::int64_t a;
  std::int64_t b;
  std::int64_t expected;
  // GoogleTest finds this by argument-dependent lookup and names the pair in a failure message
  // instead of dumping the struct's bytes.
  friend void PrintTo(const LcmCase& c, std::ostream* os) {
    *os << c.a << ", " << c.b;
  }
};

class LcmByMultiplesTest : public testing::TestWithParam<LcmCase> {};

TEST_P(LcmByMultiplesTest, FindsTheFirstCommonMultiple) {
  // The names bind by position, so they must follow the order in which LcmCase declares its
  // fields.
  const auto& [a, b, expected] = GetParam();
  EXPECT_EQ(lcm_by_multiples(a, b), expected) << "lcm_by_multiples(" << a << ", " << b << ")";
}

// 4, 6 and 6, 4 must both give 12, so argument order cannot matter. 97 and 89 share no factor, so
// the answer is their product, 8633; 2520 is already a multiple of 10 and of 14, so it comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, LcmByMultiplesTest,
                         testing::Values(LcmCase{4, 6, 12}, LcmCase{6, 4, 12}, LcmCase{7, 7, 7},
                                         LcmCase{99, 1, 99}, LcmCase{1, 99, 99},
                                         LcmCase{97, 89, 8633}, LcmCase{2520, 10, 2520},
                                         LcmCase{2520, 14, 2520},
                                         // Running values past 32 bits.
                                         LcmCase{4132280413, 71, 293391909323},
                                         LcmCase{2147483647, 2, 4294967294}));

struct ListCase {
  const char* name;
  std::vector<std::int32_t> values;
  std::int64_t lcm;
  // One line for each value after the first: 12, 35, 8 gives 420, then 840.
  const char* running;  // what lcm_of_list prints
  friend void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
  }
};

class LcmOfListTest : public testing::TestWithParam<ListCase> {};

TEST_P(LcmOfListTest, PrintsEveryRunningValue) {
  const ListCase& c = GetParam();
  // Declared outside the lambda because capture_stdout takes a body that returns nothing; 0 is no
  // case's answer.
  std::int64_t lcm = 0;
  const std::string printed = capture_stdout(
      [&] { lcm = lcm_of_list(c.values.data(), static_cast<std::int32_t>(c.values.size())); });
  // Checked only once standard output is restored: a failure reported inside the body would go
  // into the captured text.
  EXPECT_EQ(lcm, c.lcm) << c.name;
  EXPECT_EQ(printed, c.running) << c.name;
}

// A value that adds no new factor still prints its line, as 10 and 14 do after 2520. The primes'
// product passes 2147483647 at the fourth line, 4132280413, so the running value needs 64 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, LcmOfListTest,
    testing::Values(
        ListCase{"mixed",
                 {12, 35, 8, 9, 10, 14},
                 2520,
                 "\n\n ***ppmc = 420\n ***ppmc = 840\n ***ppmc = 2520\n ***ppmc = 2520\n ***ppmc = "
                 "2520\n"},
        ListCase{"largest primes",
                 {97, 89, 83, 79, 73, 71},
                 293391909323,
                 "\n\n ***ppmc = 8633\n ***ppmc = 716539\n ***ppmc = 56606581\n ***ppmc = "
                 "4132280413\n ***ppmc = 293391909323\n"},
        ListCase{"repeated values",
                 {6, 6, 4, 6, 4, 6},
                 12,
                 "\n\n ***ppmc = 6\n ***ppmc = 12\n ***ppmc = 12\n ***ppmc = 12\n ***ppmc = 12\n"},
        ListCase{"two values", {2, 99}, 198, "\n\n ***ppmc = 198\n"}));

// Each value has one space before it and two after, hence three between neighbours and two before
// the line end.
TEST(PrintLcmReport, PrintsValuesRunningValuesAndResult) {
  const std::int32_t values[] = {12, 35, 8, 9, 10, 14};
  EXPECT_EQ(capture_stdout([&] { print_lcm_report(values, 6); }),
            " 12   35   8   9   10   14  \n\n ***ppmc = 420\n ***ppmc = 840\n ***ppmc = 2520\n "
            "***ppmc = 2520\n ***ppmc = 2520\n\n ppmc = 2520\n\n");
}

}  // namespace
