// NEON scan for aarch64: four consecutive k tried at once, each lane with the
// same multiply and mask as the portable scan; vtstq marks the lanes whose
// product has a bit inside the mask, that is the lanes that do not divide.
// Eight such blocks, 32 k, are tested together and passed over with one branch
// when every lane is so marked; otherwise their hits are listed in ascending k
// from one 32-bit mask, so the list comes out exactly as the portable scan
// writes it. NEON is part of every aarch64 CPU, so no check is made. Checked
// against the plain form under emulation; its speed has not been measured on
// ARM hardware.
#include <arm_neon.h>

#include "divisor_kernels.h"
#include "trial_divisors.h"

namespace {

// All ones in each lane of k .. k + 3 that does not divide n.
inline uint32x4_t indivisible_lanes(uint32x4_t n, std::int32_t k) {
  const std::size_t slot = trial_slot(k);
  const uint32x4_t product = vmulq_u32(n, vld1q_u32(trial_divisors.inverse + slot));
  return vtstq_u32(product, vld1q_u32(trial_divisors.mask + slot));
}

// Bit i set for each lane i that divides.
inline std::uint32_t hit_bits(uint32x4_t indivisible) {
  const uint32x4_t weights = {1, 2, 4, 8};
  return vaddvq_u32(vbicq_u32(weights, indivisible));
}

}  // namespace

std::int32_t write_divisors_neon(std::int32_t n, std::int32_t* values) {
  const auto bits = static_cast<std::uint32_t>(n);
  const std::int32_t root = square_root_floor(n);
  const uint32x4_t lanes_n = vdupq_n_u32(bits);
  values[0] = 1;
  std::int32_t pos = 1;
  std::int32_t k = first_trial_divisor;
  for (; k + 31 <= root; k += 32) {
    uint32x4_t blocks[8];
    uint32x4_t all = vdupq_n_u32(~0U);
    for (int b = 0; b < 8; ++b) {
      blocks[b] = indivisible_lanes(lanes_n, k + 4 * b);
      all = vandq_u32(all, blocks[b]);
    }
    if (vminvq_u32(all) != ~0U) {
      std::uint32_t hits = 0;
      for (int b = 0; b < 8; ++b) {
        hits |= hit_bits(blocks[b]) << (4 * b);
      }
      pos = append_divisor_hits(hits, k, bits, values, pos);
    }
  }
  // The last few k, with the lanes past the root left out.
  for (; k <= root; k += 4) {
    const std::uint32_t hits = hits_up_to(hit_bits(indivisible_lanes(lanes_n, k)), k, root);
    pos = append_divisor_hits(hits, k, bits, values, pos);
  }
  values[pos] = n;
  return pos + 1;
}
