// The report of factor-check: the number, its pairs from factorize and the
// product rebuilt from them by int_power, whose multiplications wrap as
// 32-bit ones do rather than overflow.
#include "factor_check.h"

#include "factor_list.h"
#include "report_output.h"

std::int32_t int_power(std::int32_t base, std::int32_t exponent) {
  const auto factor = static_cast<std::uint32_t>(base);
  // r starts at one factor, so 7 to the power 3 runs 7, 49, 343.
  std::uint32_t r = factor;
  for (std::int32_t t = 1; t < exponent; ++t) {
    r *= factor;
  }
  return static_cast<std::int32_t>(r);
}

void print_factor_check(std::int32_t number) {
  print("\n nombre = %d\n\n", number);
  factorize(number);
  const FactorList& factors = factorize_result();
  for (std::int32_t t = 0; t < factors.count; ++t) {
    print("(%d %d)", factors.primes[t], factors.exponents[t]);
  }
  // Every partial product divides number, so none leaves the 32-bit range.
  std::int32_t a = 1;
  for (std::int32_t t = 0; t < factors.count; ++t) {
    a *= int_power(factors.primes[t], factors.exponents[t]);
  }
  print("\n\n*** %d ", a);
  // With no pairs a stays 1, so zero or a negative number is flagged.
  if (a != number) {
    print("*****faux******");
  }
}
