// The report of factor-check-pow: the number, its count of distinct primes,
// its pairs from factorize and the product that power_product rebuilds from
// them, converted back to 32 bits as the report prints it.
#include "factor_check_pow.h"

#include "factor_list.h"
#include "report_output.h"

void print_factor_check_pow(std::int32_t number) {
  print("nombre = %d\n\n", number);
  factorize(number);
  const FactorList& factors = factorize_result();
  print("*** %d ***", factors.count);
  for (std::int32_t t = 0; t < factors.count; ++t) {
    print("(%d %d)", factors.primes[t], factors.exponents[t]);
  }
  const std::int32_t a = truncate_to_int32(power_product(factors));
  print("\n\n*** %d ", a);
  // An empty list multiplies to 1, so zero or a negative number is flagged.
  if (a != number) {
    print("*****faux******");
  }
}
