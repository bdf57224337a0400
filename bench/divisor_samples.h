// The fixed samples of n that the divisor scans are measured on: timed by
// divisors_bench, counted in instructions by divisors_sample under valgrind
// (bench/check-speed).
#ifndef BENCH_DIVISOR_SAMPLES_H
#define BENCH_DIVISOR_SAMPLES_H

#include <cstdint>

struct DivisorSample {
  const char* name;
  std::int32_t first;
  std::int32_t step;
  std::int32_t last;  // no n past it
};

// perfect-search's candidates: every 2042nd number from 2, all even and with
// their power of 2 varying as over the whole range (a step of 2048 would give
// only n = 2 mod 4), so that the sample costs what the whole range costs, in
// proportion. 2042 = 2 * 1021: the sample misses only the multiples of 1021,
// too rare to matter, and holds the multiples of 3, 5, 7, 11 ... in their due
// proportion, 12.06 k from 2 to the root dividing n per n, as every even n on
// average. The step of 2046 = 2 * 3 * 11 * 31 used before held no multiple of
// 3, 11 or 31 (from n = 2 each sampled n is 2 modulo each of them): 7.46 such
// k per n, which flattered every scan. 24486 n.
inline constexpr DivisorSample even_sample = {"even", 2, 2042, 49999999 - 2042};

// Odd n over the same range, the class that divisor-table's odd numbers take
// and perfect-search never does: every 2042nd number from 3. 2042 = 2 * 1021,
// so that n mod 3, 5, 7, 11, ... varies along it. 24486 n. divisor-table's
// own n, below 100, have no k from 64 up to try; these have up to 110 blocks.
inline constexpr DivisorSample odd_sample = {"odd", 3, 2042, 49999999};

#endif
