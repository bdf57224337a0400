// AVX2 scan: the scan of divisor_scan.h with eight k to a register, so that a
// block of 64 odd k costs eight multiplies, a tree of seven unsigned minimums,
// one AND with the block's bound and one compare, whose lane mask is stored as
// the block's entry: no branch per block. The blocks with a divisor are found
// 32 entries to a compare and tried again, each one's eight registers packed
// to bytes and compared at once; a short list is put in order by counting,
// sixteen k a compare. Built with -mavx2 in this file alone and chosen at run
// time; it uses no pdep, pext or other instruction that is slow microcode on
// some AVX2 CPU.
#include <immintrin.h>

#include "divisor_scan.h"
#include "divisor_scan_table.h"

namespace {

struct Avx2 {
  using Reg = __m256i;
  static constexpr int lanes = 8;
  static Reg load(const std::uint32_t* p) {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(p));
  }
  static Reg splat(std::uint32_t x) {
    return _mm256_set1_epi32(static_cast<int>(x));
  }
  static Reg mul(Reg a, Reg b) {
    return _mm256_mullo_epi32(a, b);
  }
  static Reg min(Reg a, Reg b) {
    return _mm256_min_epu32(a, b);
  }
  static Reg bit_and(Reg a, Reg b) {
    return _mm256_and_si256(a, b);
  }
  static Reg shift_left(Reg x, int bits) {
    return _mm256_sll_epi32(x, _mm_cvtsi32_si128(bits));
  }
  static Reg shift_right(Reg x, int bits) {
    return _mm256_srl_epi32(x, _mm_cvtsi32_si128(bits));
  }
  static Reg load_any(const std::uint32_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  static void store_any(std::uint32_t* p, Reg x) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
  }
  static Reg load16(const std::uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  static void store16(std::uint16_t* p, Reg x) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), x);
  }
  static Reg splat16(std::uint16_t x) {
    return _mm256_set1_epi16(static_cast<short>(x));
  }
  // The keys of eight lanes and of eight more, all below 2^16, in order:
  // packed within each 128-bit half, the quarters put back in order, and
  // 2^15 taken off.
  static Reg keys16(Reg low, Reg high) {
    const Reg packed = _mm256_permute4x64_epi64(_mm256_packus_epi32(low, high), 0b11'01'10'00);
    return _mm256_xor_si256(packed, _mm256_set1_epi16(-0x8000));
  }
  // The upper half, one store of it.
  static void store16_high(std::uint16_t* p, Reg x) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm256_extracti128_si256(x, 1));
  }
  // counted plus 1 in each 16-bit lane where key k is below these: a
  // compare's all-ones lane is 2^16 - 1.
  static Reg count_below16(Reg counted, Reg these, Reg k) {
    return _mm256_sub_epi16(counted, _mm256_cmpgt_epi16(these, k));
  }
  static Reg zeros(Reg x) {
    return _mm256_cmpeq_epi32(x, _mm256_setzero_si256());
  }
  static bool any_zero(Reg x) {
    const Reg z = zeros(x);
    return _mm256_testz_si256(z, z) == 0;
  }
  static std::uint32_t zero_lanes(Reg x) {
    return static_cast<std::uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(zeros(x))));
  }
  // The entries of 32 blocks not 0: a compare of bytes, its mask inverted.
  static std::uint64_t nonzero_entries(const std::uint8_t* p) {
    const Reg zero = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                                       _mm256_setzero_si256());
    return ~static_cast<std::uint32_t>(_mm256_movemask_epi8(zero));
  }
  // The zero lanes of eight registers, the 64 odd k of a block in order.
  // Signed saturation keeps a lane nonzero, so the lanes are packed to bytes
  // before the compare; the packs work within each 128-bit half, and one
  // permute of 32-bit groups puts the k back in order.
  static std::uint64_t zero_lanes_64(const Reg (&x)[8]) {
    const Reg order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const auto zero_bytes = [&](Reg a, Reg b, Reg c, Reg d) {
      const Reg bytes = _mm256_packs_epi16(_mm256_packs_epi32(a, b), _mm256_packs_epi32(c, d));
      const Reg zeros =
          _mm256_cmpeq_epi8(_mm256_permutevar8x32_epi32(bytes, order), _mm256_setzero_si256());
      return static_cast<std::uint32_t>(_mm256_movemask_epi8(zeros));
    };
    return std::uint64_t{zero_bytes(x[4], x[5], x[6], x[7])} << 32 |
           zero_bytes(x[0], x[1], x[2], x[3]);
  }
};

}  // namespace

std::int32_t write_divisors_avx2(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<Avx2>(n, values);
}
