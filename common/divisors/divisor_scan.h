// The odd-k divisor scan, written once over a vector type and compiled by each
// scan's own file for that file's instructions.
//
// Write n = 2^s m with m odd. An odd k divides n exactly when it divides m; an
// even k = 2^j d, d odd, exactly when j <= s and d divides n. So only the odd k
// up to the root are tried, each by its own multiply (trial_divisors.h); every
// even k's verdict follows, within the same n, from its odd part's trial. The
// same holds of 3 and 5: no multiple of 3 divides an n that 3 does not, so such
// an n tries only the odd k prime to 3, and likewise for 5: the n that neither
// divides (8 of 15) try 8 odd k of every 30, those that 5 alone divides 2 of 6,
// those that 3 alone divides 4 of 10 (the wheels of trial_divisors.h). This
// departs from a trial of every k by its own division on purpose: over the
// perfect-search range it cuts the multiplies of an n from about 108 a 128 k to
// 42 (64 a block, a block spanning 128, 192, 160 or 240 k), and each k up to
// the root is still decided exactly from n alone, the multiples of 3 and 5 by
// the trial of 3 and 5 themselves, nothing being carried from one n to the
// next.
//
// The k of block 0 of the wheel, 1 to 127 for the odd k, are tried first, each
// with its own mask. The k from there to the root go by blocks of 64, in one
// loop with each block's bound from a table beside it (one loop per
// power-of-two range ended five or six times an n, each end a mispredicted
// branch): their products are folded by unsigned minimum into one vector that
// has a zero lane where some k of the block passes the block's bound, and a k
// that passes divides n but in a block that straddles a power of 2, where it is
// checked again. The blocks of 64 halve the test, flag and loop of each
// multiply's share against blocks of 32 (27 instructions a block in the AVX2
// scan, 8 of them multiplies), while a block that holds a divisor is rare
// enough that its retry stays cheap. The vector scans take no branch on that
// test: each block's test sets the block's bit in a word held in a register,
// the loop carrying only that OR from block to block, so the loop runs at the
// rate of its multiplies. (A byte stored per block and read back as words after
// the scan made those reads wait on stores that could not be forwarded to them:
// 5% of the AVX2 scan's time on a Zen 3.) After the scan the odd divisors of
// block 0 are collected, and then each block whose bit is set, in ascending
// order, is tried again lane by lane, which gives its odd divisors in ascending
// order with their cofactors n / d, the products themselves: collected after
// the scan, their branches read products long since computed. The portable
// scan, one lane to a register, keeps a branch per block: beside the block's 64
// multiplies it costs little, and it collects a block's odd divisors at once.
//
// The listing costs what its divisors cost, not what the blocks or words do:
// the divisors k up to the root are the odd divisors d and their doublings
// 2^j d (j <= s), each with n / k, the odd divisor's cofactor shifted right by
// j, so no k costs a multiply beyond its odd part's. Up to 128 of them (nearly
// every n) are put in order by counting, for each k, the k below it, a register
// of k at a time against each k in turn: every compare stands alone, where each
// step of a merge waits on the one before, its next place read from memory that
// the step before wrote. On a Zen 3 that took the AVX2 scan's whole
// perfect-search run from 4.83 to 4.57 s (medians of seven alternated runs; the
// wheels had taken it from 5.51 s, with a third fewer multiplies). Longer lists
// are merged: the next k is the least of the next odd divisor and twice the
// earliest k listed that can still be doubled (one below 2^s in its power of
// 2), kept in a queue, or, for n = 2 mod 4, read from the odd divisors
// themselves, with no branch but the loop's.
//
// The vector type V gives: Reg; lanes (1, 4, 8 or 16); load (aligned), load_any
// and store_any (unaligned), splat, mul (low 32 bits), min (unsigned), bit_and,
// add, shift_left and shift_right (by a count below 32); count_below(counted,
// these, k), counted plus 1 in each lane where k is below these (all below
// 2^31); any_zero, whether some lane is 0; zero_lanes, bit i set for each lane
// i that is 0; optionally zero_lanes_64, the zero lanes of the 64 odd k of a
// block from its 64 / lanes registers.
//
// The routines here, and those of trial_divisors.h, are built into files
// compiled with -mavx2 or -msse4.1: they live in an unnamed namespace and call
// no inline function or template of the standard library (std::countr_zero,
// std::min, std::fill_n ...), which would have external linkage. A build that
// does not inline such a function emits it as a weak symbol in each file, and
// the linker keeps one copy for every caller, perhaps the AVX2 file's, which
// the portable scan would then run on a CPU without AVX2. The test
// DivisorScanObjects reads each such file's object and fails on any symbol but
// its entry point.
#ifndef COMMON_DIVISORS_DIVISOR_SCAN_H
#define COMMON_DIVISORS_DIVISOR_SCAN_H

#include <cstddef>
#include <cstdint>

#include "trial_divisors.h"

// Unnamed, so that each scan's file keeps its own copy, built for its own
// instructions, which the linker can never swap for another file's.
namespace {
namespace divisor_scan {

// Blocks to a word of flag bits, and the words for every block of the
// wheel with the most blocks, every odd k.
inline constexpr int word_blocks = 64;
inline constexpr int block_words = (odd_blocks + word_blocks - 1) / word_blocks;

// The most divisors an n below 2^31 has up to its root: it has at most 1600.
inline constexpr int most_low_divisors = 800;

// The most lanes of a register.
inline constexpr int most_lanes = 16;

// The odd divisors of n up to the root, ascending, with their cofactors n / d
// and a register's worth of end marks after them, so that a register read
// from any divisor on holds no value left from before.
struct OddDivisors {
  std::uint32_t d[most_low_divisors + most_lanes];
  std::uint32_t cofactor[most_low_divisors + most_lanes];
  int count;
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

// Bit i set for each of the 64 k whose product n * inverse[i], ANDed with
// mask(j), the mask of register j, is 0: by V's zero_lanes_64 where it has
// one, which folds the registers with fewer instructions than a mask of
// each.
template <class V, class Mask>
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

// Adds to odd the k of block b of the wheel for each bit i of hits that
// divides n and is not past the root, lowest first, with its cofactor. Every
// odd k's block shares its bound exactly; a block of another wheel that
// straddles a power of 2 may pass a k that does not divide n, so that each
// of its k is checked again by k times its cofactor.
inline void collect(std::uint64_t hits, const WheelView& wheel, std::int32_t b, std::int32_t root,
                    std::uint32_t n, OddDivisors& odd) {
  const std::uint32_t* const inverse = wheel.inverse[b];
  const auto base = static_cast<std::uint32_t>(b * wheel.span);
  const auto top = static_cast<std::uint32_t>(root);
  int count = odd.count;
  while (hits != 0) {
    const int i = low_zeros(hits);
    hits &= hits - 1;
    const std::uint32_t k = base + wheel.offset[i];
    const std::uint32_t q = n * inverse[i];
    odd.d[count] = k;
    odd.cofactor[count] = q;
    const bool kept = k <= top && (wheel.bound_is_exact || std::uint64_t{q} * k == n);
    count += kept ? 1 : 0;
  }
  odd.count = count;
}

// Adds to odd the odd divisors of n in block b, in ascending order, and none
// past the root.
template <class V>
void collect_block(typename V::Reg n1, std::uint32_t n, const WheelView& wheel, std::int32_t b,
                   std::int32_t root, OddDivisors& odd) {
  const typename V::Reg bound = V::splat(wheel.bound[b]);
  const std::uint64_t hits =
      zero_lanes_of_block<V>(n1, wheel.inverse[b], [bound](int) { return bound; });
  collect(hits, wheel, b, root, n, odd);
}

// The same, out of line, for a scan with one lane to a register, whose loop
// keeps its products in every register: inlined into it, a retry of 32
// lanes would take them.
template <class V>
[[gnu::noinline]] void collect_block_apart(std::uint32_t n, const WheelView& wheel, std::int32_t b,
                                           std::int32_t root, OddDivisors& odd) {
  collect_block<V>(V::splat(n), n, wheel, b, root, odd);
}

// Tests the k of each block from 1 to the root's. The last block is tested
// whole, lanes past the root included. With one lane to a register a block
// costs 64 multiplies, beside which a branch costs little: such a scan
// collects each block that holds a divisor at once. The vector scans keep a
// bit per block in words of 64.
template <class V>
void scan_blocks(std::uint32_t n, const WheelView& wheel, std::int32_t root, std::int32_t last,
                 std::uint64_t* words, OddDivisors& odd) {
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
        collect_block_apart<V>(n, wheel, b, root, odd);
      }
    }
  } else {
    // The bits of each word gathered in a register: the loop carries one OR
    // from block to block, and no test waits on the one before.
    for (std::int32_t b = 1; b <= last;) {
      const std::int32_t word = b / word_blocks;
      const std::int32_t word_end = least_of(last + 1, (word + 1) * word_blocks);
      std::uint64_t bits = 0;
      for (; b < word_end; ++b) {
        bits |= std::uint64_t{V::any_zero(test(b))} << (b % word_blocks);
      }
      words[word] = bits;
    }
  }
}

// Adds to odd the odd divisors in each block whose bit is set, in ascending
// order.
template <class V>
void collect_blocks(std::uint32_t n, const WheelView& wheel, std::int32_t root, std::int32_t last,
                    const std::uint64_t* words, OddDivisors& odd) {
  const typename V::Reg n1 = V::splat(n);
  const std::int32_t word_count = last / word_blocks + 1;
  for (std::int32_t word = 0; word < word_count; ++word) {
    for (std::uint64_t bits = words[word]; bits != 0; bits &= bits - 1) {
      collect_block<V>(n1, n, wheel, word * word_blocks + low_zeros(bits), root, odd);
    }
  }
}

// Adds to odd the odd divisors of n from 3 to the root, ascending, with
// their cofactors, trying the k of the wheel alone: those prime to every
// prime it skips, none of which divides n.
template <class V>
void find_odd_divisors(std::uint32_t n, const WheelView& wheel, std::int32_t root,
                       OddDivisors& odd) {
  // The k of block 0, each with its own mask, and k = 1, which is listed
  // already, left out.
  const typename V::Reg n1 = V::splat(n);
  const std::uint64_t head =
      zero_lanes_of_block<V>(n1, wheel.inverse[0],
                             [&wheel](int j) { return V::load(wheel.head_mask + j * V::lanes); }) &
      ~std::uint64_t{1};
  // The vector scans collect these after their scan, whose work then hides
  // the latency of the products before the branches that read them; the
  // portable scan collects each block as it goes, so these come first.
  const auto last =
      static_cast<std::int32_t>(static_cast<std::uint64_t>(root) * wheel.span_reciprocal >> 32);
  if (V::lanes == 1 || last == 0) {
    collect(head, wheel, 0, root, n, odd);
  }
  if (last == 0) {
    return;
  }
  std::uint64_t words[block_words] = {};
  scan_blocks<V>(n, wheel, root, last, words, odd);
  if constexpr (V::lanes > 1) {
    collect(head, wheel, 0, root, n, odd);
    collect_blocks<V>(n, wheel, root, last, words, odd);
  }
}

// Lists each k from 2 to the root that divides n = 2^s m, ascending, with
// n / k unless that is k, from the odd divisors of n up to the root: the
// sequence of k is the merge of the odd divisors with the sequence itself
// doubled, less the doublings of the k that hold 2^s. For s = 1, half the
// even n, the k to double are the odd divisors themselves, read from their
// list; otherwise they wait in a queue, which ends on a mark that no
// doubling reaches. A step takes one k and its cofactor, with no branch but
// the loop's: k is the least of two values in registers, which the compilers
// make a conditional move; the other choices are taken by masks rather than
// by ?:, which the compiler may make branches, mispredicted about every other
// k. Every k takes two entries, and only the last, the root of a square, gives
// one back, so no step waits on the one before for its place. Returns the
// next free entry of values.
template <bool DoublesOddOnes>
std::int32_t merge_divisors(const OddDivisors& odd, int s, std::int32_t root,
                            std::int32_t* values) {
  // A k and its cofactor in one entry, the cofactor in the high half: one
  // store and one load a step. The mark's k is past every root.
  constexpr std::uint64_t queue_end = 0x7FFFFFFF;
  std::uint64_t queue[DoublesOddOnes ? 1 : most_low_divisors + 1];
  // The low bits of a k that can still be doubled: not all 0.
  const std::uint32_t below_2_to_s = (std::uint32_t{1} << s) - 1;
  // For odd n, s = 0, nothing is doubled, not even 1.
  std::ptrdiff_t tail = s > 0 ? 1 : 0;
  if constexpr (!DoublesOddOnes) {
    queue[0] = std::uint64_t{odd.cofactor[0]} << 32 | 1;
    queue[tail] = queue_end;
  }
  // k = 1, the first odd divisor, is not listed: the list opens with 1; its
  // doubling is the first in low.
  std::ptrdiff_t head = 0;
  std::ptrdiff_t next_odd = 1;
  std::ptrdiff_t pos = 1;
  const auto top = static_cast<std::uint32_t>(root);
  const std::uint32_t n = odd.cofactor[0];
  for (;;) {
    std::uint32_t low = 0;
    std::uint32_t low_cofactor = 0;
    if constexpr (DoublesOddOnes) {
      low = odd.d[head];
      low_cofactor = odd.cofactor[head];
    } else {
      low = static_cast<std::uint32_t>(queue[head]);
      low_cofactor = static_cast<std::uint32_t>(queue[head] >> 32);
    }
    const std::uint32_t d = odd.d[next_odd];
    const std::uint32_t doubled = low << 1;
    const std::uint32_t from_odd = d < doubled ? 1 : 0;
    const std::uint32_t k = d < doubled ? d : doubled;
    if (k > top) {
      // n / k = k only for n a square and k its root, the last k listed,
      // whose cofactor goes.
      return static_cast<std::int32_t>(pos) - (top * top == n ? 1 : 0);
    }
    const std::uint32_t odd_q = odd.cofactor[next_odd];
    const std::uint32_t doubled_q = low_cofactor >> 1;
    const std::uint32_t q = doubled_q ^ ((odd_q ^ doubled_q) & (0U - from_odd));
    next_odd += static_cast<std::ptrdiff_t>(from_odd);
    head += static_cast<std::ptrdiff_t>(from_odd ^ 1);
    if constexpr (!DoublesOddOnes) {
      queue[tail] = std::uint64_t{q} << 32 | k;
      tail += (k & below_2_to_s) != 0 ? 1 : 0;
      queue[tail] = queue_end;
    }
    values[pos] = static_cast<std::int32_t>(k);
    values[pos + 1] = static_cast<std::int32_t>(q);
    pos += 2;
  }
}

// The most k that list_by_counting orders; a longer list is merged.
inline constexpr int most_counted = 128;

// Lists each k from 2 to the root that divides n = 2^s m, as merge_divisors
// does, when there are at most most_counted of them; returns 0, listing
// nothing, when there are more. The k are the odd divisors d and their
// doublings 2^j d up to the root, j <= s, each with its cofactor, the odd
// one's shifted right by j. Each k's place is the count of the k below it,
// which V counts for a register of k at a time against each k: c * c / lanes
// compares for c k, none of which waits on another, where a merge's steps
// wait each on the one before.
template <class V>
std::int32_t list_by_counting(const OddDivisors& odd, int s, std::int32_t root,
                              std::int32_t* values) {
  using Reg = typename V::Reg;
  // The k, and past them a register's worth and 3 more that count below
  // none; each run of k is written a register at a time, its last register
  // overwritten by the next run or that padding.
  std::uint32_t k[most_counted + 2 * V::lanes + 3];
  std::uint32_t cofactor[most_counted + V::lanes];
  std::uint32_t below[most_counted + V::lanes];
  int count = 0;
  int doubled = odd.count;
  const auto top = static_cast<std::uint32_t>(root);
  for (int j = 0; j <= s; ++j) {
    // The odd divisors that doubled j times stay within the root: a prefix;
    // for j = 0 every one but 1.
    const std::uint32_t limit = top >> j;
    while (doubled > 0 && odd.d[doubled - 1] > limit) {
      --doubled;
    }
    if (doubled == 0) {
      break;
    }
    const int first = j == 0 ? 1 : 0;
    if (count + doubled - first > most_counted) {
      return 0;
    }
    for (int i = first; i < doubled; i += V::lanes) {
      const int at = count + i - first;
      V::store_any(k + at, V::shift_left(V::load_any(odd.d + i), j));
      V::store_any(cofactor + at, V::shift_right(V::load_any(odd.cofactor + i), j));
    }
    count += doubled - first;
  }
  for (int i = 0; i < V::lanes + 3; i += V::lanes) {
    V::store_any(k + count + i, V::splat(0x7FFFFFFF));
  }
  for (int a = 0; a < count; a += V::lanes) {
    const Reg these = V::load_any(k + a);
    Reg counted = V::splat(0);
    Reg counted_too = V::splat(0);
    for (int b = 0; b < count; b += 4) {
      counted = V::count_below(counted, these, V::splat(k[b]));
      counted_too = V::count_below(counted_too, these, V::splat(k[b + 1]));
      counted = V::count_below(counted, these, V::splat(k[b + 2]));
      counted_too = V::count_below(counted_too, these, V::splat(k[b + 3]));
    }
    V::store_any(below + a, V::add(counted, counted_too));
  }
  for (int i = 0; i < count; ++i) {
    const std::ptrdiff_t place = 2 * static_cast<std::ptrdiff_t>(below[i]) + 1;
    values[place] = static_cast<std::int32_t>(k[i]);
    values[place + 1] = static_cast<std::int32_t>(cofactor[i]);
  }
  // n / k = k only for n a square and k its root, the last k listed, whose
  // cofactor goes.
  return 2 * count + 1 - (top * top == odd.cofactor[0] ? 1 : 0);
}

template <class V>
std::int32_t list_divisors(const OddDivisors& odd, int s, std::int32_t root, std::int32_t* values) {
  if (s > 0) {
    const std::int32_t end = list_by_counting<V>(odd, s, root, values);
    if (end != 0) {
      return end;
    }
  }
  return s == 1 ? merge_divisors<true>(odd, s, root, values)
                : merge_divisors<false>(odd, s, root, values);
}

template <class V>
std::int32_t write_divisors_by(std::int32_t n, std::int32_t* values) {
  static_assert(V::lanes <= most_lanes);
  const auto bits = static_cast<std::uint32_t>(n);
  const std::int32_t root = square_root_floor(n);
  values[0] = 1;
  if (root < 2) {
    // No k is tried: 1, then n.
    values[1] = n;
    return 2;
  }
  // k = 1 first, as the head's lane 0 would give it.
  OddDivisors odd;
  odd.d[0] = 1;
  odd.cofactor[0] = bits;
  odd.count = 1;
  // The wheel that skips the primes of 3 and 5 that do not divide n.
  const int wheel = (bits % 3 != 0 ? 1 : 0) + (bits % 5 != 0 ? 2 : 0);
  find_odd_divisors<V>(bits, trial_divisors.wheels[wheel], root, odd);
  // The end marks, a register's worth: past every root, doubled or not.
  for (int i = 0; i < V::lanes; ++i) {
    odd.d[odd.count + i] = ~0U;
    odd.cofactor[odd.count + i] = 0;
  }
  const std::int32_t pos = list_divisors<V>(odd, low_zeros(bits), root, values);
  values[pos] = n;
  return pos + 1;
}

}  // namespace divisor_scan
}  // namespace

#endif
