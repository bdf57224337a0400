// AVX2 scan: eight consecutive k tried at once, each lane with the same
// multiply and AND as the portable scan. Four such blocks, 32 k, are tested
// together and passed over with one branch when none of their lanes divides;
// otherwise their hits are listed in ascending k from one 32-bit mask, so the
// list comes out exactly as the portable scan writes it. Built with -mavx2 in
// this file alone and chosen at run time. Measured on an AMD EPYC (Zen 3): the
// whole perfect-search run takes 12.0 s against 229.0 s with n % k, 19 times
// as fast. Where the time goes: about 130 ns for each n whatever its size,
// most likely the groups that hold a divisor (a branch that mispredicts, then
// the listing), and about 0.4 ns a block while the slice of the table fits in
// L1, nearer 0.75 ns once its two columns (64 bytes a block) come from L2. Neither the multiply
// nor the lane count is the limit: with the multiply taken out the scan is no
// faster, and four lanes (SSE4.1) cost only about a tenth more per k.
#include <immintrin.h>

#include "divisor_kernels.h"
#include "trial_divisors.h"

namespace {

// Lanes k .. k + 7 of one column of the table.
inline __m256i load_column(const std::uint32_t* column, std::int32_t k) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(column + trial_slot(k)));
}

// All ones in each lane of k .. k + 7 that divides n.
inline __m256i divisible_lanes(__m256i n, std::int32_t k) {
  const __m256i product = _mm256_mullo_epi32(n, load_column(trial_divisors.inverse, k));
  const __m256i outside = _mm256_and_si256(product, load_column(trial_divisors.mask, k));
  return _mm256_cmpeq_epi32(outside, _mm256_setzero_si256());
}

inline std::uint32_t lane_bits(__m256i lanes) {
  return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(lanes)));
}

}  // namespace

std::int32_t write_divisors_avx2(std::int32_t n, std::int32_t* values) {
  const auto bits = static_cast<std::uint32_t>(n);
  const std::int32_t root = square_root_floor(n);
  const __m256i lanes_n = _mm256_set1_epi32(n);
  values[0] = 1;
  std::int32_t pos = 1;
  std::int32_t k = first_trial_divisor;
  for (; k + 31 <= root; k += 32) {
    const __m256i b0 = divisible_lanes(lanes_n, k);
    const __m256i b1 = divisible_lanes(lanes_n, k + 8);
    const __m256i b2 = divisible_lanes(lanes_n, k + 16);
    const __m256i b3 = divisible_lanes(lanes_n, k + 24);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(b0, b1), _mm256_or_si256(b2, b3));
    if (_mm256_testz_si256(any, any) == 0) {
      const std::uint32_t hits =
          lane_bits(b0) | lane_bits(b1) << 8 | lane_bits(b2) << 16 | lane_bits(b3) << 24;
      pos = append_divisor_hits(hits, k, bits, values, pos);
    }
  }
  // The last few k, with the lanes past the root left out.
  for (; k <= root; k += 8) {
    const std::uint32_t hits = hits_up_to(lane_bits(divisible_lanes(lanes_n, k)), k, root);
    pos = append_divisor_hits(hits, k, bits, values, pos);
  }
  values[pos] = n;
  return pos + 1;
}
