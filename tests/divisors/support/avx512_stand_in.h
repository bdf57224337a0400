// A portable stand-in for exactly the AVX-512 intrinsics that the AVX-512
// scan (common/divisors/divisor_list_avx512.cpp) uses, so that the tests can
// build that file a second time and run it on any CPU against the plain n % k
// form. Each function is written lane by lane from the intrinsic's documented
// operation: lane i of 32 bits is bytes 4i to 4i + 3 of the register as it
// lies in memory, and bit i of a mask belongs to lane i. The register is held
// as its 16 lanes rather than as bytes, so that each lane is one load under an
// emulator without vector instructions (qemu-arm for armel). This checks the
// scan's algorithm and our reading of each intrinsic, not the hardware, which
// only the scan's own tests on a CPU with AVX-512 try.
#ifndef TESTS_DIVISORS_SUPPORT_AVX512_STAND_IN_H
#define TESTS_DIVISORS_SUPPORT_AVX512_STAND_IN_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace avx512_stand_in {

// A 512-bit register: 16 lanes of 32 bits, or 64 bytes.
struct Zmm {
  std::uint32_t lanes[16];
};

// The mask is the integer type the intrinsics take and return.
using Mask16 = std::uint16_t;

inline constexpr int lanes_32 = 16;

inline std::uint32_t lane(const Zmm& x, int i) {
  return x.lanes[i];
}

inline void set_lane(Zmm& x, int i, std::uint32_t value) {
  x.lanes[i] = value;
}

inline bool mask_bit(std::uint64_t mask, int i) {
  return ((mask >> i) & 1U) != 0;
}

// Every bit 0.
inline Zmm _mm512_setzero_si512() {
  return Zmm{};
}

// 64 bytes from p, which need not be aligned.
inline Zmm _mm512_loadu_si512(const void* p) {
  Zmm x{};
  std::memcpy(x.lanes, p, sizeof x.lanes);
  return x;
}

// a in every 32-bit lane.
inline Zmm _mm512_set1_epi32(int a) {
  Zmm x{};
  for (int i = 0; i < lanes_32; ++i) {
    set_lane(x, i, static_cast<std::uint32_t>(a));
  }
  return x;
}

// Lane i: the low 32 bits of the 64-bit product of a's and b's lanes i (the
// same bits whether the lanes are read signed or unsigned).
inline Zmm _mm512_mullo_epi32(const Zmm& a, const Zmm& b) {
  Zmm x{};
  for (int i = 0; i < lanes_32; ++i) {
    const std::uint64_t product = std::uint64_t{lane(a, i)} * lane(b, i);
    set_lane(x, i, static_cast<std::uint32_t>(product));
  }
  return x;
}

// Lane i: the lesser of a's and b's lanes i, as unsigned numbers, where bit i
// of k is set; src's lane i where it is clear.
inline Zmm _mm512_mask_min_epu32(const Zmm& src, Mask16 k, const Zmm& a, const Zmm& b) {
  Zmm x{};
  for (int i = 0; i < lanes_32; ++i) {
    const std::uint32_t least = lane(a, i) < lane(b, i) ? lane(a, i) : lane(b, i);
    set_lane(x, i, mask_bit(k, i) ? least : lane(src, i));
  }
  return x;
}

// The bitwise AND of all 512 bits, lane by lane.
inline Zmm _mm512_and_si512(const Zmm& a, const Zmm& b) {
  Zmm x{};
  for (int i = 0; i < lanes_32; ++i) {
    set_lane(x, i, lane(a, i) & lane(b, i));
  }
  return x;
}

// 64 bytes to p, which need not be aligned.
inline void _mm512_storeu_si512(void* p, const Zmm& a) {
  std::memcpy(p, a.lanes, sizeof a.lanes);
}

// Lane i: a's lane i shifted left by count's lane i, 0 for a count past 31,
// where bit i of k is set; src's lane i where it is clear.
inline Zmm _mm512_mask_sllv_epi32(const Zmm& src, Mask16 k, const Zmm& a, const Zmm& count) {
  Zmm x{};
  for (int i = 0; i < lanes_32; ++i) {
    const std::uint32_t shifted = lane(count, i) < 32 ? lane(a, i) << lane(count, i) : 0;
    set_lane(x, i, mask_bit(k, i) ? shifted : lane(src, i));
  }
  return x;
}

// Lane i: a's lane i shifted right by count's lane i, with zeros shifted in,
// 0 for a count past 31, where bit i of k is set; src's lane i where it is
// clear.
inline Zmm _mm512_mask_srlv_epi32(const Zmm& src, Mask16 k, const Zmm& a, const Zmm& count) {
  Zmm x{};
  for (int i = 0; i < lanes_32; ++i) {
    const std::uint32_t shifted = lane(count, i) < 32 ? lane(a, i) >> lane(count, i) : 0;
    set_lane(x, i, mask_bit(k, i) ? shifted : lane(src, i));
  }
  return x;
}

// Bit i set where a's and b's lanes i are equal.
inline Mask16 _mm512_cmpeq_epi32_mask(const Zmm& a, const Zmm& b) {
  unsigned mask = 0;
  for (int i = 0; i < lanes_32; ++i) {
    mask |= (lane(a, i) == lane(b, i) ? 1U : 0U) << i;
  }
  return static_cast<Mask16>(mask);
}

// The register as 32 lanes of 16 bits, as x86 orders them: 16-bit lane 2j
// is the low half of 32-bit lane j, 2j + 1 its high half. So that this holds
// on a CPU of either byte order, 16-bit data is read and written element by
// element (_mm512_loadu_epi16), never as the bytes of 32-bit lanes.
using Mask32 = std::uint32_t;

inline constexpr int lanes_16 = 32;

inline std::uint16_t lane16(const Zmm& x, int i) {
  return static_cast<std::uint16_t>(lane(x, i / 2) >> (16 * (i % 2)));
}

inline void set_lane16(Zmm& x, int i, std::uint16_t value) {
  const int shift = 16 * (i % 2);
  const std::uint32_t kept = lane(x, i / 2) & ~(std::uint32_t{0xFFFF} << shift);
  set_lane(x, i / 2, kept | std::uint32_t{value} << shift);
}

// 32 16-bit elements from p, which need not be aligned.
inline Zmm _mm512_loadu_epi16(const void* p) {
  Zmm x{};
  for (int i = 0; i < lanes_16; ++i) {
    std::uint16_t value = 0;
    std::memcpy(&value, static_cast<const unsigned char*>(p) + 2 * std::ptrdiff_t{i}, sizeof value);
    set_lane16(x, i, value);
  }
  return x;
}

// 32 16-bit elements to p, which need not be aligned.
inline void _mm512_storeu_epi16(void* p, const Zmm& a) {
  for (int i = 0; i < lanes_16; ++i) {
    const std::uint16_t value = lane16(a, i);
    std::memcpy(static_cast<unsigned char*>(p) + 2 * std::ptrdiff_t{i}, &value, sizeof value);
  }
}

// a in every 16-bit lane.
inline Zmm _mm512_set1_epi16(short a) {
  Zmm x{};
  for (int i = 0; i < lanes_16; ++i) {
    set_lane16(x, i, static_cast<std::uint16_t>(a));
  }
  return x;
}

// The bitwise exclusive OR of all 512 bits.
inline Zmm _mm512_xor_si512(const Zmm& a, const Zmm& b) {
  Zmm x{};
  for (int i = 0; i < lanes_32; ++i) {
    set_lane(x, i, lane(a, i) ^ lane(b, i));
  }
  return x;
}

// 16-bit lane i: lane j of a, or lane j - 32 of b for j of 32 and more, j
// the low 6 bits of index's lane i.
inline Zmm _mm512_permutex2var_epi16(const Zmm& a, const Zmm& index, const Zmm& b) {
  Zmm x{};
  for (int i = 0; i < lanes_16; ++i) {
    const int j = lane16(index, i) & 63;
    set_lane16(x, i, j < lanes_16 ? lane16(a, j) : lane16(b, j - lanes_16));
  }
  return x;
}

// 128-bit group g: group imm >> 2g & 3 of a for g = 0, 1, of b for 2, 3;
// each 64-bit lane i from there where bit i of k is set, src's where it is
// clear.
inline Zmm _mm512_mask_shuffle_i64x2(const Zmm& src, std::uint8_t k, const Zmm& a, const Zmm& b,
                                     int imm) {
  Zmm x{};
  for (int g = 0; g < 4; ++g) {
    const Zmm& from = g < 2 ? a : b;
    const int group = (imm >> (2 * g)) & 3;
    for (int i = 0; i < 4; ++i) {
      const bool taken = mask_bit(k, (4 * g + i) / 2);
      set_lane(x, 4 * g + i, taken ? lane(from, 4 * group + i) : lane(src, 4 * g + i));
    }
  }
  return x;
}

// Bit i set where a's 16-bit lane i is greater than b's, as signed numbers.
inline Mask32 _mm512_cmpgt_epi16_mask(const Zmm& a, const Zmm& b) {
  Mask32 mask = 0;
  for (int i = 0; i < lanes_16; ++i) {
    const auto signed_a = static_cast<std::int16_t>(lane16(a, i));
    const auto signed_b = static_cast<std::int16_t>(lane16(b, i));
    mask |= (signed_a > signed_b ? 1U : 0U) << i;
  }
  return mask;
}

// Bit i set where the 16-bit lanes i of a and b have a bit set in both.
inline Mask32 _mm512_test_epi16_mask(const Zmm& a, const Zmm& b) {
  Mask32 mask = 0;
  for (int i = 0; i < lanes_16; ++i) {
    mask |= ((lane16(a, i) & lane16(b, i)) != 0 ? 1U : 0U) << i;
  }
  return mask;
}

// 16-bit lane i: a's lane i less b's, modulo 2^16, where bit i of k is set;
// src's lane i where it is clear.
inline Zmm _mm512_mask_sub_epi16(const Zmm& src, Mask32 k, const Zmm& a, const Zmm& b) {
  Zmm x{};
  for (int i = 0; i < lanes_16; ++i) {
    const auto difference = static_cast<std::uint16_t>(lane16(a, i) - lane16(b, i));
    set_lane16(x, i, mask_bit(k, i) ? difference : lane16(src, i));
  }
  return x;
}

}  // namespace avx512_stand_in

// The AVX-512 scan built on this header, for the tests (tests/CMakeLists.txt).
std::int32_t write_divisors_avx512_stand_in(std::int32_t n, std::int32_t* values);

#endif
