#include "trial_divisors.h"

namespace {

// Zero-filled storage, so that the programs carry no copy of the table.
TrialDivisors table;

constexpr std::size_t trial_count = std::size_t{trial_blocks} * trial_block_size;

// The inverse of odd k modulo 2^32: 3k xor 2 is the inverse to 5 bits, and
// Newton's iteration doubles them: 10, 20, 40.
std::uint32_t odd_inverse(std::uint32_t odd) {
  std::uint32_t inverse = (3 * odd) ^ 2;
  for (int step = 0; step < 3; ++step) {
    inverse *= 2 - odd * inverse;
  }
  return inverse;
}

void build_trial_divisors() {
  // k = 0 stands for no divisor; k = 1 is there for the even k built on it.
  table.inverse[0] = 0;
  for (std::size_t k = 1; k < trial_count; ++k) {
    // k / 2 has the same odd part.
    table.inverse[k] =
        k % 2 == 0 ? table.inverse[k / 2] : odd_inverse(static_cast<std::uint32_t>(k));
  }
  for (std::int32_t b = 0; b < odd_blocks; ++b) {
    for (int i = 0; i < odd_block_lanes; ++i) {
      table.odd[b][i] = odd_inverse(static_cast<std::uint32_t>(b * odd_block_size + 2 * i + 1));
    }
  }
  for (int i = 0; i < odd_block_lanes; ++i) {
    table.head_odd_mask[i] = trial_mask(2 * i + 1);
  }
  // Block 0's k have masks of their own.
  table.odd_bound[0] = ~0U;
  for (std::int32_t b = 1; b < odd_blocks; ++b) {
    const int range = bit_length(static_cast<std::uint32_t>(b)) - 1;
    table.odd_bound[b] = ~((std::uint32_t{1} << (31 - 7 - range)) - 1);
  }
}

// Run before main, in this file, so that the table is whole before anything
// can reach it, and no scan pays for a check of it on every call.
[[maybe_unused]] const bool built = (build_trial_divisors(), true);

}  // namespace

const TrialDivisors& trial_divisors = table;
