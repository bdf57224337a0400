// AVX2 scan: the scan of divisor_scan.h with eight k to a register, so a
// block of 64 k costs eight multiplies (seven for n = 4 mod 8, six for
// n = 2 mod 4, four for odd n), a tree of unsigned minimums and one compare,
// whose 8-bit mask is stored as the block's flag: no branch per block. A
// block with a divisor is tried again from the table in natural order, its
// eight registers packed to bytes and compared at once. Built with -mavx2 in
// this file alone and chosen at run time; it uses no pdep, pext or other
// instruction that is slow microcode on some AVX2 CPU. Measured on an AMD
// EPYC (Zen 3, about 3.15 GHz): the whole perfect-search run takes 5.94 s
// against 226.0 s with n % k, 38.1 times as fast (27.5 with a branch per
// block). Where the time goes, on divisors_bench's sample, 196 ns an n: 15
// fixed (the call, the root, the flags), 120 for its 73 blocks, 17 for the k
// below 64, 44 for its 3.3 blocks with a divisor (the walk over the flags,
// the retry, the listing). vpmulld issues two a cycle here; a block takes
// 1.65 ns, 5.2 cycles, 1.3 multiplies a cycle, 76% of the bound that its
// vector instructions set at four a cycle. The floor: the scan with nothing
// listed runs at 66 times n % k on that sample, the blocks at that bound
// plus the fixed cost would run at 84; this scan, 45.5.
#include <immintrin.h>

#include "divisor_kernels.h"
#include "divisor_scan.h"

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
  // Bit i set for each nonzero byte i of 64.
  static std::uint64_t nonzero_bytes_64(const std::uint8_t* p) {
    const auto zeros = [](const std::uint8_t* q) {
      const Reg bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(q));
      return static_cast<std::uint32_t>(
          _mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, _mm256_setzero_si256())));
    };
    return ~(std::uint64_t{zeros(p + 32)} << 32 | zeros(p));
  }
  // The zero lanes of eight registers, 64 k in order. Signed saturation keeps
  // a lane nonzero, so the lanes are packed to bytes before the compare; the
  // packs work within each 128-bit half, and one permute of 32-bit groups
  // puts the k back in order.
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
