#include "trial_divisors.h"

namespace {

// Zero-filled storage, so that the programs carry no copy of the table.
TrialDivisors table;

std::uint32_t& inverse_slot(std::size_t k) {
  return table.grouped[k / trial_block_size][grouped_slot[k % trial_block_size]];
}

void build_trial_divisors() {
  // k = 0 stands for no divisor; k = 1 is there for the even k built on it.
  inverse_slot(0) = 0;
  table.grouped[0][grouped_eight_mask] = ~0U;
  for (std::size_t k = 1; k < std::size_t{trial_blocks} * trial_block_size; ++k) {
    if (k % 2 == 0) {
      // k / 2 has the same odd part.
      inverse_slot(k) = inverse_slot(k / 2);
    } else {
      // 3k xor 2 is the inverse to 5 bits; Newton's iteration doubles them:
      // 10, 20, 40.
      const auto odd = static_cast<std::uint32_t>(k);
      std::uint32_t inverse = (3 * odd) ^ 2;
      for (int step = 0; step < 3; ++step) {
        inverse *= 2 - odd * inverse;
      }
      inverse_slot(k) = inverse;
    }
    if (k % 8 == 0) {
      table.grouped[k / trial_block_size][grouped_eight_mask + k % trial_block_size / 8] =
          trial_mask(static_cast<std::int32_t>(k));
    }
  }
  table.head_mask[0] = ~0U;
  for (std::size_t k = 1; k < trial_block_size; ++k) {
    table.head_inverse[k] = inverse_slot(k);
    table.head_mask[k] = trial_mask(static_cast<std::int32_t>(k));
  }
}

// Run before main, in this file, so that the table is whole before anything
// can reach it, and no scan pays for a check of it on every call.
[[maybe_unused]] const bool built = (build_trial_divisors(), true);

}  // namespace

const TrialDivisors& trial_divisors = table;
