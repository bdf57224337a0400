// Every divisor scan that this build holds, the one write_divisors picks
// included, against the plain n % k form. The expected lists are worked out
// once for the whole binary and shared by every scan, so that a build with
// several scans, or one run under an emulator, stays quick. A scan whose
// instructions this CPU lacks is skipped, and says why; but where
// /proc/cpuinfo lists them its tests fail instead, so that on a CPU with
// AVX-512 the tests named .../avx512 cannot pass untried. "avx512_stand_in"
// is the AVX-512 scan's own file on a portable stand-in for its intrinsics
// (support/avx512_stand_in.h says what that checks), which runs on any CPU.
#include "divisor_scan_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if defined(DIVISOR_SCAN_STAND_IN_BUILT)
#include "avx512_stand_in.h"
#endif
#include "cpu_reading.h"
#include "divisor_list.h"
#include "factored_divisors.h"
#include "plain_divisors.h"
#include "test_names.h"
#include "trial_divisors.h"

namespace {

constexpr std::int32_t int32_max = 2147483647;
constexpr std::int32_t dense_end = 1 << 20;

struct TriedScan {
  const char* name;
  DivisorScan write;
  bool runs_here;
  const char* why;  // what the CPU lacks, when it does not run here
  [[maybe_unused]] friend void PrintTo(const TriedScan& k, std::ostream* os) {
    *os << k.name;
  }
};

[[maybe_unused]] std::vector<TriedScan> tried_scans() {
#if defined(AVX512_STAND_IN_TESTS_ALONE)
  return {{"avx512 stand-in", write_divisors_avx512_stand_in, true, nullptr}};
#else
  std::vector<TriedScan> all = {
      {"chosen", [](std::int32_t n, std::int32_t* values) { return write_divisors(n, values); },
       true, nullptr},
  };
  // Whether a scan runs here is read from the CPU by cpuid, not taken from
  // the scan's own check, so that a wrong check cannot leave a scan untried.
  for (const NamedDivisorScan& scan : divisor_scans()) {
    const CpuReading cpu = read_cpu_for(scan.name);
    all.push_back({scan.name, scan.write, cpu.runs, cpu.why});
  }
#if defined(DIVISOR_SCAN_STAND_IN_BUILT)
  all.push_back({"avx512 stand-in", write_divisors_avx512_stand_in, true, nullptr});
#endif
  return all;
#endif
}

// The x86 scans and the flags that /proc/cpuinfo lists for their
// instructions.
struct ScanFlags {
  const char* scan;
  std::vector<std::string> flags;
};

[[maybe_unused]] const std::vector<ScanFlags>& x86_scan_flags() {
  static const std::vector<ScanFlags> table = {
      {"avx512", {"avx512f", "avx512bw"}},
      {"avx2", {"avx2"}},
      {"sse4.1", {"sse4_1"}},
  };
  return table;
}

// The flags of the first processor in /proc/cpuinfo, which Linux lists only
// where the OS also saves the registers they use; none elsewhere, and none
// under an emulator, where the file is the host's, not the emulated CPU's.
[[maybe_unused]] const std::vector<std::string>& cpuinfo_flags() {
  static const std::vector<std::string> flags = [] {
    std::vector<std::string> listed;
#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__)) && \
    !defined(TESTS_RUN_UNDER_EMULATOR)
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
      if (line.starts_with("flags") && line.find(':') != std::string::npos) {
        std::istringstream words(line.substr(line.find(':') + 1));
        std::string flag;
        while (words >> flag) {
          listed.push_back(flag);
        }
        break;
      }
    }
#endif
    return listed;
  }();
  return flags;
}

// The flags that /proc/cpuinfo lists for scan, as "avx512f avx512bw", or
// empty where it does not list them all (or the scan is none of x86's).
[[maybe_unused]] std::string cpuinfo_lists(std::string_view scan) {
  for (const ScanFlags& entry : x86_scan_flags()) {
    if (scan != entry.scan) {
      continue;
    }
    std::string named;
    for (const std::string& flag : entry.flags) {
      if (std::find(cpuinfo_flags().begin(), cpuinfo_flags().end(), flag) ==
          cpuinfo_flags().end()) {
        return "";
      }
      named += (named.empty() ? "" : " ") + flag;
    }
    return named;
  }
  return "";
}

// A list's length and a hash of its entries in order.
struct Fingerprint {
  std::uint64_t hash;
  std::int32_t count;
  bool operator==(const Fingerprint&) const = default;
};

constexpr std::uint64_t hash_start = 14695981039346656037U;

[[maybe_unused]] std::uint64_t hash_step(std::uint64_t hash, std::int32_t value) {
  return (hash ^ static_cast<std::uint32_t>(value)) * 1099511628211U;
}

[[maybe_unused]] Fingerprint fingerprint(const std::int32_t* values, std::int32_t count) {
  std::uint64_t hash = hash_start;
  for (std::int32_t t = 0; t < count; ++t) {
    hash = hash_step(hash, values[t]);
  }
  return {hash, count};
}

// The plain form's list of every n below 2^20, as fingerprints, built the
// other way round: each k from 2 goes to its multiples from k * k on, so every
// n collects k and n / k in ascending k, exactly as the plain form writes
// them, for a small part of the plain form's cost.
[[maybe_unused]] const std::vector<Fingerprint>& dense_lists() {
  static const std::vector<Fingerprint> lists = [] {
    std::vector<Fingerprint> built(dense_end, Fingerprint{hash_step(hash_start, 1), 1});
    for (std::int32_t k = 2; k * k < dense_end; ++k) {
      // n = k * cofactor, so that no division is made.
      for (std::int32_t n = k * k, cofactor = k; n < dense_end; n += k, ++cofactor) {
        Fingerprint& f = built[static_cast<std::size_t>(n)];
        f.hash = hash_step(f.hash, k);
        ++f.count;
        if (cofactor != k) {
          f.hash = hash_step(f.hash, cofactor);
          ++f.count;
        }
      }
    }
    for (std::int32_t n = 0; n < dense_end; ++n) {
      Fingerprint& f = built[static_cast<std::size_t>(n)];
      f.hash = hash_step(f.hash, n);
      ++f.count;
    }
    return built;
  }();
  return lists;
}

// Numbers with their plain lists, as write_divisors_plain writes them, worked
// out from each number's factors so that the suite stays quick under an
// emulator.
struct Cases {
  std::vector<std::int32_t> numbers;
  std::vector<std::vector<std::int32_t>> lists;
};

[[maybe_unused]] Cases plain_lists(const std::vector<std::int32_t>& numbers) {
  Cases cases{numbers, {}};
  std::int32_t values[1600];
  for (const std::int32_t n : numbers) {
    cases.lists.emplace_back(values, values + write_divisors_by_factors(n, values));
  }
  return cases;
}

[[maybe_unused]] bool is_prime(std::int32_t p) {
  for (std::int32_t d = 2; d * d <= p; ++d) {
    if (p % d == 0) {
      return false;
    }
  }
  return p >= 2;
}

[[maybe_unused]] const Cases& random_cases() {
  static const Cases cases = [] {
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> any(2, int32_max);
    constexpr int count = 3000;
    std::vector<std::int32_t> numbers;
    numbers.reserve(count);
    for (int i = 0; i < count; ++i) {
      numbers.push_back(any(random));
    }
    return plain_lists(numbers);
  }();
  return cases;
}

// p * p and its neighbours for every prime p up to 46341: the root is the last
// k tried, and the list ends on it once.
[[maybe_unused]] const Cases& prime_square_cases() {
  static const Cases cases = [] {
    std::vector<std::int32_t> numbers;
    for (std::int32_t p = 2; p <= 46341; ++p) {
      if (is_prime(p)) {
        const std::int64_t square = std::int64_t{p} * p;
        for (const std::int64_t n : {square - 1, square, square + 1}) {
          if (n <= int32_max) {
            numbers.push_back(static_cast<std::int32_t>(n));
          }
        }
      }
    }
    return plain_lists(numbers);
  }();
  return cases;
}

// n whose root r lies on or beside an edge of a block of 64 k, or a power of
// two where the bound of the blocks changes: r * r, r * r + 1 and
// (r + 1) * (r + 1) - 1 all have root r.
[[maybe_unused]] std::vector<std::int32_t> block_edge_numbers() {
  std::vector<std::int32_t> roots;
  for (std::int32_t edge = 0; edge <= largest_trial_divisor + 2; edge += 64) {
    for (std::int32_t r = edge - 2; r <= edge + 1; ++r) {
      roots.push_back(r);
    }
  }
  for (std::int32_t power = 2; power <= 32768; power *= 2) {
    for (std::int32_t r = power - 2; r <= power + 2; ++r) {
      roots.push_back(r);
    }
  }
  std::vector<std::int32_t> numbers;
  for (const std::int32_t r : roots) {
    const std::int64_t square = std::int64_t{r} * r;
    for (const std::int64_t n : {square, square + 1, square + 2 * std::int64_t{r}}) {
      if (r >= 1 && n >= 2 && n <= int32_max) {
        numbers.push_back(static_cast<std::int32_t>(n));
      }
    }
  }
  return numbers;
}

[[maybe_unused]] const Cases& block_edge_cases() {
  static const Cases cases = plain_lists(block_edge_numbers());
  return cases;
}

// The top of the range, and a few numbers rich in divisors.
[[maybe_unused]] const Cases& top_cases() {
  static const Cases cases = [] {
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = int32_max; n > int32_max - 64; --n) {
      numbers.push_back(n);
    }
    for (const std::int32_t n : {2095133040, 2147395600, 2147395599, 1102701600, 49999998, 33550336,
                                 16777216, 1073741824}) {
      numbers.push_back(n);
    }
    return plain_lists(numbers);
  }();
  return cases;
}

// Even numbers 2^s m, s from 1 to 30, whose odd part m is a product of the
// odd primes up to 23: for each s and each count of divisors that such an m
// below 2^31 >> s has, the least and the greatest m with it. Their lists of
// k, the odd divisors and their doublings, run from a few k to hundreds, on
// both sides of the length where the scans stop counting and merge, with
// roots up to the top of the range.
[[maybe_unused]] const Cases& even_rich_cases() {
  static const Cases cases = [] {
    constexpr std::int32_t primes[] = {3, 5, 7, 11, 13, 17, 19, 23};
    struct Odd {
      std::int32_t m;
      int divisors;
    };
    std::vector<Odd> odd = {{1, 1}};
    for (const std::int32_t p : primes) {
      const std::size_t before = odd.size();
      for (std::size_t i = 0; i < before; ++i) {
        std::int64_t m = odd[i].m;
        for (int e = 1; (m *= p) <= int32_max; ++e) {
          odd.push_back({static_cast<std::int32_t>(m), odd[i].divisors * (e + 1)});
        }
      }
    }
    std::vector<std::int32_t> numbers;
    for (int s = 1; s <= 30; ++s) {
      const std::int32_t limit = int32_max >> s;
      std::vector<Odd> least(1600, Odd{0, 0});
      std::vector<Odd> greatest(1600, Odd{0, 0});
      for (const Odd& o : odd) {
        const auto at = static_cast<std::size_t>(o.divisors);
        if (o.m <= limit && at < least.size()) {
          if (least[at].m == 0 || o.m < least[at].m) {
            least[at] = o;
          }
          greatest[at].m = std::max(greatest[at].m, o.m);
        }
      }
      for (std::size_t at = 0; at < least.size(); ++at) {
        for (const std::int32_t m : {least[at].m, greatest[at].m}) {
          if (m != 0) {
            numbers.push_back(m << s);
          }
        }
      }
    }
    return plain_lists(numbers);
  }();
  return cases;
}

// The scan's list for n against the plain form's, entry by entry.
testing::AssertionResult same_list(const TriedScan& scan, std::int32_t n, const std::int32_t* plain,
                                   std::int32_t expected) {
  std::int32_t fast[1600];
  const std::int32_t count = scan.write(n, fast);
  if (count != expected) {
    return testing::AssertionFailure()
           << scan.name << ", n = " << n << ": " << count << " entries, not " << expected;
  }
  for (std::int32_t t = 0; t < count; ++t) {
    if (fast[t] != plain[t]) {
      return testing::AssertionFailure() << scan.name << ", n = " << n << ": entry " << t << " is "
                                         << fast[t] << ", not " << plain[t];
    }
  }
  return testing::AssertionSuccess();
}

[[maybe_unused]] testing::AssertionResult same_list(const TriedScan& scan, std::int32_t n) {
  std::int32_t plain[1600];
  return same_list(scan, n, plain, write_divisors_plain(n, plain));
}

// Every scan that runs here, against the plain lists of cases: one test for
// all of them, so that the plain lists are worked out once.
[[maybe_unused]] testing::AssertionResult every_scan_matches(const Cases& cases) {
  for (const TriedScan& scan : tried_scans()) {
    if (!scan.runs_here) {
      continue;
    }
    for (std::size_t i = 0; i < cases.numbers.size(); ++i) {
      const std::vector<std::int32_t>& plain = cases.lists[i];
      testing::AssertionResult result =
          same_list(scan, cases.numbers[i], plain.data(), static_cast<std::int32_t>(plain.size()));
      if (!result) {
        return result;
      }
    }
  }
  return testing::AssertionSuccess();
}

// This file is built as three test executables, each holding a part of the
// tests below, so that the presets choose the longest by their labels
// (tests/CMakeLists.txt): each scan of the library alone and the references,
// EveryScan (EVERY_SCAN_TESTS_ALONE), and the AVX-512 stand-in alone
// (AVX512_STAND_IN_TESTS_ALONE).
#if !defined(EVERY_SCAN_TESTS_ALONE)
class DivisorScanTest : public testing::TestWithParam<TriedScan> {
 protected:
  // Skipped only where the CPU, read by cpuid rather than the scan's own
  // check, lacks the scan's instructions; failed instead where /proc/cpuinfo
  // lists them.
  void SetUp() override {
    const TriedScan& scan = GetParam();
    if (scan.runs_here) {
      return;
    }
    if (const std::string listed = cpuinfo_lists(scan.name); !listed.empty()) {
      FAIL() << scan.name << ": /proc/cpuinfo lists " << listed
             << ", yet the scan is not tried here, as cpuid reads: " << scan.why;
    }
    GTEST_SKIP() << scan.name << ": " << scan.why;
  }
};

TEST_P(DivisorScanTest, MatchesThePlainFormOnEveryNumberBelow2To20) {
  const std::vector<Fingerprint>& plain = dense_lists();
  std::int32_t fast[1600];
  for (std::int32_t n = 2; n < dense_end; ++n) {
    const std::int32_t count = GetParam().write(n, fast);
    if (fingerprint(fast, count) != plain[static_cast<std::size_t>(n)]) {
      // Name the first entry that differs.
      ASSERT_TRUE(same_list(GetParam(), n));
      FAIL() << GetParam().name << ", n = " << n << ": the list differs from the plain form's";
    }
  }
}

// Outside the routine's range no k is tried, as in the plain form: 1, then n.
TEST_P(DivisorScanTest, ListsOneAndNBelowTwo) {
  for (const std::int32_t n : {1, 0, -1, -36, -2147483647 - 1}) {
    ASSERT_TRUE(same_list(GetParam(), n));
  }
}

INSTANTIATE_TEST_SUITE_P(Scans, DivisorScanTest, testing::ValuesIn(tried_scans()),
                         NamedAfterCase());
#endif

#if defined(EVERY_SCAN_TESTS_ALONE)
TEST(EveryScan, MatchesThePlainFormOnRandomNumbers) {
  ASSERT_TRUE(every_scan_matches(random_cases()));
}

TEST(EveryScan, MatchesThePlainFormOnSquaresOfPrimesAndTheirNeighbours) {
  ASSERT_TRUE(every_scan_matches(prime_square_cases()));
}

TEST(EveryScan, MatchesThePlainFormWhereTheRootMeetsABlockEdgeOrAPowerOfTwo) {
  ASSERT_TRUE(every_scan_matches(block_edge_cases()));
}

TEST(EveryScan, MatchesThePlainFormAtTheTopOfTheRange) {
  ASSERT_TRUE(every_scan_matches(top_cases()));
}

TEST(EveryScan, MatchesThePlainFormOnEvenNumbersRichInOddDivisors) {
  ASSERT_TRUE(every_scan_matches(even_rich_cases()));
}

// A list is written within its own length, as the holder's capacity is
// only that (divisor_list.h): every entry past the count keeps what it held,
// for the even numbers rich in divisors and the random ones.
TEST(EveryScan, WritesNothingPastTheList) {
  constexpr std::int32_t untouched = -7;
  std::int32_t values[1600 + 64];
  for (const TriedScan& scan : tried_scans()) {
    if (!scan.runs_here) {
      continue;
    }
    for (const Cases* cases : {&even_rich_cases(), &random_cases()}) {
      for (const std::int32_t n : cases->numbers) {
        std::fill(std::begin(values), std::end(values), untouched);
        const std::int32_t count = scan.write(n, values);
        ASSERT_TRUE(std::all_of(values + count, std::end(values),
                                [](std::int32_t v) { return v == untouched; }))
            << scan.name << ", n = " << n << ": an entry past the list's " << count << " written";
      }
    }
  }
}

// Each n is decided afresh: a call right after one for a number with more
// blocks, and divisors in nearly all of them, lists exactly the plain form's,
// whatever the first call left behind. Every 16th of the block-edge cases,
// whose roots cover the whole range, and the plain lists of those alone, so
// that the suite stays quick under an emulator.
TEST(EveryScan, ListsEachNumberAfreshAfterOneWithMoreBlocks) {
  const std::vector<std::int32_t> edges = block_edge_numbers();
  std::vector<std::int32_t> numbers;
  for (std::size_t i = 0; i < edges.size(); i += 16) {
    numbers.push_back(edges[i]);
  }
  const Cases cases = plain_lists(numbers);
  std::int32_t scratch[1600];
  for (const TriedScan& scan : tried_scans()) {
    if (!scan.runs_here) {
      continue;
    }
    for (std::size_t i = 0; i < cases.numbers.size(); ++i) {
      scan.write(2095133040, scratch);
      const std::vector<std::int32_t>& plain = cases.lists[i];
      ASSERT_TRUE(
          same_list(scan, cases.numbers[i], plain.data(), static_cast<std::int32_t>(plain.size())))
          << "after n = 2095133040";
    }
  }
}
#endif

#if !defined(EVERY_SCAN_TESTS_ALONE) && !defined(AVX512_STAND_IN_TESTS_ALONE)
// Where /proc/cpuinfo lists an x86 scan's instructions, a build that chooses
// its scan at run time holds that scan, and the reading that the tests above
// skip by says that it runs: on a CPU with AVX-512 the AVX-512 scan's tests
// can be neither left out of the build nor skipped.
TEST(ScansOfThisCpu, EachScanThatProcCpuinfoListsIsBuiltAndTried) {
  if (cpuinfo_flags().empty()) {
    GTEST_SKIP() << "no flags read from /proc/cpuinfo: not x86 Linux, or under an emulator";
  }
  if (divisor_scans().size() == 1) {
    GTEST_SKIP() << "this build holds one scan, " << divisor_scans()[0].name
                 << ", used without a check";
  }
  for (const ScanFlags& entry : x86_scan_flags()) {
    const std::string listed = cpuinfo_lists(entry.scan);
    if (listed.empty()) {
      continue;
    }
    bool built = false;
    for (const NamedDivisorScan& scan : divisor_scans()) {
      built = built || std::string_view(scan.name) == entry.scan;
    }
    EXPECT_TRUE(built) << "/proc/cpuinfo lists " << listed << ", but this build holds no "
                       << entry.scan << " scan";
    const CpuReading cpu = read_cpu_for(entry.scan);
    EXPECT_TRUE(cpu.runs) << "/proc/cpuinfo lists " << listed << ", but cpuid reads for "
                          << entry.scan << ": " << (cpu.runs ? "" : cpu.why);
  }
}

// The sieve that the dense test relies on writes the plain form's lists.
TEST(DenseReference, IsThePlainFormsList) {
  const std::vector<Fingerprint>& sieved = dense_lists();
  std::int32_t plain[1600];
  for (std::int32_t n = 0; n < dense_end; n += n < 32768 ? 1 : 61) {
    const Fingerprint expected = fingerprint(plain, write_divisors_plain(n, plain));
    ASSERT_EQ(sieved[static_cast<std::size_t>(n)], expected) << "n = " << n;
  }
}

// The factored lists that the tests above expect are the plain form's: on
// every n up to 40000, on squares of primes and their neighbours (a prime
// factor as large as the root, or a prime past the last small prime), on
// prime powers, the top of the range and random numbers.
TEST(FactoredReference, IsThePlainFormsList) {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = -3; n <= 40000; ++n) {
    numbers.push_back(n);
  }
  for (const std::int64_t p : {2, 3, 46307, 46309, 46327, 46337}) {
    for (const std::int64_t n : {p * p - 1, p * p, p * p + 1, 2 * p * p}) {
      if (n <= int32_max) {
        numbers.push_back(static_cast<std::int32_t>(n));
      }
    }
  }
  for (std::int64_t power = 2; power <= int32_max; power *= 2) {
    for (std::int64_t n = power; n <= int32_max; n *= 3) {
      numbers.push_back(static_cast<std::int32_t>(n));
    }
  }
  for (const std::int32_t n : top_cases().numbers) {
    numbers.push_back(n);
  }
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int32_t> any(2, int32_max);
  for (int i = 0; i < 300; ++i) {
    numbers.push_back(any(random));
  }
  std::int32_t plain[1600];
  std::int32_t factored[1600];
  for (const std::int32_t n : numbers) {
    const std::int32_t count = write_divisors_by_factors(n, factored);
    ASSERT_EQ(std::vector<std::int32_t>(factored, factored + count),
              std::vector<std::int32_t>(plain, plain + write_divisors_plain(n, plain)))
        << "n = " << n;
  }
}

#endif

}  // namespace
