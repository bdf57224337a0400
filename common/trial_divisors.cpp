#include "trial_divisors.h"

namespace {

// Zero-filled storage, so that the programs carry no copy of the table.
TrialDivisors table;

constexpr std::size_t trial_count = std::size_t{trial_blocks} * trial_block_size;

void build_trial_divisors() {
  // k = 0 stands for no divisor; k = 1 is there for the even k built on it.
  table.inverse[0] = 0;
  for (std::size_t k = 1; k < trial_count; ++k) {
    if (k % 2 == 0) {
      // k / 2 has the same odd part.
      table.inverse[k] = table.inverse[k / 2];
    } else {
      // 3k xor 2 is the inverse to 5 bits; Newton's iteration doubles them:
      // 10, 20, 40.
      const auto odd = static_cast<std::uint32_t>(k);
      std::uint32_t inverse = (3 * odd) ^ 2;
      for (int step = 0; step < 3; ++step) {
        inverse *= 2 - odd * inverse;
      }
      table.inverse[k] = inverse;
    }
  }
  for (std::size_t k = 0; k < trial_count; ++k) {
    std::uint32_t* const block = table.grouped[k / trial_block_size];
    const std::size_t i = k % trial_block_size;
    block[grouped_slot[i]] = table.inverse[k];
    if (i % 8 == 0) {
      block[grouped_eight_mask + i / 8] = k == 0 ? ~0U : trial_mask(static_cast<std::int32_t>(k));
    }
  }
  for (int range = 0; range < block_ranges; ++range) {
    const std::uint32_t bound = ~((std::uint32_t{1} << (31 - 6 - range)) - 1);
    table.block_mask[range][0] = ~0U;
    for (std::uint32_t i = 1; i < trial_block_size; ++i) {
      const int s = low_zeros(i);
      table.block_mask[range][i] = bound << s | ((std::uint32_t{1} << s) - 1);
    }
  }
  table.head_mask[0] = ~0U;
  for (std::size_t k = 1; k < trial_block_size; ++k) {
    table.head_mask[k] = trial_mask(static_cast<std::int32_t>(k));
  }
}

// Run before main, in this file, so that the table is whole before anything
// can reach it, and no scan pays for a check of it on every call.
[[maybe_unused]] const bool built = (build_trial_divisors(), true);

}  // namespace

const TrialDivisors& trial_divisors = table;
