// The least common multiple by stepping through multiples, in 64 bits so
// that no running value of six numbers below 100 overflows, and the report
// that prints each value drawn and each running LCM.
#include "random_lcm.h"

#include <cinttypes>

#include "report_output.h"

std::int64_t lcm_by_multiples(std::int64_t a, std::int64_t b) {
  std::int64_t m = a;
  // For a = 12 and b = 18, m steps through 12, 24 and 36, which 18 divides.
  while (m % b != 0) {
    m += a;
  }
  return m;
}

std::int64_t lcm_of_list(const std::int32_t* values, std::int32_t count) {
  // The first two values seed the fold, so the later loop starts at index 2.
  std::int64_t v = lcm_by_multiples(values[0], values[1]);
  print("\n\n ***ppmc = %" PRId64 "\n", v);
  for (std::int32_t i = 2; i < count; ++i) {
    v = lcm_by_multiples(v, values[i]);
    print(" ***ppmc = %" PRId64 "\n", v);
  }
  return v;
}

void print_lcm_report(const std::int32_t* values, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    print(" %d  ", values[i]);
  }
  const std::int64_t v = lcm_of_list(values, count);
  print("\n ppmc = %" PRId64 "\n\n", v);
}
