// SSE4.1 scan: four consecutive k tried at once, each lane with the same
// multiply and AND as the portable scan (_mm_mullo_epi32 is SSE4.1's). Eight
// such blocks, 32 k, are tested together and passed over with one branch when
// none of their lanes divides; otherwise their hits are listed in ascending k
// from one 32-bit mask, so the list comes out exactly as the portable scan
// writes it. Built with -msse4.1 in this file alone, for the x86-64 CPUs that
// lack AVX2. Measured on an AMD EPYC (Zen 3), in a build of this scan alone:
// the whole perfect-search run takes 16.1 s against 229.0 s with n % k, 14
// times as fast; per k it costs only about a tenth more than the AVX2 scan.
#include <smmintrin.h>

#include "divisor_kernels.h"
#include "trial_divisors.h"

namespace {

// Lanes k .. k + 3 of one column of the table.
inline __m128i load_column(const std::uint32_t* column, std::int32_t k) {
  return _mm_load_si128(reinterpret_cast<const __m128i*>(column + trial_slot(k)));
}

// All ones in each lane of k .. k + 3 that divides n.
inline __m128i divisible_lanes(__m128i n, std::int32_t k) {
  const __m128i product = _mm_mullo_epi32(n, load_column(trial_divisors.inverse, k));
  const __m128i outside = _mm_and_si128(product, load_column(trial_divisors.mask, k));
  return _mm_cmpeq_epi32(outside, _mm_setzero_si128());
}

inline std::uint32_t lane_bits(__m128i lanes) {
  return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(lanes)));
}

}  // namespace

std::int32_t write_divisors_sse41(std::int32_t n, std::int32_t* values) {
  const auto bits = static_cast<std::uint32_t>(n);
  const std::int32_t root = square_root_floor(n);
  const __m128i lanes_n = _mm_set1_epi32(n);
  values[0] = 1;
  std::int32_t pos = 1;
  std::int32_t k = first_trial_divisor;
  for (; k + 31 <= root; k += 32) {
    __m128i blocks[8];
    __m128i any = _mm_setzero_si128();
    for (int b = 0; b < 8; ++b) {
      blocks[b] = divisible_lanes(lanes_n, k + 4 * b);
      any = _mm_or_si128(any, blocks[b]);
    }
    if (_mm_testz_si128(any, any) == 0) {
      std::uint32_t hits = 0;
      for (int b = 0; b < 8; ++b) {
        hits |= lane_bits(blocks[b]) << (4 * b);
      }
      pos = append_divisor_hits(hits, k, bits, values, pos);
    }
  }
  // The last few k, with the lanes past the root left out.
  for (; k <= root; k += 4) {
    const std::uint32_t hits = hits_up_to(lane_bits(divisible_lanes(lanes_n, k)), k, root);
    pos = append_divisor_hits(hits, k, bits, values, pos);
  }
  values[pos] = n;
  return pos + 1;
}
