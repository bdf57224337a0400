// The plain n % k form's divisor list worked out from n's prime factors: the
// expected lists of the scans' tests. The plain form tries every k up to the
// root, 46,340 divisions for a prime near 2^31; this factorises n by the 4,792
// primes up to 46,341 alone, stopping at the root of what is left, then builds
// the divisors up to the root from the factors. Each list costs a tenth of
// the plain form's or less, which under an emulator without a divide
// instruction is most of the scans' tests. It shares no step with the scans,
// and its own test holds it to the plain form.
#ifndef TESTS_DIVISORS_SUPPORT_FACTORED_DIVISORS_H
#define TESTS_DIVISORS_SUPPORT_FACTORED_DIVISORS_H

#include <cstdint>

// The list that write_divisors_plain writes for n: 1, then k and n / k (k
// alone where they are equal) for each k from 2 up to the root that divides
// n, in ascending k, then n. values holds 1600 entries. Returns the count.
std::int32_t write_divisors_by_factors(std::int32_t n, std::int32_t* values);

#endif
