// The odd-k divisor scan, written once over a vector type V (ScanVector) and
// compiled by each scan's file for its own instructions. Only the odd k up to
// the root that n's wheel keeps are tried (trial_divisors.h), 64 to a block,
// a block tested by one minimum of its products against its bound; an even
// k's verdict follows within the same n from its odd part's. The list is the
// odd divisors and their doublings, put in order by counting the k below each
// k, where no compare waits on another, or merged when there are many. The
// files built with an instruction set's flags follow the rule stated in
// common/divisors/CMakeLists.txt: unnamed namespaces, no inline function or
// template of the standard library.
#ifndef COMMON_DIVISORS_DIVISOR_SCAN_H
#define COMMON_DIVISORS_DIVISOR_SCAN_H

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "trial_divisors.h"

// Unnamed, so that each scan's file keeps its own copy, built for its own
// instructions, which the linker can never swap for another file's.
namespace {
namespace divisor_scan {

// A vector scan keeps each block's zero lanes, those of its least products,
// in an entry of one byte (up to 8 lanes) or two (16), and finds the blocks
// with a divisor a register of entries at a time: register_entries of them.
// The array has an entry for every block of the wheel with the most blocks,
// and a register's worth past them, which the scan clears past its last.
template <int Lanes>
using BlockEntry = std::conditional_t<Lanes <= 8, std::uint8_t, std::uint16_t>;
template <int Lanes>
inline constexpr int register_entries = Lanes * 4 / static_cast<int>(sizeof(BlockEntry<Lanes>));
template <int Lanes>
inline constexpr int block_entries = odd_blocks + register_entries<Lanes>;

// The most divisors an n below 2^31 has up to its root: it has at most 1600.
inline constexpr int most_low_divisors = 800;

// The most lanes of a register.
inline constexpr int most_lanes = 16;

// A k past every root, doubled or not: the end mark of the counted k and of
// the merges' queue. The odd divisors end on one below it, so that a merge
// whose odd divisors and queue are both spent takes the odd divisors' mark,
// whose cofactor is written, rather than the queue's, whose is not.
inline constexpr std::uint32_t past_every_root = 0x7FFFFFFF;
inline constexpr std::uint32_t odd_divisors_end = past_every_root - 1;

// The key (ScanVector's keys16) of 2^16 - 1, past every root: the padding of
// the counted list's keys, below no key.
inline constexpr std::uint16_t past_every_key = 0x7FFF;

// The upper 16-bit lanes of a register stored (ScanVector's store16_high),
// which the list calls only with 8 lanes or more.
template <class V>
concept HighKeysStore = requires(typename V::Reg r, std::uint16_t* out16) {
  V::store16_high(out16, r);
};

// What the template needs of a vector type V: each operation that it calls,
// so that a type that lacks one fails here, by name. Reg holds lanes 32-bit
// lanes (1, 4, 8 or 16). load reads an aligned register, load_any and
// store_any any address; splat fills a register with one value; mul keeps
// the low 32 bits of each product, min is unsigned; shift_left and
// shift_right (by a count below 32) work lane by lane; any_zero says whether
// some lane is 0, zero_lanes sets bit i for each lane i that is 0;
// nonzero_entries reads a register's bytes from any address as
// register_entries block entries and sets bit i for each entry i that is not
// 0. A register also holds 2 * lanes 16-bit lanes, in the order of memory:
// load16 and store16 read and write them at any address (and a type of 8
// lanes or more store16_high, which writes the last lanes of them there,
// anything in as many after them), splat16 fills them with one value;
// keys16(low, high) puts in them the key of each 32-bit lane of low and then
// of high (all below 2^16), its low 16 bits less 2^15, so that the keys
// compare as signed 16-bit lanes as the values do unsigned;
// count_below16(counted, these, k) is counted plus 1 in each 16-bit lane
// where key k is below these. A type may also give
// zero_lanes_64, the zero lanes of a block's 64 / lanes registers at once
// (zero_lanes_of_block).
template <class V>
concept ScanVector = requires(typename V::Reg r, const std::uint32_t* p, std::uint32_t* out,
                              const std::uint16_t* p16, std::uint16_t* out16, std::uint32_t x,
                              std::uint16_t x16, int bits, const BlockEntry<V::lanes>* entries) {
  requires V::lanes == 1 || V::lanes == 4 || V::lanes == 8 || V::lanes == 16;
  { V::load(p) } -> std::same_as<typename V::Reg>;
  { V::load_any(p) } -> std::same_as<typename V::Reg>;
  V::store_any(out, r);
  { V::splat(x) } -> std::same_as<typename V::Reg>;
  { V::mul(r, r) } -> std::same_as<typename V::Reg>;
  { V::min(r, r) } -> std::same_as<typename V::Reg>;
  { V::bit_and(r, r) } -> std::same_as<typename V::Reg>;
  { V::shift_left(r, bits) } -> std::same_as<typename V::Reg>;
  { V::shift_right(r, bits) } -> std::same_as<typename V::Reg>;
  { V::load16(p16) } -> std::same_as<typename V::Reg>;
  V::store16(out16, r);
  { V::splat16(x16) } -> std::same_as<typename V::Reg>;
  { V::keys16(r, r) } -> std::same_as<typename V::Reg>;
  requires V::lanes < 8 || HighKeysStore<V>;
  { V::count_below16(r, r, r) } -> std::same_as<typename V::Reg>;
  { V::any_zero(r) } -> std::same_as<bool>;
  { V::zero_lanes(r) } -> std::same_as<std::uint32_t>;
  { V::nonzero_entries(entries) } -> std::same_as<std::uint64_t>;
};

// Minimum of Count products n * inverse[i], as a tree, for a short chain.
template <ScanVector V, int Count>
typename V::Reg least_product(typename V::Reg n, const std::uint32_t* inverse) {
  if constexpr (Count == 1) {
    return V::mul(n, V::load(inverse));
  } else {
    constexpr int half = Count / 2;
    return V::min(least_product<V, half>(n, inverse),
                  least_product<V, Count - half>(n, inverse + half * V::lanes));
  }
}

// Bit i set for each of the 64 k whose product n * inverse[i], ANDed with
// mask(j), the mask of register j, is 0: by V's zero_lanes_64 where it has
// one, which folds the registers with fewer instructions than a mask of each.
template <ScanVector V, class Mask>
std::uint64_t zero_lanes_of_block(typename V::Reg n, const std::uint32_t* inverse, Mask mask) {
  constexpr int count = wheel_lanes / V::lanes;
  const auto tested = [&](int j) {
    return V::bit_and(V::mul(n, V::load(inverse + j * V::lanes)), mask(j));
  };
  if constexpr (requires(const typename V::Reg(&x)[std::size_t{count}]) { V::zero_lanes_64(x); }) {
    typename V::Reg all[std::size_t{count}];
    for (int j = 0; j < count; ++j) {
      all[j] = tested(j);
    }
    return V::zero_lanes_64(all);
  } else {
    std::uint64_t hits = 0;
    for (int j = 0; j < count; ++j) {
      hits |= std::uint64_t{V::zero_lanes(tested(j))} << (j * V::lanes);
    }
    return hits;
  }
}

// The odd divisors of n up to the root, ascending from d = 1, with their
// cofactors n / d, and room past them for a register's worth of end marks, so
// that a register read from any divisor on holds no value left from before.
struct OddDivisors {
  std::uint32_t d[most_low_divisors + most_lanes];
  std::uint32_t cofactor[most_low_divisors + most_lanes];
  int count;
};

// Adds to odd block 0's k for each bit i of hits, lowest first, with its
// product, n / k: each hit a divisor of n up to the root when a block
// follows it, its k having masks of their own. Its k are its offsets, its
// origin 0, read from the wheel itself rather than through the blocks'
// tables of rows and origins. Kept apart from collect below rather than one
// template of both: folded, the compilers allocate the collecting loops
// worse (doc/speed.md).
inline void collect_head(std::uint64_t hits, const WheelView& wheel, std::uint32_t n,
                         OddDivisors& odd) {
  const std::uint32_t* const inverse = wheel.inverse[0];
  const std::uint32_t* const offset = wheel.offset[0];
  int count = odd.count;
  for (; hits != 0; hits &= hits - 1) {
    const int i = low_zeros(hits);
    odd.d[count] = offset[i];
    odd.cofactor[count] = n * inverse[i];
    ++count;
  }
  odd.count = count;
}

// The same for any block, each k kept only when it divides n and is not past
// the root. Every odd k's block shares its bound exactly, but a block of
// another wheel that straddles a power of 2 may pass a k that does not divide
// n, and the last block passes the k past the root: each is checked against
// the root, and by its own bound, its product below 2^(31 - L) for
// 2^L <= k < 2^(L+1), a shift by k's leading zeros: a multiple of k gives
// n / k, below it, any other n a product past 2^32 / k, above it. Each k is
// written, and counted only when kept.
inline void collect(std::uint64_t hits, const WheelView& wheel, std::int32_t b, std::uint32_t n,
                    std::uint32_t top, OddDivisors& odd) {
  const std::uint32_t* const inverse = wheel.inverse[b];
  const std::uint32_t* const offset = wheel.row[b];
  const std::uint32_t base = wheel.origin[b];
  std::ptrdiff_t count = odd.count;
  for (; hits != 0; hits &= hits - 1) {
    const auto i = static_cast<std::uint32_t>(low_zeros(hits));
    const std::uint32_t k = base + offset[i];
    const std::uint32_t q = n * inverse[i];
    odd.d[count] = k;
    odd.cofactor[count] = q;
    count += k <= top && (q >> __builtin_clz(k)) == 0 ? 1 : 0;
  }
  odd.count = static_cast<int>(count);
}

// Adds to odd the odd divisors of n in block b, in ascending order, and none
// past the root.
template <ScanVector V>
void collect_block(typename V::Reg n1, std::uint32_t n, const WheelView& wheel, std::int32_t b,
                   std::uint32_t top, OddDivisors& odd) {
  const typename V::Reg bound = V::splat(wheel.bound[b]);
  const std::uint64_t hits =
      zero_lanes_of_block<V>(n1, wheel.inverse[b], [bound](int) { return bound; });
  collect(hits, wheel, b, n, top, odd);
}

// The same, out of line, for a scan with one lane to a register, whose loop
// keeps its products in every register: inlined into it, a retry of 64
// lanes would take them. The block is tried again as the loop tries it, by
// the least product of each run of 8 k, with a branch taken about once a
// block, and only a run with a hit k by k: a mask gathered from every k
// would cost a set, a shift and an OR for each.
template <ScanVector V>
[[gnu::noinline]] void collect_block_apart(std::uint32_t n, const WheelView& wheel, std::int32_t b,
                                           std::uint32_t top, OddDivisors& odd) {
  static_assert(V::lanes == 1);
  constexpr int run = 8;
  const typename V::Reg n1 = V::splat(n);
  const typename V::Reg bound = V::splat(wheel.bound[b]);
  const std::uint32_t* const inverse = wheel.inverse[b];
  std::uint64_t hits = 0;
  for (int first = 0; first < wheel_lanes; first += run) {
    if (V::any_zero(V::bit_and(least_product<V, run>(n1, inverse + first), bound))) [[unlikely]] {
      for (int i = first; i < first + run; ++i) {
        hits |= std::uint64_t{V::any_zero(V::bit_and(V::mul(n1, V::load(inverse + i)), bound))}
                << i;
      }
    }
  }
  collect(hits, wheel, b, n, top, odd);
}

// Tests the k of each block from 1 to the root's. The last block is tested
// whole, lanes past the root included. With one lane to a register a block
// costs 64 multiplies, beside which a branch costs little: such a scan
// collects each block that holds a divisor at once. The vector scans store
// each block's zero lanes as its entry: a compare's mask and one store, no
// branch and nothing carried from block to block, where a bit set in a word
// would take a test, a shift and an OR. The register's worth of entries past
// the last block is cleared first, before the loop's stores, so that the
// loads that read the entries back wait on none of the clearing.
template <ScanVector V>
void scan_blocks(std::uint32_t n, const WheelView& wheel, std::uint32_t top, std::int32_t last,
                 BlockEntry<V::lanes>* entries, OddDivisors& odd) {
  using Reg = typename V::Reg;
  const Reg n1 = V::splat(n);
  // A zero lane exactly where some k of block b passes its bound.
  const auto test = [&](std::int32_t b) {
    return V::bit_and(least_product<V, wheel_lanes / V::lanes>(n1, wheel.inverse[b]),
                      V::splat(wheel.bound[b]));
  };
  if constexpr (V::lanes == 1) {
    for (std::int32_t b = 1; b <= last; ++b) {
      if (V::any_zero(test(b))) [[unlikely]] {
        collect_block_apart<V>(n, wheel, b, top, odd);
      }
    }
  } else {
    __builtin_memset(entries + last + 1, 0,
                     sizeof(BlockEntry<V::lanes>) * register_entries<V::lanes>);
    entries[0] = 0;
    // Two blocks to a pass, so that the loop's own count, compare and jump
    // come once for both; four gain little more and ran slower.
#pragma GCC unroll 2
    for (std::int32_t b = 1; b <= last; ++b) {
      entries[b] = static_cast<BlockEntry<V::lanes>>(V::zero_lanes(test(b)));
    }
  }
}

// Adds to odd the odd divisors in each block whose entry is not 0, in
// ascending order.
template <ScanVector V>
void collect_blocks(std::uint32_t n, const WheelView& wheel, std::uint32_t top, std::int32_t last,
                    const BlockEntry<V::lanes>* entries, OddDivisors& odd) {
  const typename V::Reg n1 = V::splat(n);
  for (std::int32_t first = 0; first <= last; first += register_entries<V::lanes>) {
    for (std::uint64_t hit = V::nonzero_entries(entries + first); hit != 0; hit &= hit - 1) {
      collect_block<V>(n1, n, wheel, first + low_zeros(hit), top, odd);
    }
  }
}

// Adds to odd the odd divisors of n from 3 to the root, ascending, with
// their cofactors, trying the k of the wheel alone: those prime to every
// prime it skips, none of which divides n.
template <ScanVector V>
void find_odd_divisors(std::uint32_t n, const WheelView& wheel, std::uint32_t top,
                       OddDivisors& odd) {
  // The k of block 0, each with its own mask, but k = 1: each a divisor, and
  // below the root where a block follows. The vector scans collect these
  // after their scan, whose work then hides the products' latency from the
  // branches that read them; the portable scan collects each block as it
  // goes.
  const typename V::Reg n1 = V::splat(n);
  const std::uint64_t head =
      zero_lanes_of_block<V>(n1, wheel.inverse[0],
                             [&wheel](int j) { return V::load(wheel.head_mask + j * V::lanes); }) &
      ~std::uint64_t{1};
  const auto last =
      static_cast<std::int32_t>(static_cast<std::uint64_t>(top) * wheel.block_reciprocal >> 32);
  if (last == 0) {
    collect(head, wheel, 0, n, top, odd);
    return;
  }
  if constexpr (V::lanes == 1) {
    collect_head(head, wheel, n, odd);
    scan_blocks<V>(n, wheel, top, last, nullptr, odd);
  } else {
    BlockEntry<V::lanes> entries[block_entries<V::lanes>];
    scan_blocks<V>(n, wheel, top, last, entries, odd);
    collect_head(head, wheel, n, odd);
    collect_blocks<V>(n, wheel, top, last, entries, odd);
  }
}

// The merges below list each k from 2 to the root that divides n = 2^s m,
// s > 0, ascending, with n / k, from the odd divisors d of n up to the root:
// the sequence of k is the merge of the odd divisors but 1 with the sequence
// itself doubled, less the doublings of the k that hold 2^s. A step takes one
// k and its cofactor, the next odd divisor or the next doubling, whichever is
// less. The compilers make that choice a branch, mispredicted about every
// other k, which the counted list below spares the short lists; written as
// masks it would cost some ten instructions a k more. Each returns the next
// free entry of values.

// The analyser follows a merge past the end marks, where every k is past
// the root and the loop has ended, not knowing that no root reaches them.
// NOLINTBEGIN(clang-analyzer-core.uninitialized.Assign)

// For s = 1, half the even n: the k to double are the odd divisors
// themselves, read from their list a second time.
inline std::int32_t merge_doubling_odd(const OddDivisors& odd, std::uint32_t top,
                                       std::int32_t* values) {
  std::ptrdiff_t next = 1;
  std::ptrdiff_t doubled = 0;
  std::ptrdiff_t pos = 1;
  for (;;) {
    const std::uint32_t d = odd.d[next];
    const std::uint32_t twice = odd.d[doubled] << 1;
    const bool from_odd = d < twice;
    const std::uint32_t k = from_odd ? d : twice;
    const std::uint32_t q = from_odd ? odd.cofactor[next] : odd.cofactor[doubled] >> 1;
    if (k > top) {
      return static_cast<std::int32_t>(pos);
    }
    values[pos] = static_cast<std::int32_t>(k);
    values[pos + 1] = static_cast<std::int32_t>(q);
    pos += 2;
    next += from_odd ? 1 : 0;
    doubled += from_odd ? 0 : 1;
  }
}

// For s > 1: the doublings wait in a queue, each k and its cofactor already
// doubled and halved, which ends on a mark that no doubling reaches; a k
// listed goes into it while it is below 2^s in its power of 2.
inline std::int32_t merge_queued(const OddDivisors& odd, int s, std::uint32_t top,
                                 std::int32_t* values) {
  std::uint32_t queue[2 * most_low_divisors + 4];
  const std::uint32_t below_2_to_s = (std::uint32_t{1} << s) - 1;
  queue[0] = 2;
  queue[1] = odd.cofactor[0] >> 1;
  queue[2] = past_every_root;
  std::ptrdiff_t tail = 2;
  std::ptrdiff_t next = 1;
  std::ptrdiff_t head = 0;
  std::ptrdiff_t pos = 1;
  for (;;) {
    const std::uint32_t d = odd.d[next];
    const std::uint32_t twice = queue[head];
    const bool from_odd = d < twice;
    const std::uint32_t k = from_odd ? d : twice;
    const std::uint32_t q = from_odd ? odd.cofactor[next] : queue[head + 1];
    if (k > top) {
      return static_cast<std::int32_t>(pos);
    }
    values[pos] = static_cast<std::int32_t>(k);
    values[pos + 1] = static_cast<std::int32_t>(q);
    pos += 2;
    next += from_odd ? 1 : 0;
    head += from_odd ? 0 : 2;
    queue[tail] = k << 1;
    queue[tail + 1] = q >> 1;
    tail += (k & below_2_to_s) != 0 ? 2 : 0;
    queue[tail] = past_every_root;
  }
}

// NOLINTEND(clang-analyzer-core.uninitialized.Assign)

// The most k that list_by_counting orders for V's lanes; a longer list is
// merged. Set from counted instructions and timed runs (doc/speed.md): with
// one lane the merge costs less of both.
template <int Lanes>
inline constexpr int most_counted = Lanes == 1   ? 0
                                    : Lanes == 4 ? 32
                                                 : 64;

// Counts, for each of the G registers of keys from key + a, the keys of
// key[0, count) below each lane, into below + a: each broadcast key serves G
// compares, so that a list of c k costs c broadcasts for each G registers,
// not for each.
template <ScanVector V, int G>
void count_each_below(const std::uint16_t* key, int count, int a, std::uint16_t* below) {
  using Reg = typename V::Reg;
  constexpr int keys = 2 * V::lanes;
  Reg these[std::size_t{G}];
  Reg counted[std::size_t{G}];
  for (std::size_t r = 0; r < std::size_t{G}; ++r) {
    these[r] = V::load16(key + a + static_cast<std::ptrdiff_t>(r) * keys);
    counted[r] = V::splat16(0);
  }
  for (int b = 0; b < count; b += 4) {
    for (int i = 0; i < 4; ++i) {
      const Reg other = V::splat16(key[b + i]);
      for (std::size_t r = 0; r < std::size_t{G}; ++r) {
        counted[r] = V::count_below16(counted[r], these[r], other);
      }
    }
  }
  for (std::size_t r = 0; r < std::size_t{G}; ++r) {
    V::store16(below + a + static_cast<std::ptrdiff_t>(r) * keys, counted[r]);
  }
}

// Lists each k from 2 to the root that divides n = 2^s m, s > 0, as the
// merges do, when there are at most most_counted of them; returns 0, listing
// nothing, when there are more. The k are the odd divisors d and their
// doublings 2^j d up to the root, j <= s, each with its cofactor, the odd
// one's shifted right by j. Each k's place is the count of the k below it,
// which V counts for a register of k at a time against each k, as 16-bit
// keys (every k is below 2^16), twice as many to a register as the 32-bit
// lanes: c * c / (2 * lanes) compares for c k, none of which waits on
// another, where a merge's steps wait each on the one before. k = 1 is
// counted too, as the first of the first run, so that every run is a prefix
// of the odd divisors shifted, and each k's count is its place among the
// list's k from 1.
// The analyser sees neither the registers' stores that fill k, key and
// cofactor nor that d = 1, at most every limit, ends each run's search.
// NOLINTBEGIN(clang-analyzer-core.uninitialized.Assign)
// NOLINTBEGIN(clang-analyzer-core.UndefinedBinaryOperatorResult)
template <ScanVector V>
std::int32_t list_by_counting(const OddDivisors& odd, int s, std::uint32_t top,
                              std::int32_t* values) {
  using Reg = typename V::Reg;
  constexpr int keys = 2 * V::lanes;
  // The k, their keys and their cofactors; past the keys, a register of keys
  // that count below none, from the first k past the list, for the last
  // register of keys and the broadcasts 4 at a time, both of which start
  // before it. Each run is written a register at a time, its last register
  // overwritten by the next run or that padding.
  constexpr int most = most_counted<V::lanes> + 1;
  std::uint32_t k[most + V::lanes];
  std::uint32_t cofactor[most + V::lanes];
  std::uint16_t key[std::size_t{most + keys}];
  std::uint16_t below[std::size_t{most + keys}];
  // No run past the root's power of 2 holds a k; the first holds every odd
  // divisor.
  const int last_run = least_of(s, 31 - __builtin_clz(top));
  int count = 0;
  int doubled = odd.count;
  // The odd divisors that doubled j times stay within the root: a prefix,
  // which holds d = 1. limit, halved before each run's search, is then the
  // root halved j times.
  std::uint32_t limit = top << 1;
  const auto run_length = [&] {
    limit >>= 1;
    while (odd.d[doubled - 1] > limit) {
      --doubled;
    }
    return count + doubled <= most;
  };
  const auto add = [&](int at, Reg d, Reg q, int j) {
    const Reg doubled_d = V::shift_left(d, j);
    V::store_any(k + at, doubled_d);
    V::store16(key + at, V::keys16(doubled_d, doubled_d));
    V::store_any(cofactor + at, V::shift_right(q, j));
  };
  if (odd.count <= V::lanes) {
    // Every run is one register, the odd divisors' shifted; the first is
    // every odd divisor, none past the root. With 8 lanes or more the
    // second, which every even n has (2 is at most the root), is written
    // with it, the keys of both made at once, both within the list; with 4
    // the compilers then allocated the scan's registers worse.
    const Reg d = V::load_any(odd.d);
    const Reg q = V::load_any(odd.cofactor);
    V::store_any(k, d);
    V::store_any(cofactor, q);
    count = odd.count;
    limit = top;
    int first_run = 1;
    if constexpr (V::lanes >= 8) {
      static_assert(2 * V::lanes <= most);
      run_length();
      const Reg twice = V::shift_left(d, 1);
      const Reg both = V::keys16(d, twice);
      V::store16(key, both);
      V::store_any(k + count, twice);
      V::store16_high(key + count, both);
      V::store_any(cofactor + count, V::shift_right(q, 1));
      count += doubled;
      first_run = 2;
    } else {
      V::store16(key, V::keys16(d, d));
    }
    for (int j = first_run; j <= last_run; ++j) {
      if (!run_length()) {
        return 0;
      }
      add(count, d, q, j);
      count += doubled;
    }
  } else {
    for (int j = 0; j <= last_run; ++j) {
      if (!run_length()) {
        return 0;
      }
      for (int i = 0; i < doubled; i += V::lanes) {
        add(count + i, V::load_any(odd.d + i), V::load_any(odd.cofactor + i), j);
      }
      count += doubled;
    }
  }
  V::store16(key + count, V::splat16(past_every_key));
  // Most lists fill one register of keys.
  if (count <= keys) {
    count_each_below<V, 1>(key, count, 0, below);
  } else {
    int a = 0;
    for (; count - a > 3 * keys; a += 4 * keys) {
      count_each_below<V, 4>(key, count, a, below);
    }
    const int left = count - a;
    if (left > 2 * keys) {
      count_each_below<V, 3>(key, count, a, below);
    } else if (left > keys) {
      count_each_below<V, 2>(key, count, a, below);
    } else if (left > 0) {
      count_each_below<V, 1>(key, count, a, below);
    }
  }
  // k = 1 is values[0] already; a k with c k below it, 1 among them, goes to
  // 2c - 1, two at a time. The k at index 1 is written first and, for an odd
  // count, again by the first pair, so that the pairs end on the last k with
  // no test for a k left over, which went either way from list to list.
  const auto place = [&](std::ptrdiff_t i) {
    const std::ptrdiff_t at = 2 * static_cast<std::ptrdiff_t>(below[i]) - 1;
    values[at] = static_cast<std::int32_t>(k[i]);
    values[at + 1] = static_cast<std::int32_t>(cofactor[i]);
  };
  place(1);
  for (std::ptrdiff_t i = 2 - (count & 1); i < count; i += 2) {
    place(i);
    place(i + 1);
  }
  return 2 * count - 1;
}
// NOLINTEND(clang-analyzer-core.UndefinedBinaryOperatorResult)
// NOLINTEND(clang-analyzer-core.uninitialized.Assign)

// Lists each k from 2 to the root that divides n = 2^s m, ascending, with
// n / k; returns the next free entry of values.
template <ScanVector V>
std::int32_t list_divisors(const OddDivisors& odd, int s, std::uint32_t top, std::int32_t* values) {
  if (s == 0) {
    // Every k is odd: the odd divisors but 1, as they are.
    for (std::ptrdiff_t i = 1; i < odd.count; ++i) {
      values[2 * i - 1] = static_cast<std::int32_t>(odd.d[i]);
      values[2 * i] = static_cast<std::int32_t>(odd.cofactor[i]);
    }
    return 2 * odd.count - 1;
  }
  if constexpr ((most_counted<V::lanes>) > 0) {
    const std::int32_t end = list_by_counting<V>(odd, s, top, values);
    if (end != 0) {
      return end;
    }
  }
  return s == 1 ? merge_doubling_odd(odd, top, values) : merge_queued(odd, s, top, values);
}

// The list of n from its root top, at least 2: apart from write_divisors_by,
// whose square root may call the C library (for errno, never taken here), so
// that this function, which holds the arrays and every loop, calls nothing:
// its frame is then aligned by a frame pointer rather than a second pointer
// to the caller's, and the call to it is a jump.
template <ScanVector V>
[[gnu::noinline]] std::int32_t write_divisors_from(std::int32_t n, std::uint32_t top,
                                                   std::int32_t* values) {
  const auto bits = static_cast<std::uint32_t>(n);
  // The wheel that skips the primes of 3, 5 and 7 that do not divide n: n
  // times the inverse of 3 (of 5, 7) modulo 2^32 is at most (2^32 - 1) / 3
  // (/ 5, / 7) just when 3 (5, 7) divides n.
  const int wheel = (bits * 0xAAAAAAABU > 0x55555555U ? 1 : 0) +
                    (bits * 0xCCCCCCCDU > 0x33333333U ? 2 : 0) +
                    (bits * 0xB6DB6DB7U > 0x24924924U ? 4 : 0);
  // k = 1 first, as the head's lane 0 would give it.
  OddDivisors odd;
  odd.d[0] = 1;
  odd.cofactor[0] = bits;
  odd.count = 1;
  find_odd_divisors<V>(bits, trial_divisors.wheels[wheel], top, odd);
  // The end marks, a register's worth: past every root, doubled or not. The
  // count read once, which the stores of 32-bit values might otherwise
  // overwrite for all the compiler knows.
  const int count = odd.count;
  V::store_any(odd.d + count, V::splat(odd_divisors_end));
  V::store_any(odd.cofactor + count, V::splat(0));
  // The first of them again, as the merges read it, for the analysers that
  // do not see through the store above.
  odd.d[count] = odd_divisors_end;
  odd.cofactor[count] = 0;
  std::int32_t pos = list_divisors<V>(odd, low_zeros(bits), top, values);
  // n / k = k only for n a square and k its root, the last k listed, whose
  // cofactor goes.
  pos -= top * top == bits ? 1 : 0;
  values[pos] = n;
  return pos + 1;
}

template <ScanVector V>
std::int32_t write_divisors_by(std::int32_t n, std::int32_t* values) {
  static_assert(V::lanes <= most_lanes);
  const std::int32_t root = square_root_floor(n);
  values[0] = 1;
  if (root < 2) {
    // No k is tried: 1, then n.
    values[1] = n;
    return 2;
  }
  return write_divisors_from<V>(n, static_cast<std::uint32_t>(root), values);
}

}  // namespace divisor_scan
}  // namespace

#endif
