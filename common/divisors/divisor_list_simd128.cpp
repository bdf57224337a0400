// WebAssembly SIMD128 scan: the scan of divisor_scan.h with four k to a
// 128-bit register (i32x4.mul, u32x4.min_u), so that a block of 64 odd k
// costs sixteen multiplies, a tree of unsigned minimums and one compare,
// whose bitmask is stored as the block's entry. A block with a divisor, 16
// entries read at once, is tried again, four registers at a time narrowed to bytes; a
// short list is put in order by counting. Built with -msimd128 in this file
// alone, for the web build: a module holds SIMD128 instructions or does not,
// so nothing is checked at run time; the engine turns each operation into one
// or two of the CPU's own instructions.
#include <wasm_simd128.h>

#include "divisor_scan.h"
#include "divisor_scan_table.h"

namespace {

struct Simd128 {
  using Reg = v128_t;
  static constexpr int lanes = 4;
  static Reg load(const std::uint32_t* p) {
    return wasm_v128_load(p);
  }
  static Reg splat(std::uint32_t x) {
    return wasm_u32x4_splat(x);
  }
  static Reg mul(Reg a, Reg b) {
    return wasm_i32x4_mul(a, b);
  }
  static Reg min(Reg a, Reg b) {
    return wasm_u32x4_min(a, b);
  }
  static Reg bit_and(Reg a, Reg b) {
    return wasm_v128_and(a, b);
  }
  static Reg shift_left(Reg x, int bits) {
    return wasm_i32x4_shl(x, static_cast<std::uint32_t>(bits));
  }
  static Reg shift_right(Reg x, int bits) {
    return wasm_u32x4_shr(x, static_cast<std::uint32_t>(bits));
  }
  static Reg load_any(const std::uint32_t* p) {
    return wasm_v128_load(p);
  }
  static void store_any(std::uint32_t* p, Reg x) {
    wasm_v128_store(p, x);
  }
  static Reg load16(const std::uint16_t* p) {
    return wasm_v128_load(p);
  }
  static void store16(std::uint16_t* p, Reg x) {
    wasm_v128_store(p, x);
  }
  static Reg splat16(std::uint16_t x) {
    return wasm_u16x8_splat(x);
  }
  // The keys of four lanes and of four more, all below 2^16, in order:
  // narrowed and 2^15 taken off.
  static Reg keys16(Reg low, Reg high) {
    return wasm_v128_xor(wasm_u16x8_narrow_i32x4(low, high), wasm_u16x8_splat(0x8000));
  }
  // counted plus 1 in each 16-bit lane where key k is below these: a
  // compare's all-ones lane is 2^16 - 1.
  static Reg count_below16(Reg counted, Reg these, Reg k) {
    return wasm_i16x8_sub(counted, wasm_i16x8_gt(these, k));
  }
  // All ones in each lane that is 0.
  static Reg zeros(Reg x) {
    return wasm_i32x4_eq(x, wasm_i32x4_splat(0));
  }
  static bool any_zero(Reg x) {
    return !wasm_i32x4_all_true(x);
  }
  static std::uint32_t zero_lanes(Reg x) {
    return wasm_i32x4_bitmask(zeros(x));
  }
  // The entries of 16 blocks not 0: a compare of bytes and its bitmask.
  static std::uint64_t nonzero_entries(const std::uint8_t* p) {
    return wasm_i8x16_bitmask(wasm_i8x16_ne(wasm_v128_load(p), wasm_i8x16_splat(0)));
  }
  // The zero lanes of sixteen registers, 64 k in order. Signed saturation
  // keeps a lane nonzero, so the lanes are narrowed to bytes, in order,
  // before the compare.
  static std::uint64_t zero_lanes_64(const Reg (&x)[16]) {
    std::uint64_t hits = 0;
    for (std::size_t j = 0; j < 16; j += 4) {
      const Reg bytes = wasm_i8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(x[j], x[j + 1]),
                                                wasm_i16x8_narrow_i32x4(x[j + 2], x[j + 3]));
      const std::uint32_t zeros = wasm_i8x16_bitmask(wasm_i8x16_eq(bytes, wasm_i8x16_splat(0)));
      hits |= std::uint64_t{zeros} << (j * 4);
    }
    return hits;
  }
};

}  // namespace

std::int32_t write_divisors_simd128(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<Simd128>(n, values);
}
