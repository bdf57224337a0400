#include "trial_divisors.h"

#include <cmath>

namespace {

constexpr TrialDivisors make_trial_divisors() {
  TrialDivisors table{};
  for (std::size_t i = 0; i < trial_divisor_slots; ++i) {
    const auto k = static_cast<std::uint32_t>(i) + first_trial_divisor;
    const int s = std::countr_zero(k);
    const std::uint32_t odd = k >> s;
    const auto e = static_cast<int>(std::bit_width(odd)) - 1;
    // Newton's iteration doubles the correct low bits: 3, 6, 12, 24, 48.
    std::uint32_t inverse = odd;
    for (int step = 0; step < 4; ++step) {
      inverse *= 2 - odd * inverse;
    }
    table.inverse[i] = inverse;
    table.mask[i] = ~((std::uint32_t{1} << (31 - e)) - 1) | ((std::uint32_t{1} << s) - 1);
  }
  return table;
}

}  // namespace

// g++ builds the table at compile time; clang++ gives up on so long a
// constant evaluation and builds it at start-up instead, in well under a
// millisecond. Nothing reads it before main.
const TrialDivisors trial_divisors = make_trial_divisors();

std::int32_t square_root_floor(std::int32_t n) {
  if (n <= 0) {
    return 0;
  }
  // The double root is within one of the true one; settle it exactly.
  auto r = static_cast<std::int32_t>(std::sqrt(static_cast<double>(n)));
  while (std::int64_t{r} * r > n) {
    --r;
  }
  while (std::int64_t{r + 1} * (r + 1) <= n) {
    ++r;
  }
  return r;
}
