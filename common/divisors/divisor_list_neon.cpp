// NEON scan for aarch64: the scan of divisor_scan.h with four k to a
// register, so that a block of 64 odd k costs sixteen multiplies and a tree
// of unsigned minimums, whose zero lanes are stored as the block's entry,
// without a branch; only a block with a divisor, 16 entries read at once, is
// tried again; a short list is put in order by counting, eight k a compare.
// NEON is part of every aarch64 CPU, so no check is made; the scan is checked
// against the plain form under emulation (doc/speed.md).
#include <arm_neon.h>

#include "divisor_scan.h"
#include "divisor_scan_table.h"

namespace {

struct Neon {
  using Reg = uint32x4_t;
  static constexpr int lanes = 4;
  static Reg load(const std::uint32_t* p) {
    return vld1q_u32(p);
  }
  static Reg splat(std::uint32_t x) {
    return vdupq_n_u32(x);
  }
  static Reg mul(Reg a, Reg b) {
    return vmulq_u32(a, b);
  }
  static Reg min(Reg a, Reg b) {
    return vminq_u32(a, b);
  }
  static Reg bit_and(Reg a, Reg b) {
    return vandq_u32(a, b);
  }
  static Reg shift_left(Reg x, int bits) {
    return vshlq_u32(x, vdupq_n_s32(bits));
  }
  // A shift left by a negative count shifts right.
  static Reg shift_right(Reg x, int bits) {
    return vshlq_u32(x, vdupq_n_s32(-bits));
  }
  static Reg load_any(const std::uint32_t* p) {
    return vld1q_u32(p);
  }
  static void store_any(std::uint32_t* p, Reg x) {
    vst1q_u32(p, x);
  }
  static Reg load16(const std::uint16_t* p) {
    return vreinterpretq_u32_u16(vld1q_u16(p));
  }
  static void store16(std::uint16_t* p, Reg x) {
    vst1q_u16(p, vreinterpretq_u16_u32(x));
  }
  static Reg splat16(std::uint16_t x) {
    return vreinterpretq_u32_u16(vdupq_n_u16(x));
  }
  // The keys of four lanes and of four more, all below 2^16, in order:
  // narrowed and 2^15 taken off.
  static Reg keys16(Reg low, Reg high) {
    const uint16x8_t both = vcombine_u16(vmovn_u32(low), vmovn_u32(high));
    return vreinterpretq_u32_u16(veorq_u16(both, vdupq_n_u16(0x8000)));
  }
  // counted plus 1 in each 16-bit lane where key k is below these: a
  // compare's all-ones lane is 2^16 - 1.
  static Reg count_below16(Reg counted, Reg these, Reg k) {
    const uint16x8_t below = vcgtq_s16(vreinterpretq_s16_u32(these), vreinterpretq_s16_u32(k));
    return vreinterpretq_u32_u16(vsubq_u16(vreinterpretq_u16_u32(counted), below));
  }
  static bool any_zero(Reg x) {
    return vminvq_u32(x) == 0;
  }
  static std::uint32_t zero_lanes(Reg x) {
    const uint32x4_t weights = {1, 2, 4, 8};
    return vaddvq_u32(vandq_u32(vceqzq_u32(x), weights));
  }
  // The entries of 16 blocks not 0: NEON has no mask of a compare's lanes,
  // so each half's nonzero bytes weigh a bit each and are added across.
  static std::uint64_t nonzero_entries(const std::uint8_t* p) {
    const uint8x16_t weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const uint8x16_t bytes = vld1q_u8(p);
    const uint8x16_t bits = vandq_u8(vtstq_u8(bytes, bytes), weights);
    return std::uint64_t{vaddv_u8(vget_low_u8(bits))} | std::uint64_t{vaddv_u8(vget_high_u8(bits))}
                                                            << 8;
  }
};

}  // namespace

std::int32_t write_divisors_neon(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<Neon>(n, values);
}
