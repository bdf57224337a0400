// Prime factorisations as (prime, exponent) pairs, and the routines that build
// one by trial division and multiply one back out. The lists are fixed arrays
// of factor_list_capacity pairs, enough for any 32-bit number, so that no
// routine allocates.
#ifndef COMMON_FACTOR_LIST_H
#define COMMON_FACTOR_LIST_H

#include <cstdint>

inline constexpr std::int32_t factor_list_capacity = 100;

// Pair t is (primes[t], exponents[t]); only pairs 0 to count - 1 mean anything.
// A list built by factorize has strictly ascending primes and exponents >= 1.
struct FactorList {
  std::int32_t count;
  std::int32_t primes[factor_list_capacity];
  std::int32_t exponents[factor_list_capacity];
};

// Factorises n into the list that factorize owns (see factorize_result) by
// trial division by every integer from 2 until the cofactor is 1. Pairs past
// the new count keep what an earlier call left. n <= 1 gives an empty list.
void factorize(std::int32_t n);

// The list that factorize writes into; it is overwritten by the next call.
const FactorList& factorize_result();

// The product of primes[t] to the power exponents[t], in double precision with
// pow; 1.0 for an empty list.
double power_product(const FactorList& list);

// x truncated toward zero to 32 bits; values beyond the range give the nearest
// end of it and NaN gives 0, so that no conversion is undefined.
std::int32_t truncate_to_int32(double x);

#endif
