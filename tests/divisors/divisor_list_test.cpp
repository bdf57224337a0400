// list_divisors, the programs' one entry to the divisor lists: each divisor
// beside its cofactor in the order the reports print, every number up to
// 20000 against a sieve's lists, and a list refilled from scratch. The scans
// behind it have their own tests (divisor_scans_test.cpp).
#include "divisor_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Room for the most divisors a 32-bit number has.
using LargeList = DivisorList<1600>;

std::vector<std::int32_t> divisors_of(std::int32_t n) {
  LargeList list;
  list_divisors(n, list);
  return {list.values, list.values + list.count};
}

struct OrderCase {
  std::int32_t n;
  std::vector<std::int32_t> expected;
  friend void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << "n = " << c.n;
  }
};

class ListDivisorsOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(ListDivisorsOrderTest, ListsEachDivisorBesideItsCofactor) {
  const auto& [n, expected] = GetParam();
  EXPECT_EQ(divisors_of(n), expected) << "list_divisors(" << n << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListDivisorsOrderTest,
    testing::Values(
        OrderCase{2, {1, 2}}, OrderCase{3, {1, 3}}, OrderCase{4, {1, 2, 4}},
        OrderCase{12, {1, 2, 6, 3, 4, 12}}, OrderCase{16, {1, 2, 8, 4, 16}},
        OrderCase{36, {1, 2, 18, 3, 12, 4, 9, 6, 36}}, OrderCase{97, {1, 97}},
        OrderCase{99, {1, 3, 33, 9, 11, 99}}, OrderCase{2147483647, {1, 2147483647}},
        // The square of the largest prime below 46341: the last k tried
        // is near the top of the range, and the root is listed once.
        OrderCase{2147117569, {1, 46337, 2147117569}},
        OrderCase{2147483646,
                  {1,         2,     1073741823, 3,     715827882, 6,     357913941, 7,
                   306783378, 9,     238609294,  11,    195225786, 14,    153391689, 18,
                   119304647, 21,    102261126,  22,    97612893,  31,    69273666,  33,
                   65075262,  42,    51130563,   62,    34636833,  63,    34087042,  66,
                   32537631,  77,    27889398,   93,    23091222,  99,    21691754,  126,
                   17043521,  151,   14221746,   154,   13944699,  186,   11545611,  198,
                   10845877,  217,   9896238,    231,   9296466,   279,   7697074,   302,
                   7110873,   331,   6487866,    341,   6297606,   434,   4948119,   453,
                   4740582,   462,   4648233,    558,   3848537,   651,   3298746,   662,
                   3243933,   682,   3148803,    693,   3098822,   906,   2370291,   993,
                   2162622,   1023,  2099202,    1057,  2031678,   1302,  1649373,   1359,
                   1580194,   1386,  1549411,    1661,  1292886,   1953,  1099582,   1986,
                   1081311,   2046,  1049601,    2114,  1015839,   2317,  926838,    2387,
                   899658,    2718,  790097,     2979,  720874,    3069,  699734,    3171,
                   677226,    3322,  646443,     3641,  589806,    3906,  549791,    4634,
                   463419,    4681,  458766,     4774,  449829,    4983,  430962,    5958,
                   360437,    6138,  349867,     6342,  338613,    6951,  308946,    7161,
                   299886,    7282,  294903,     9362,  229383,    9513,  225742,    9966,
                   215481,    10261, 209286,     10923, 196602,    11627, 184698,    13902,
                   154473,    14043, 152922,     14322, 149943,    14949, 143654,    19026,
                   112871,    20522, 104643,     20853, 102982,    21483, 99962,     21846,
                   98301,     23254, 92349,      25487, 84258,     28086, 76461,     29898,
                   71827,     30783, 69762,      32767, 65538,     32769, 65534,     34881,
                   61566,     41706, 51491,      42129, 50974,     42966, 49981,     2147483646}}));

// Every divisor once, 1 first and n last, against the lists of a sieve: each
// d from 1 goes to each of its multiples, so every n collects its divisors in
// ascending order without a single division.
TEST(ListDivisors, HoldsExactlyTheDivisorsOfEveryNumberUpTo20000) {
  constexpr std::int32_t last = 20000;
  std::vector<std::vector<std::int32_t>> sieved(last + 1);
  for (std::int32_t d = 1; d <= last; ++d) {
    for (std::int32_t m = d; m <= last; m += d) {
      sieved[static_cast<std::size_t>(m)].push_back(d);
    }
  }
  for (std::int32_t n = 2; n <= last; ++n) {
    std::vector<std::int32_t> listed = divisors_of(n);
    ASSERT_EQ(listed.front(), 1) << "n = " << n;
    ASSERT_EQ(listed.back(), n) << "n = " << n;
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed, sieved[static_cast<std::size_t>(n)]) << "n = " << n;
  }
}

TEST(ListDivisors, ProperDivisorsOfPerfectNumbersAddUpToThem) {
  for (const std::int32_t n : {6, 28, 496, 8128, 33550336}) {
    const std::vector<std::int32_t> listed = divisors_of(n);
    std::int64_t sum = 0;
    for (std::size_t t = 0; t + 1 < listed.size(); ++t) {
      sum += listed[t];
    }
    EXPECT_EQ(sum, n) << "n = " << n;
  }
}

TEST(ListDivisors, RefillsTheListFromScratch) {
  DivisorList<100> list;
  list_divisors(96, list);
  list_divisors(7, list);
  EXPECT_EQ(std::vector<std::int32_t>(list.values, list.values + list.count),
            (std::vector<std::int32_t>{1, 7}));
}

}  // namespace
