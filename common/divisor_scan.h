// The regrouped divisor scan, written once over a vector type and compiled by
// each scan's own file for that file's instructions.
//
// k from 2 to 63 are tried from a table in natural order, masked by the root,
// and without a branch, since nearly every even n has a divisor there. The k
// from 64 to the root go by blocks of 64 from the regrouped table
// (trial_divisors.h), one power-of-two range at a time with its bound held in
// a register: the products of the odd k, of the k = 2 mod 4 (from n / 2) and
// of the k = 4 mod 8 (from n / 4) are folded by unsigned minimum, and the
// multiples of 8 by their own masks, into one vector that has a zero lane
// exactly when some k of the block divides n: one test and one branch per
// 64 k. The classes that cannot divide n are left out: for odd n every even
// k, for n = 2 mod 4 the multiples of 4, for n = 4 mod 8 those of 8. Only on
// a hit are the block's lanes tried again, put back into ascending k (by
// shifts and masks: no pdep), and listed, each cofactor taken from its
// product.
//
// The vector type V gives: Reg; lanes; load (aligned), splat, mul (low 32
// bits), min (unsigned), bit_and, store; any_zero, whether some lane is 0;
// zero_lanes, bit i set for each lane i that is 0.
#ifndef COMMON_DIVISOR_SCAN_H
#define COMMON_DIVISOR_SCAN_H

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "trial_divisors.h"

// Unnamed, so that each scan's file keeps its own copy, built for its own
// instructions, which the linker can never swap for another file's.
namespace {
namespace divisor_scan {

// Bit j of x (below 2^32) moved to bit 2j: the odd k of a block.
inline std::uint64_t spread_by_2(std::uint64_t x) {
  x = (x | x << 16) & 0x0000FFFF0000FFFFU;
  x = (x | x << 8) & 0x00FF00FF00FF00FFU;
  x = (x | x << 4) & 0x0F0F0F0F0F0F0F0FU;
  x = (x | x << 2) & 0x3333333333333333U;
  return (x | x << 1) & 0x5555555555555555U;
}

// Bit j of x (below 2^16) moved to bit 4j: the k = 2 mod 4.
inline std::uint64_t spread_by_4(std::uint64_t x) {
  x = (x | x << 24) & 0x000000FF000000FFU;
  x = (x | x << 12) & 0x000F000F000F000FU;
  x = (x | x << 6) & 0x0303030303030303U;
  return (x | x << 3) & 0x1111111111111111U;
}

// Bit j of x (below 2^8) moved to bit 8j: the k = 4 mod 8 and the multiples of 8.
inline std::uint64_t spread_by_8(std::uint64_t x) {
  x = (x | x << 28) & 0x0000000F0000000FU;
  x = (x | x << 14) & 0x0003000300030003U;
  return (x | x << 7) & 0x0101010101010101U;
}

// Appends k and its cofactor q, unless that is k itself.
inline std::int32_t append_pair(std::int32_t k, std::uint32_t q, std::int32_t* values,
                                std::int32_t pos) {
  values[pos++] = k;
  if (q != static_cast<std::uint32_t>(k)) {
    values[pos++] = static_cast<std::int32_t>(q);
  }
  return pos;
}

// Bit k set for each k = 0 .. 63 that divides n, from the table in natural
// order.
template <class V>
std::uint64_t head_hits(typename V::Reg n) {
  std::uint64_t hits = 0;
  for (int i = 0; i < trial_block_size; i += V::lanes) {
    const typename V::Reg product = V::mul(n, V::load(trial_divisors.head_inverse + i));
    hits |= std::uint64_t{V::zero_lanes(V::bit_and(product, V::load(trial_divisors.head_mask + i)))}
            << i;
  }
  return hits;
}

// Lists the k for each bit k of hits, lowest first.
inline std::int32_t list_head(std::uint64_t hits, std::uint32_t n, std::int32_t* values,
                              std::int32_t pos) {
  while (hits != 0) {
    const int k = std::countr_zero(hits);
    hits &= hits - 1;
    const std::uint32_t product = n * trial_divisors.head_inverse[k];
    pos = append_pair(k, product >> std::countr_zero(static_cast<std::uint32_t>(k)), values, pos);
  }
  return pos;
}

// n, n / 2 and n / 4 in every lane, and the bound of the current range.
template <class V>
struct Lanes {
  typename V::Reg n1;
  typename V::Reg n2;
  typename V::Reg n4;
  typename V::Reg high;  // the bits at and above 31 - L
};

// Minimum of Count products n * inverse[i], as a tree, for a short chain.
template <class V, int Count>
typename V::Reg least_product(typename V::Reg n, const std::uint32_t* inverse) {
  if constexpr (Count == 1) {
    return V::mul(n, V::load(inverse));
  } else {
    constexpr int half = Count / 2;
    return V::min(least_product<V, half>(n, inverse),
                  least_product<V, Count - half>(n, inverse + half * V::lanes));
  }
}

// Bit j set for each of the count lanes of class inverse[] that divide, with
// the products stored to quotient[] (n / k, or n / d for the multiples of 8);
// mask_of(j) gives the mask of lanes j and up.
template <class V, class MaskOf>
std::uint32_t class_hits(typename V::Reg n, const std::uint32_t* inverse, MaskOf mask_of, int count,
                         std::uint32_t* quotient) {
  std::uint32_t hits = 0;
  for (int i = 0; i < count; i += V::lanes) {
    const typename V::Reg product = V::mul(n, V::load(inverse + i));
    V::store(quotient + i, product);
    hits |= V::zero_lanes(V::bit_and(product, mask_of(i))) << i;
  }
  return hits;
}

// Lists the divisors in block b among the k of keep (bit i for 64b + i): the
// lanes are tried again class by class, and their hits put back into
// ascending k.
template <class V, int Classes>
std::int32_t list_block(const Lanes<V>& lanes, std::int32_t b, std::uint64_t keep,
                        std::int32_t* values, std::int32_t pos) {
  const std::uint32_t* g = trial_divisors.grouped[b];
  if constexpr (V::retry_from_memory) {
    // Through a volatile, so that the compiler tries the lanes afresh here
    // instead of keeping the test's products alive, spilled, across the hot
    // loop: with few registers that costs more than the retry.
    const std::uint32_t* volatile fresh = g;
    g = fresh;
  }
  alignas(64) std::uint32_t quotient[grouped_eight + 8];
  // The slots of the classes that cannot divide n are never read; filled so
  // that every slot the listing can index is written.
  constexpr int unused = Classes == 1   ? grouped_two
                         : Classes == 2 ? grouped_four
                         : Classes == 3 ? grouped_eight
                                        : grouped_eight + 8;
  for (int i = unused; i < grouped_eight + 8; i += V::lanes) {
    V::store(quotient + i, V::splat(0));
  }
  const auto shared = [&lanes](int) { return lanes.high; };
  std::uint64_t hits =
      spread_by_2(class_hits<V>(lanes.n1, g + grouped_odd, shared, 32, quotient + grouped_odd))
      << 1;
  if constexpr (Classes >= 2) {
    hits |=
        spread_by_4(class_hits<V>(lanes.n2, g + grouped_two, shared, 16, quotient + grouped_two))
        << 2;
  }
  if constexpr (Classes >= 3) {
    hits |=
        spread_by_8(class_hits<V>(lanes.n4, g + grouped_four, shared, 8, quotient + grouped_four))
        << 4;
  }
  if constexpr (Classes >= 4) {
    const auto own = [g](int i) { return V::load(g + grouped_eight_mask + i); };
    hits |=
        spread_by_8(class_hits<V>(lanes.n1, g + grouped_eight, own, 8, quotient + grouped_eight));
  }
  hits &= keep;
  const std::int32_t base = b * trial_block_size;
  while (hits != 0) {
    const int i = std::countr_zero(hits);
    hits &= hits - 1;
    const std::int32_t k = base + i;
    // Without a branch on the class: the slot of k's product, and the shift
    // that the multiples of 8 still need.
    const std::uint32_t q = quotient[grouped_slot[i]] >>
                            ((i & 7) == 0 ? std::countr_zero(static_cast<std::uint32_t>(k)) : 0);
    pos = append_pair(k, q, values, pos);
  }
  return pos;
}

// The blocks from 1 to the one that holds the root, for an n with the classes
// given: 1 for odd n, 2 for n = 2 mod 4, 3 for n = 4 mod 8, 4 for multiples
// of 8. The last block is tested whole, lanes past the root included (they
// only rarely divide n), and its lanes past the root are left out on listing.
template <class V, int Classes>
std::int32_t scan_blocks(std::uint32_t n, std::int32_t root, std::int32_t* values,
                         std::int32_t pos) {
  using Reg = typename V::Reg;
  Lanes<V> lanes{V::splat(n), V::splat(n >> 1), V::splat(n >> 2), V::splat(0)};
  const std::int32_t last = root / trial_block_size;
  for (int range = 6; (std::int32_t{1} << (range - 6)) <= last; ++range) {
    lanes.high = V::splat(~((std::uint32_t{1} << (31 - range)) - 1));
    const std::int32_t end = std::min(last + 1, std::int32_t{1} << (range - 5));
    for (std::int32_t b = std::int32_t{1} << (range - 6); b < end; ++b) {
      const std::uint32_t* const g = trial_divisors.grouped[b];
      Reg least = least_product<V, 32 / V::lanes>(lanes.n1, g + grouped_odd);
      if constexpr (Classes >= 2) {
        least = V::min(least, least_product<V, 16 / V::lanes>(lanes.n2, g + grouped_two));
      }
      if constexpr (Classes >= 3) {
        least = V::min(least, least_product<V, 8 / V::lanes>(lanes.n4, g + grouped_four));
      }
      Reg test = V::bit_and(least, lanes.high);
      if constexpr (Classes >= 4) {
        for (int i = 0; i < 8; i += V::lanes) {
          const Reg product = V::mul(lanes.n1, V::load(g + grouped_eight + i));
          test = V::min(test, V::bit_and(product, V::load(g + grouped_eight_mask + i)));
        }
      }
      if (V::any_zero(test)) [[unlikely]] {
        const std::uint64_t keep = b < last
                                       ? ~std::uint64_t{0}
                                       : (std::uint64_t{2} << (root - last * trial_block_size)) - 1;
        pos = list_block<V, Classes>(lanes, b, keep, values, pos);
      }
    }
  }
  return pos;
}

template <class V>
std::int32_t write_divisors_by(std::int32_t n, std::int32_t* values) {
  const auto bits = static_cast<std::uint32_t>(n);
  const std::int32_t root = square_root_floor(n);
  values[0] = 1;
  std::int32_t pos = 1;
  // k = 2 .. 63, and none past the root.
  const std::uint64_t head = head_hits<V>(V::splat(bits)) & ~std::uint64_t{3} &
                             ((std::uint64_t{2} << std::min(root, 63)) - 1);
  pos = list_head(head, bits, values, pos);
  if (root >= trial_block_size) {
    switch (std::countr_zero(bits)) {
      case 0:
        pos = scan_blocks<V, 1>(bits, root, values, pos);
        break;
      case 1:
        pos = scan_blocks<V, 2>(bits, root, values, pos);
        break;
      case 2:
        pos = scan_blocks<V, 3>(bits, root, values, pos);
        break;
      default:
        pos = scan_blocks<V, 4>(bits, root, values, pos);
        break;
    }
  }
  values[pos] = n;
  return pos + 1;
}

}  // namespace divisor_scan
}  // namespace

#endif
