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

// perfect-search's candidates: every 2046th number from 2, all even and with
// their power of 2 varying as over the whole range (a step of 2048 would give
// only n = 2 mod 4), so that the sample costs what the whole range costs, in
// proportion. 24437 n. (2046 = 2 * 3 * 11 * 31, so no n of it is a multiple
// of 3, 11 or 31; divisors_bench's figures have always been of this sample.)
inline constexpr DivisorSample even_sample = {"even", 2, 2046, 49999999 - 2046};

// Odd n over the same range, the class that divisor-table's odd numbers take
// and perfect-search never does: every 2042nd number from 3. 2042 = 2 * 1021,
// so that n mod 3, 5, 7, 11, ... varies along it. 24486 n. divisor-table's
// own n, below 100, have no k from 64 up to try; these have up to 110 blocks.
inline constexpr DivisorSample odd_sample = {"odd", 3, 2042, 49999999};

#endif
