// SSE4.1 scan: the scan of divisor_scan.h with four k to a register
// (_mm_mullo_epi32 and _mm_min_epu32 are SSE4.1's), so that a block of 64 odd
// k costs sixteen multiplies, a tree of unsigned minimums and one compare,
// whose lane mask is stored as the block's entry: no branch per block. The
// blocks with a divisor are found 16 entries to a compare and tried again,
// four registers at a time packed to bytes, in order, and compared at once; a
// short list is put in order by counting, eight k a compare. Built with
// -msse4.1 in this file alone, for the x86 CPUs that lack AVX2.
#include <smmintrin.h>

#include "divisor_scan.h"
#include "divisor_scan_table.h"

namespace {

struct Sse41 {
  using Reg = __m128i;
  static constexpr int lanes = 4;
  static Reg load(const std::uint32_t* p) {
    return _mm_load_si128(reinterpret_cast<const __m128i*>(p));
  }
  static Reg splat(std::uint32_t x) {
    return _mm_set1_epi32(static_cast<int>(x));
  }
  static Reg mul(Reg a, Reg b) {
    return _mm_mullo_epi32(a, b);
  }
  static Reg min(Reg a, Reg b) {
    return _mm_min_epu32(a, b);
  }
  static Reg bit_and(Reg a, Reg b) {
    return _mm_and_si128(a, b);
  }
  static Reg shift_left(Reg x, int bits) {
    return _mm_sll_epi32(x, _mm_cvtsi32_si128(bits));
  }
  static Reg shift_right(Reg x, int bits) {
    return _mm_srl_epi32(x, _mm_cvtsi32_si128(bits));
  }
  static Reg load_any(const std::uint32_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  static void store_any(std::uint32_t* p, Reg x) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
  }
  static Reg load16(const std::uint16_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  static void store16(std::uint16_t* p, Reg x) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
  }
  static Reg splat16(std::uint16_t x) {
    return _mm_set1_epi16(static_cast<short>(x));
  }
  // The keys of four lanes and of four more, all below 2^16, in order:
  // packed (SSE4.1's packusdw) and 2^15 taken off.
  static Reg keys16(Reg low, Reg high) {
    return _mm_xor_si128(_mm_packus_epi32(low, high), _mm_set1_epi16(-0x8000));
  }
  // counted plus 1 in each 16-bit lane where key k is below these: a
  // compare's all-ones lane is 2^16 - 1.
  static Reg count_below16(Reg counted, Reg these, Reg k) {
    return _mm_sub_epi16(counted, _mm_cmpgt_epi16(these, k));
  }
  static Reg zeros(Reg x) {
    return _mm_cmpeq_epi32(x, _mm_setzero_si128());
  }
  static bool any_zero(Reg x) {
    const Reg z = zeros(x);
    return _mm_testz_si128(z, z) == 0;
  }
  static std::uint32_t zero_lanes(Reg x) {
    return static_cast<std::uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(zeros(x))));
  }
  // The entries of 16 blocks not 0: a compare of bytes, its mask inverted.
  static std::uint64_t nonzero_entries(const std::uint8_t* p) {
    const Reg zero =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
    return static_cast<std::uint32_t>(_mm_movemask_epi8(zero)) ^ 0xFFFFU;
  }
  // The zero lanes of sixteen registers, the 64 odd k of a block in order.
  // Signed saturation keeps a lane nonzero, so the lanes are packed to
  // bytes, in order, before the compare.
  static std::uint64_t zero_lanes_64(const Reg (&x)[16]) {
    std::uint64_t hits = 0;
    for (std::size_t j = 0; j < 16; j += 4) {
      const Reg bytes =
          _mm_packs_epi16(_mm_packs_epi32(x[j], x[j + 1]), _mm_packs_epi32(x[j + 2], x[j + 3]));
      const auto zeros =
          static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
      hits |= std::uint64_t{zeros} << (j * 4);
    }
    return hits;
  }
};

}  // namespace

std::int32_t write_divisors_sse41(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<Sse41>(n, values);
}
