// AVX-512 scan: the scan of divisor_scan.h with sixteen k to a register, so
// that a block of 64 odd k costs four multiplies, a tree of three unsigned
// minimums, one AND with the block's bound and one zero test into a mask
// register (vptestnmd), stored as the block's entry. The blocks with a
// divisor are found 32 entries to a test and tried again, each one's four
// registers' zero masks making its 64 bits in order; a short list is put in
// order by counting, 32 k a compare into a mask register. Built with -mavx512f
// -mavx512bw in this file alone and chosen at run time, before AVX2, where
// the OS also saves the opmask and ZMM registers (divisor_list.cpp). The tests
// also build it against a portable stand-in for these intrinsics.
#if defined(DIVISOR_SCAN_STAND_IN)
#include "avx512_stand_in.h"
#else
#include <immintrin.h>
#endif

#include <cstddef>
#include <cstdint>

#include "divisor_scan.h"
#include "divisor_scan_table.h"

namespace {

#if defined(DIVISOR_SCAN_STAND_IN)
using namespace avx512_stand_in;
#endif

struct Avx512 {
  using Reg = decltype(_mm512_setzero_si512());
  static constexpr int lanes = 16;
  // The unaligned form, which runs as the aligned one on an aligned address,
  // as every block of the odd table (256 bytes, the table aligned to 64) is.
  static Reg load(const std::uint32_t* p) {
    return _mm512_loadu_si512(p);
  }
  static Reg splat(std::uint32_t x) {
    return _mm512_set1_epi32(static_cast<int>(x));
  }
  static Reg mul(Reg a, Reg b) {
    return _mm512_mullo_epi32(a, b);
  }
  // Merge-masked with every lane taken: the same vpminud as _mm512_min_epu32,
  // which g++ 12 warns of, wrongly, as maybe used uninitialized within its
  // own header.
  static Reg min(Reg a, Reg b) {
    return _mm512_mask_min_epu32(a, 0xFFFF, a, b);
  }
  static Reg bit_and(Reg a, Reg b) {
    return _mm512_and_si512(a, b);
  }
  // Merge-masked with every lane taken, as min is, for the same warning.
  static Reg shift_left(Reg x, int bits) {
    return _mm512_mask_sllv_epi32(x, 0xFFFF, x, _mm512_set1_epi32(bits));
  }
  static Reg shift_right(Reg x, int bits) {
    return _mm512_mask_srlv_epi32(x, 0xFFFF, x, _mm512_set1_epi32(bits));
  }
  static Reg load_any(const std::uint32_t* p) {
    return _mm512_loadu_si512(p);
  }
  static void store_any(std::uint32_t* p, Reg x) {
    _mm512_storeu_si512(p, x);
  }
  // 16-bit lanes read and written as such, which the tests' stand-in
  // needs to place them as x86 does on a CPU of either byte order.
  static Reg load16(const std::uint16_t* p) {
    return _mm512_loadu_epi16(p);
  }
  static void store16(std::uint16_t* p, Reg x) {
    _mm512_storeu_epi16(p, x);
  }
  static Reg splat16(std::uint16_t x) {
    return _mm512_set1_epi16(static_cast<short>(x));
  }
  // The 16-bit lane of each key's low half, of two registers: 2i for lane i.
  alignas(64) static constexpr std::uint16_t low_halves[32] = {
      0,  2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30,
      32, 34, 36, 38, 40, 42, 44, 46, 48, 50, 52, 54, 56, 58, 60, 62};
  // The keys of sixteen lanes and of sixteen more, all below 2^16, in order:
  // their low halves gathered by one permute of both, and 2^15 taken off.
  static Reg keys16(Reg low, Reg high) {
    const Reg halves = _mm512_permutex2var_epi16(low, load16(low_halves), high);
    return _mm512_xor_si512(halves, _mm512_set1_epi16(-0x8000));
  }
  // The upper half moved down and stored whole, what follows it anything;
  // merge-masked with every lane taken, as min is, for the same warning.
  static void store16_high(std::uint16_t* p, Reg x) {
    store16(p, _mm512_mask_shuffle_i64x2(x, 0xFF, x, x, 0b11'10'11'10));
  }
  // counted plus 1 in each 16-bit lane where key k is below these: less
  // 2^16 - 1, where a compare into a mask register says so.
  static Reg count_below16(Reg counted, Reg these, Reg k) {
    return _mm512_mask_sub_epi16(counted, _mm512_cmpgt_epi16_mask(these, k), counted,
                                 _mm512_set1_epi16(-1));
  }
  // Bit i set for each lane i that is 0: a compare into a mask register.
  static std::uint32_t zero_lanes(Reg x) {
    return _mm512_cmpeq_epi32_mask(x, _mm512_setzero_si512());
  }
  static bool any_zero(Reg x) {
    return zero_lanes(x) != 0;
  }
  // The entries of 32 blocks, two bytes each, not 0: one test into a mask
  // register.
  static std::uint64_t nonzero_entries(const std::uint16_t* p) {
    const Reg x = load16(p);
    return _mm512_test_epi16_mask(x, x);
  }
  // The zero lanes of four registers, 64 k in order: register j holds k
  // 16j to 16j + 15.
  static std::uint64_t zero_lanes_64(const Reg (&x)[4]) {
    std::uint64_t hits = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      hits |= std::uint64_t{zero_lanes(x[j])} << (16 * j);
    }
    return hits;
  }
};

}  // namespace

#if defined(DIVISOR_SCAN_STAND_IN)
std::int32_t write_divisors_avx512_stand_in(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<Avx512>(n, values);
}
#else
std::int32_t write_divisors_avx512(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<Avx512>(n, values);
}
#endif
