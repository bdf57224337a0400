// Divisibility by a trial divisor k without a hardware divide.
//
// Write k = 2^s * d with d odd, and 2^e <= d < 2^(e+1). Multiplying n by the
// inverse of d modulo 2^32 maps the multiples of d one to one onto
// 0 .. (2^32 - 1) / d and every other n above that (Granlund and Montgomery,
// "Division by invariant integers using multiplication", 1994). For n below
// 2^31 a multiple of d gives a product below 2^(31-e) and any other n one of at
// least 2^(31-e), so a single mask decides: k divides n exactly when the
// product has no bit at or above 31 - e and none of its low s bits set, and the
// product shifted right by s is then n / k. One multiply and one AND replace a
// 32-bit divide; the constants describe k alone, so each k is tried afresh.
#ifndef COMMON_TRIAL_DIVISORS_H
#define COMMON_TRIAL_DIVISORS_H

#include <bit>
#include <cstddef>
#include <cstdint>

// Every k whose square is a 32-bit signed value: 46341 squared is past 2^31 - 1.
inline constexpr std::int32_t largest_trial_divisor = 46340;

// Slot k - 2 holds k, so that the blocks of eight lanes that a scan from k = 2
// loads lie on 32-byte boundaries; the slots run on to the end of the block
// that holds the largest k, so that every block loads whole and every column
// starts on a boundary too.
inline constexpr std::int32_t first_trial_divisor = 2;
inline constexpr std::int32_t trial_divisor_slots = (largest_trial_divisor + 8) / 8 * 8;

struct alignas(32) TrialDivisors {
  std::uint32_t inverse[trial_divisor_slots];  // of k's odd part, modulo 2^32
  std::uint32_t mask[trial_divisor_slots];     // bits 31 - e and up, and bits below s
};

extern const TrialDivisors trial_divisors;

inline std::size_t trial_slot(std::int32_t k) {
  return static_cast<std::size_t>(k - first_trial_divisor);
}

// n times the inverse of k's odd part; n / k once shifted right by s.
inline std::uint32_t trial_product(std::uint32_t n, std::int32_t k) {
  return n * trial_divisors.inverse[trial_slot(k)];
}

// Whether k (2 .. largest_trial_divisor) divides n (0 .. 2^31 - 1).
inline bool trial_divides(std::int32_t k, std::uint32_t n) {
  return (trial_product(n, k) & trial_divisors.mask[trial_slot(k)]) == 0;
}

// n / k for a multiple n of k, from its trial product.
inline std::int32_t trial_quotient(std::uint32_t product, std::int32_t k) {
  return static_cast<std::int32_t>(product >> std::countr_zero(static_cast<std::uint32_t>(k)));
}

// Appends k + i and its cofactor (unless that is k + i itself) for each bit i
// of hits, lowest first: how the vector scans list the lanes that divide n.
inline std::int32_t append_divisor_hits(std::uint32_t hits, std::int32_t k, std::uint32_t n,
                                        std::int32_t* values, std::int32_t pos) {
  while (hits != 0) {
    const std::int32_t d = k + std::countr_zero(hits);
    hits &= hits - 1;
    values[pos++] = d;
    const std::int32_t cofactor = trial_quotient(trial_product(n, d), d);
    if (cofactor != d) {
      values[pos++] = cofactor;
    }
  }
  return pos;
}

// hits for the lanes k, k + 1, ... with those past root left out.
inline std::uint32_t hits_up_to(std::uint32_t hits, std::int32_t k, std::int32_t root) {
  return root - k < 31 ? hits & ((2U << (root - k)) - 1) : hits;
}

// The largest k with k * k <= n; 0 for n <= 0.
std::int32_t square_root_floor(std::int32_t n);

#endif
