// Every divisor scan that this build holds, the one write_divisors picks
// included, against the plain n % k form.
#include "divisor_kernels.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "cpu_reading.h"
#include "divisor_list.h"
#include "plain_divisors.h"
#include "test_names.h"

namespace {

struct Kernel {
  const char* name;
  DivisorKernel write;
  bool runs_here;
  friend void PrintTo(const Kernel& k, std::ostream* os) {
    *os << k.name;
  }
};

std::vector<Kernel> kernels() {
  std::vector<Kernel> all = {
      {"chosen", [](std::int32_t n, std::int32_t* values) { return write_divisors(n, values); },
       true},
  };
  for (const NamedDivisorKernel& kernel : divisor_kernels()) {
    all.push_back({kernel.name, kernel.write, kernel.runs_here()});
  }
  return all;
}

class DivisorKernelTest : public testing::TestWithParam<Kernel> {
 protected:
  // Skipped only where the CPU, read by cpuid rather than the scan's own
  // check, lacks the scan's instructions.
  void SetUp() override {
    if (std::string_view(GetParam().name) == "chosen") {
      return;
    }
    const CpuReading cpu = read_cpu_for(GetParam().name);
    if (!cpu.runs) {
      GTEST_SKIP() << GetParam().name << ": " << cpu.why;
    }
  }

  // The kernel's list for n against the plain form's, entry by entry.
  testing::AssertionResult same_list(std::int32_t n) {
    const std::int32_t count = GetParam().write(n, fast);
    const std::int32_t expected = write_divisors_plain(n, plain);
    if (count != expected) {
      return testing::AssertionFailure()
             << "n = " << n << ": " << count << " entries, not " << expected;
    }
    for (std::int32_t t = 0; t < count; ++t) {
      if (fast[t] != plain[t]) {
        return testing::AssertionFailure()
               << "n = " << n << ": entry " << t << " is " << fast[t] << ", not " << plain[t];
      }
    }
    return testing::AssertionSuccess();
  }

  std::int32_t fast[1600];
  std::int32_t plain[1600];
};

TEST_P(DivisorKernelTest, MatchesThePlainFormUpToAMillion) {
  for (std::int32_t n = 2; n <= 1000000; ++n) {
    ASSERT_TRUE(same_list(n));
  }
}

TEST_P(DivisorKernelTest, MatchesThePlainFormOnRandomAndEdgeNumbers) {
  std::mt19937 random(5);
  std::uniform_int_distribution<std::int32_t> any(2, 2147483647);
  for (int i = 0; i < 3000; ++i) {
    ASSERT_TRUE(same_list(any(random)));
  }
  // The top of the range, squares whose root is the last k tried, the number
  // with the most divisors below 2^31, and the perfect-search range's end.
  for (const std::int32_t n : {2147483647, 2147483646, 2147395600, 2147395599, 2147117569,
                               2095133040, 49999998, 33550336}) {
    ASSERT_TRUE(same_list(n));
  }
}

// Outside the routine's range no k is tried, as in the plain form: 1, then n.
TEST_P(DivisorKernelTest, ListsOneAndNBelowTwo) {
  for (const std::int32_t n : {1, 0, -1, -36, -2147483647 - 1}) {
    ASSERT_TRUE(same_list(n));
  }
}

INSTANTIATE_TEST_SUITE_P(Kernels, DivisorKernelTest, testing::ValuesIn(kernels()),
                         NamedAfterCase());

}  // namespace
