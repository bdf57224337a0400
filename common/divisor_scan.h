// The regrouped divisor scan, written once over a vector type and compiled by
// each scan's own file for that file's instructions.
//
// k from 2 to 63 are tried from the table in natural order, masked by the
// root, and without a branch, since nearly every even n has a divisor there.
// The k from 64 to the root go by blocks of 64 from the regrouped table
// (trial_divisors.h), one power-of-two range at a time with its bound held in
// a register: the products of the odd k, of the k = 2 mod 4 (from n / 2) and
// of the k = 4 mod 8 (from n / 4) are folded by unsigned minimum, and the
// multiples of 8 by their own masks, into one vector that has a zero lane
// exactly when some k of the block divides n. The classes that cannot divide
// n are left out: for odd n every even k, for n = 2 mod 4 the multiples of 4,
// for n = 4 mod 8 those of 8.
//
// The vector scans have no branch on their tests: each block's test is kept
// as a byte flag at the block's index (x86: a store whose address does not
// depend on the test), or as the block's bit in a word held in a register
// (NEON), so the loop runs at the rate of its multiplies and no mispredicted
// branch stops it. After the scan the flags become words of 64 blocks, and
// each block whose bit is set, in ascending order, is tried again from the
// table in natural order, which gives the mask of its divisors in k order at
// once; each divisor is listed with its cofactor, (n times the inverse of k's
// odd part) >> s. The k below 64 are found first but listed after the scan,
// into slots kept for them, so that their branches resolve while the scan is
// still at work. The portable scan, one lane to a register, keeps a branch
// per block: beside the block's 64 multiplies it costs little, and it lists
// a block that holds a divisor at once.
//
// The vector type V gives: Reg; lanes; load (aligned), splat, mul (low 32
// bits), min (unsigned), bit_and; any_zero, whether some lane is 0;
// zero_lanes, bit i set for each lane i that is 0; optionally zero_lanes_64,
// the zero lanes of the 64 k of a block, and nonzero_bytes_64, which makes
// the scan keep byte flags. With 16 lanes the k = 4 mod 8 (from n / 4) and
// the multiples of 8 share one register, slots 48 to 63 of a block, which
// needs join_halves: lanes 0 to 7 of one register and 8 to 15 of another.
#ifndef COMMON_DIVISOR_SCAN_H
#define COMMON_DIVISOR_SCAN_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "trial_divisors.h"

// Unnamed, so that each scan's file keeps its own copy, built for its own
// instructions, which the linker can never swap for another file's.
namespace {
namespace divisor_scan {

// Blocks to a word of flag bits, and the words for every block.
inline constexpr int word_blocks = 64;
inline constexpr int block_words = (trial_blocks + word_blocks - 1) / word_blocks;

// Whether V stores each block's test as a byte, turned into words of 64
// blocks after the scan by V::nonzero_bytes_64; otherwise the bits are set
// in a register as the scan goes.
template <class V>
constexpr bool stores_byte_flags = requires(const std::uint8_t* p) {
  V::nonzero_bytes_64(p);
};

// Appends k and its cofactor q, unless that is k itself.
inline std::int32_t append_pair(std::int32_t k, std::uint32_t q, std::int32_t* values,
                                std::int32_t pos) {
  values[pos++] = k;
  if (q != static_cast<std::uint32_t>(k)) {
    values[pos++] = static_cast<std::int32_t>(q);
  }
  return pos;
}

// Lists base + i for each bit i of hits, lowest first, with its cofactor.
inline std::int32_t list_hits(std::uint64_t hits, std::int32_t base, std::uint32_t n,
                              std::int32_t* values, std::int32_t pos) {
  while (hits != 0) {
    const std::int32_t k = base + low_zeros(hits);
    hits &= hits - 1;
    const std::uint32_t product = n * trial_divisors.inverse[static_cast<std::size_t>(k)];
    pos = append_pair(k, product >> low_zeros(static_cast<std::uint32_t>(k)), values, pos);
  }
  return pos;
}

// Bit i set for each of 64 lanes whose product n * inverse[i], ANDed with
// mask[i], is 0: by V's zero_lanes_64 where it has one, which folds the 64
// lanes with fewer instructions than a mask of each register.
template <class V>
std::uint64_t zero_products(typename V::Reg n, const std::uint32_t* inverse,
                            const std::uint32_t* mask) {
  constexpr std::size_t lanes = V::lanes;
  constexpr std::size_t count = trial_block_size / lanes;
  const auto tested = [&](std::size_t j) {
    return V::bit_and(V::mul(n, V::load(inverse + j * lanes)), V::load(mask + j * lanes));
  };
  if constexpr (requires(const typename V::Reg(&x)[count]) { V::zero_lanes_64(x); }) {
    typename V::Reg all[count];
    for (std::size_t j = 0; j < count; ++j) {
      all[j] = tested(j);
    }
    return V::zero_lanes_64(all);
  } else {
    std::uint64_t hits = 0;
    for (std::size_t j = 0; j < count; ++j) {
      hits |= std::uint64_t{V::zero_lanes(tested(j))} << (j * lanes);
    }
    return hits;
  }
}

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

// Bit j of x (below 2^8) moved to bit 8j: the k = 4 mod 8 and the multiples
// of 8.
inline std::uint64_t spread_by_8(std::uint64_t x) {
  x = (x | x << 28) & 0x0000000F0000000FU;
  x = (x | x << 14) & 0x0003000300030003U;
  return (x | x << 7) & 0x0101010101010101U;
}

// Bit i set for each of count k of a class whose product with m, ANDed with
// mask_of(i) (the range's bound, or each k's own mask), is 0.
template <class MaskOf>
std::uint32_t class_hits(std::uint32_t m, const std::uint32_t* inverse, int count, MaskOf mask_of) {
  std::uint32_t hits = 0;
  for (int i = 0; i < count; ++i) {
    hits |= std::uint32_t{(m * inverse[i] & mask_of(i)) == 0} << i;
  }
  return hits;
}

// Lists the divisors in block b, in ascending k, and none past the root, for
// a scan with one lane to a register: the block is tried again class by
// class from the regrouped table, only the classes that can divide n, and
// the bits spread back into k order. One lane at a time this costs less than
// the mask of all 64 k from the table in natural order. Out of line, so that
// the scan's loop, whose products take every register, keeps them: inlined
// into it, the portable scan ran a third slower.
template <int Classes>
[[gnu::noinline]] std::int32_t list_block_by_class(std::uint32_t n, std::uint32_t high,
                                                   std::int32_t b, std::int32_t root,
                                                   std::int32_t* values, std::int32_t pos) {
  const std::uint32_t* const g = trial_divisors.grouped[b];
  const auto shared = [high](int) { return high; };
  std::uint64_t hits = spread_by_2(class_hits(n, g + grouped_odd, 32, shared)) << 1;
  if constexpr (Classes >= 2) {
    hits |= spread_by_4(class_hits(n >> 1, g + grouped_two, 16, shared)) << 2;
  }
  if constexpr (Classes >= 3) {
    hits |= spread_by_8(class_hits(n >> 2, g + grouped_four, 8, shared)) << 4;
  }
  if constexpr (Classes >= 4) {
    const auto own = [g](int i) { return g[grouped_eight_mask + i]; };
    hits |= spread_by_8(class_hits(n, g + grouped_eight, 8, own));
  }
  const std::int32_t base = b * trial_block_size;
  if (root - base < trial_block_size - 1) {
    hits &= (std::uint64_t{2} << (root - base)) - 1;
  }
  return list_hits(hits, base, n, values, pos);
}

// Lists the divisors in block b, in ascending k, and none past the root.
template <class V>
std::int32_t list_block(typename V::Reg lanes, std::uint32_t n, std::int32_t b, std::int32_t root,
                        std::int32_t* values, std::int32_t pos) {
  const std::int32_t base = b * trial_block_size;
  // Lane 0, k = 64b, has its own power of 2.
  std::uint64_t hits =
      zero_products<V>(
          lanes, trial_divisors.inverse + base,
          trial_divisors.block_mask[bit_length(static_cast<std::uint32_t>(b) | 1) - 1]) |
      std::uint64_t{trial_divides(base, n)};
  if (root - base < trial_block_size - 1) {
    hits &= (std::uint64_t{2} << (root - base)) - 1;
  }
  return list_hits(hits, base, n, values, pos);
}

// Sets in words the bit of each block from 1 to the root's that holds a
// divisor of n, for an n with the classes given: 1 for odd n, 2 for
// n = 2 mod 4, 3 for n = 4 mod 8, 4 for multiples of 8. The last block is
// tested whole, lanes past the root included. With one lane to a register a
// block costs up to 64 multiplies, beside which a branch costs little: such
// a scan lists each block that holds a divisor at once, and sets no bit.
template <class V, int Classes>
std::int32_t scan_blocks(std::uint32_t n, std::int32_t root, std::uint64_t* words,
                         std::uint8_t* flags, std::int32_t* values, std::int32_t pos) {
  using Reg = typename V::Reg;
  const std::int32_t last = root / trial_block_size;
  const Reg n1 = V::splat(n);
  const Reg n2 = V::splat(n >> 1);
  const Reg n4 = V::splat(n >> 2);
  // With 16 lanes: n / 4 for the k = 4 mod 8 in lanes 0 to 7, n for the
  // multiples of 8 in lanes 8 to 15.
  [[maybe_unused]] const Reg n4_n1 = [&] {
    if constexpr (V::lanes == 16) {
      return V::join_halves(n4, n1);
    } else {
      return n1;
    }
  }();
  for (int range = 0; (std::int32_t{1} << range) <= last; ++range) {
    const Reg high = V::splat(~((std::uint32_t{1} << (31 - 6 - range)) - 1));
    // A zero lane exactly where some k of block b divides n.
    const auto test = [&](std::int32_t b) {
      const std::uint32_t* const g = trial_divisors.grouped[b];
      Reg least = least_product<V, 32 / V::lanes>(n1, g + grouped_odd);
      if constexpr (Classes >= 2) {
        least = V::min(least, least_product<V, 16 / V::lanes>(n2, g + grouped_two));
      }
      if constexpr (Classes >= 3 && V::lanes <= 8) {
        least = V::min(least, least_product<V, 8 / V::lanes>(n4, g + grouped_four));
      }
      Reg tested = V::bit_and(least, high);
      if constexpr (Classes >= 4 && V::lanes <= 8) {
        for (int i = 0; i < 8; i += V::lanes) {
          const Reg product = V::mul(n1, V::load(g + grouped_eight + i));
          tested = V::min(tested, V::bit_and(product, V::load(g + grouped_eight_mask + i)));
        }
      }
      if constexpr (Classes >= 3 && V::lanes == 16) {
        // Slots 48 to 63 in one register: the k = 4 mod 8 under the range's
        // bound, the multiples of 8 under their own masks, slots 64 to 71,
        // which are lanes 8 to 15 of the load at slot 56. For n = 4 mod 8 no
        // multiple of 8 passes its mask, as n's bit 2 stays in its product.
        const Reg product = V::mul(n4_n1, V::load(g + grouped_four));
        const Reg mask = V::join_halves(high, V::load(g + grouped_eight));
        tested = V::min(tested, V::bit_and(product, mask));
      }
      return tested;
    };
    const std::int32_t end = least_of(last + 1, std::int32_t{2} << range);
    if constexpr (V::lanes == 1) {
      for (std::int32_t b = std::int32_t{1} << range; b < end; ++b) {
        if (V::any_zero(test(b))) [[unlikely]] {
          pos = list_block_by_class<Classes>(n, high, b, root, values, pos);
        }
      }
    } else if constexpr (stores_byte_flags<V>) {
      for (std::int32_t b = std::int32_t{1} << range; b < end; ++b) {
        if constexpr (V::lanes <= 8) {
          flags[b] = static_cast<std::uint8_t>(V::zero_lanes(test(b)));
        } else {
          // More lanes than a byte has bits.
          flags[b] = static_cast<std::uint8_t>(V::any_zero(test(b)));
        }
      }
    } else {
      // The bits of each word gathered in a register.
      for (std::int32_t b = std::int32_t{1} << range; b < end;) {
        const std::int32_t word = b / word_blocks;
        const std::int32_t word_end = least_of(end, (word + 1) * word_blocks);
        std::uint64_t bits = 0;
        for (; b < word_end; ++b) {
          bits |= std::uint64_t{V::any_zero(test(b))} << (b % word_blocks);
        }
        words[word] |= bits;
      }
    }
  }
  return pos;
}

// Lists the divisors in each block whose bit is set, in ascending k.
template <class V>
std::int32_t list_blocks(std::uint32_t n, std::int32_t root, const std::uint64_t* words,
                         std::int32_t* values, std::int32_t pos) {
  const typename V::Reg lanes = V::splat(n);
  const std::int32_t last = root / trial_block_size;
  for (std::int32_t word = 0; word <= last / word_blocks; ++word) {
    for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
      pos = list_block<V>(lanes, n, word * word_blocks + low_zeros(bits), root, values, pos);
    }
  }
  return pos;
}

template <class V>
std::int32_t write_divisors_by(std::int32_t n, std::int32_t* values) {
  const auto bits = static_cast<std::uint32_t>(n);
  const std::int32_t root = square_root_floor(n);
  values[0] = 1;
  // k = 2 .. 63, and none past the root.
  const std::uint64_t head =
      zero_products<V>(V::splat(bits), trial_divisors.inverse, trial_divisors.head_mask) &
      ~std::uint64_t{3} & ((std::uint64_t{2} << least_of(root, 63)) - 1);
  if (root < trial_block_size) {
    const std::int32_t pos = list_hits(head, 0, bits, values, 1);
    values[pos] = n;
    return pos + 1;
  }
  // Each k below 64 is below the root, so it comes with its cofactor: two
  // slots each, filled after the scan.
  std::int32_t pos = 1 + 2 * ones(head);
  const std::int32_t word_count = root / (trial_block_size * word_blocks) + 1;
  // Twelve words, cleared whole: three vector stores.
  std::uint64_t words[block_words] = {};
  alignas(64) std::uint8_t flags[(block_words + 1) * word_blocks];
  if constexpr (stores_byte_flags<V>) {
    // Block 0 and the blocks past the root's are not tested.
    flags[0] = 0;
    std::memset(flags + root / trial_block_size + 1, 0, word_blocks);
  }
  switch (low_zeros(bits)) {
    case 0:
      pos = scan_blocks<V, 1>(bits, root, words, flags, values, pos);
      break;
    case 1:
      pos = scan_blocks<V, 2>(bits, root, words, flags, values, pos);
      break;
    case 2:
      pos = scan_blocks<V, 3>(bits, root, words, flags, values, pos);
      break;
    default:
      pos = scan_blocks<V, 4>(bits, root, words, flags, values, pos);
      break;
  }
  if constexpr (stores_byte_flags<V>) {
    for (std::int32_t word = 0; word < word_count; ++word) {
      words[word] = V::nonzero_bytes_64(flags + static_cast<std::ptrdiff_t>(word) * word_blocks);
    }
  }
  list_hits(head, 0, bits, values, 1);
  if constexpr (V::lanes > 1) {
    pos = list_blocks<V>(bits, root, words, values, pos);
  }
  values[pos] = n;
  return pos + 1;
}

}  // namespace divisor_scan
}  // namespace

#endif
