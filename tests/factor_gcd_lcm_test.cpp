// merge_factor_lists on pairs of lists stated as literals (shared primes,
// primes of one list alone, empty lists), and factor-gcd-lcm's whole report
// for chosen pairs of numbers, captured from standard output.
#include "factor_gcd_lcm.h"

#include <gtest/gtest.h>

#include "capture.h"
#include "factor_pairs.h"
#include "test_names.h"

namespace {

// The pairs are a prime and its exponent, with primes ascending in the inputs and in both results.
// The name identifies the case in test output.
struct MergeCase {
  const char* name;
  Pairs first;
  Pairs second;
  Pairs gcd;
  Pairs lcm;
  friend void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
  }
};

class MergeFactorListsTest : public testing::TestWithParam<MergeCase> {};

TEST_P(MergeFactorListsTest, BuildsGcdAndLcmLists) {
  const MergeCase& c = GetParam();
  const FactorList first = make_factor_list(c.first);
  const FactorList second = make_factor_list(c.second);
  // Stale pairs in the outputs must be overwritten, not appended to.
  FactorList gcd_list = make_factor_list({{97, 9}, {101, 9}});
  // Both outputs start with a count above 0 and with primes that occur in no case, so a pair left
  // over from before shows up in the comparison, even where the expected list is empty.
  FactorList lcm_list = make_factor_list({{97, 9}});
  merge_factor_lists(first, second, gcd_list, lcm_list);
  EXPECT_EQ(pairs_of(gcd_list), c.gcd) << c.name;
  EXPECT_EQ(pairs_of(lcm_list), c.lcm) << c.name;
  EXPECT_EQ(pairs_of(first), c.first) << c.name << ": inputs are read only";
  EXPECT_EQ(pairs_of(second), c.second) << c.name << ": inputs are read only";
}

// 541008 and 951048 as factor lists, the same two numbers that the first report case below passes
// as integers.
const Pairs a541008 = {{2, 4}, {3, 2}, {13, 1}, {17, 2}};
const Pairs b951048 = {{2, 3}, {3, 3}, {7, 1}, {17, 1}, {37, 1}};

// A shared prime goes to the GCD with the smaller exponent and to the LCM with the larger; a prime
// of one list goes to the LCM alone. For 541008 and 951048, 2 has exponents 4 and 3, so the GCD
// gets (2 3) and the LCM (2 4), while 7 is in the LCM only. The leftover cases have one list run
// out first, on either side, so that the rest of the other must still be carried over.
INSTANTIATE_TEST_SUITE_P(
    Cases, MergeFactorListsTest,
    testing::Values(
        MergeCase{"built-in numbers",
                  a541008,
                  b951048,
                  {{2, 3}, {3, 2}, {17, 1}},
                  {{2, 4}, {3, 3}, {7, 1}, {13, 1}, {17, 2}, {37, 1}}},
        MergeCase{"built-in numbers swapped",
                  b951048,
                  a541008,
                  {{2, 3}, {3, 2}, {17, 1}},
                  {{2, 4}, {3, 3}, {7, 1}, {13, 1}, {17, 2}, {37, 1}}},
        MergeCase{"first empty", {}, b951048, {}, b951048},
        MergeCase{"second empty", a541008, {}, {}, a541008},
        MergeCase{"both empty", {}, {}, {}, {}},
        MergeCase{"no common prime",
                  {{2, 1}, {5, 2}},
                  {{3, 4}, {7, 1}},
                  {},
                  {{2, 1}, {3, 4}, {5, 2}, {7, 1}}},
        MergeCase{
            "leftover of the first", {{11, 1}}, {{2, 5}, {3, 1}}, {}, {{2, 5}, {3, 1}, {11, 1}}},
        MergeCase{"leftover of the second",
                  {{2, 5}, {3, 1}},
                  {{11, 1}, {13, 2}},
                  {},
                  {{2, 5}, {3, 1}, {11, 1}, {13, 2}}},
        MergeCase{"leftovers after a shared prime",
                  {{2, 1}, {3, 2}, {5, 1}},
                  {{2, 3}},
                  {{2, 1}},
                  {{2, 3}, {3, 2}, {5, 1}}},
        MergeCase{"equal lists", a541008, a541008, a541008, a541008},
        MergeCase{"both end on the same prime",
                  {{2, 1}, {7, 2}},
                  {{3, 1}, {7, 5}},
                  {{7, 2}},
                  {{2, 1}, {3, 1}, {7, 5}}}),
    NamedAfterCase());

struct ReportCase {
  std::int32_t first;
  std::int32_t second;
  const char* expected;
  friend void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.first << " and " << c.second;
  }
};

class GcdLcmReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(GcdLcmReportTest, PrintsTheWholeReport) {
  const ReportCase& c = GetParam();
  EXPECT_EQ(capture_stdout([&] { print_gcd_lcm_report(c.first, c.second); }), c.expected)
      << "numbers " << c.first << " and " << c.second;
}

// The GCD 2^3 * 3^2 * 17 is 1224, and the LCM is 541008 / 1224 * 951048 = 420363216, printed once
// as an integer and once from the floating value. Each pair brings its own leading space, so an
// empty list leaves an empty line, or two spaces between the equals signs after PGCD.
INSTANTIATE_TEST_SUITE_P(
    Cases, GcdLcmReportTest,
    testing::Values(
        ReportCase{541008, 951048,
                   " n1 = 541008\n n2 = 951048\n\n (2 4) (3 2) (13 1) (17 2)\n (2 3) (3 3) (7 1) "
                   "(17 1) (37 1)\n\n PGCD = (2 3) (3 2) (17 1)  = 1224\n \n PPCM = (2 4) (3 3) (7 "
                   "1) (13 1) (17 2) (37 1)  = 420363216  420363216\n\n "},
        // No common prime: the GCD list is empty and its value 1.
        ReportCase{10, 21,
                   " n1 = 10\n n2 = 21\n\n (2 1) (5 1)\n (3 1) (7 1)\n\n PGCD =  = 1\n \n PPCM = "
                   "(2 1) (3 1) (5 1) (7 1)  = 210  210\n\n "},
        // One number is 1: its list is empty, the LCM is the other number.
        ReportCase{1, 12,
                   " n1 = 1\n n2 = 12\n\n\n (2 2) (3 1)\n\n PGCD =  = 1\n \n PPCM = (2 2) (3 1)  = "
                   "12  12\n\n "},
        // An LCM past 32 bits: the integer is held at the top of the range while
        // the floating value shows the true one.
        ReportCase{99991, 99989,
                   " n1 = 99991\n n2 = 99989\n\n (99991 1)\n (99989 1)\n\n PGCD =  = 1\n \n PPCM "
                   "= (99989 1) (99991 1)  = 2147483647  9998000099\n\n "}));

}  // namespace
