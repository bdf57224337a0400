#include "factor_check_pow.h"

#include <cstdio>

#include "factor_list.h"

void print_factor_check_pow(std::int32_t number) {
  std::printf("nombre = %d\n\n", number);
  factorize(number);
  const FactorList& factors = factorize_result();
  std::printf("*** %d ***", factors.count);
  for (std::int32_t t = 0; t < factors.count; ++t) {
    std::printf("(%d %d)", factors.primes[t], factors.exponents[t]);
  }
  const std::int32_t a = truncate_to_int32(power_product(factors));
  std::printf("\n\n*** %d ", a);
  if (a != number) {
    std::printf("*****faux******");
  }
}
