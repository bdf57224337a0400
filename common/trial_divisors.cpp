#include "trial_divisors.h"

#include <cmath>

namespace {

// Zero-filled storage, so that the programs carry no copy of the table.
TrialDivisors table;

void build_trial_divisors() {
  for (std::size_t i = 0; i < trial_divisor_slots; ++i) {
    const auto k = static_cast<std::uint32_t>(i);
    if (k < 2) {
      // Never a divisor of a nonzero n; no scan tries them.
      table.inverse[i] = 1;
      table.mask[i] = ~0U;
      continue;
    }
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
  for (std::size_t b = 0; b < trial_blocks; ++b) {
    std::uint32_t* const block = table.grouped[b];
    const std::size_t k = b * trial_block_size;
    for (std::size_t j = 0; j < 32; ++j) {
      block[grouped_odd + j] = table.inverse[k + 2 * j + 1];
    }
    for (std::size_t j = 0; j < 16; ++j) {
      block[grouped_two + j] = table.inverse[k + 4 * j + 2];
    }
    for (std::size_t j = 0; j < 8; ++j) {
      block[grouped_four + j] = table.inverse[k + 8 * j + 4];
      block[grouped_eight + j] = table.inverse[k + 8 * j];
      block[grouped_eight_mask + j] = table.mask[k + 8 * j];
    }
  }
}

// Run before main, in this file, so that the table is whole before anything
// can reach it, and no scan pays for a check of it on every call.
[[maybe_unused]] const bool built = (build_trial_divisors(), true);

}  // namespace

const TrialDivisors& trial_divisors = table;

std::int32_t square_root_floor(std::int32_t n) {
  if (n <= 0) {
    return 0;
  }
  // Exact with no correction: n fits a double, whose root is correctly
  // rounded, and for n < 2^31 the root of m * m - 1 is below m by more than
  // 1 / (2m) > 2^-17, far more than one unit in the last place of m.
  return static_cast<std::int32_t>(std::sqrt(static_cast<double>(n)));
}
