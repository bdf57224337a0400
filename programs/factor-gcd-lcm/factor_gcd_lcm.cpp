// The merge of two ascending factor lists into the GCD's and the LCM's, and
// the report that prints both with the products they give. factorize keeps
// one result list of its own, so each factorisation is copied out first.
#include "factor_gcd_lcm.h"
#include "report_output.h"

#include <algorithm>

namespace {

// The report's lists live for the whole run, beside the one factorize owns.
FactorList first_factors;
FactorList second_factors;
FactorList gcd_factors;
FactorList lcm_factors;

// pairs is both the next free slot and the count so far, so each output list grows at its own
// pace.
void append_pair(FactorList& list, std::int32_t& pairs, std::int32_t prime, std::int32_t exponent) {
  list.primes[pairs] = prime;
  list.exponents[pairs] = exponent;
  ++pairs;
}

}  // namespace

void merge_factor_lists(const FactorList& first, const FactorList& second, FactorList& gcd_list,
                        FactorList& lcm_list) {
  std::int32_t j = 0;
  std::int32_t l = 0;
  // The outputs are filled while the inputs are still being read, so neither output may be the
  // same object as an input.
  std::int32_t gcd_pairs = 0;
  std::int32_t lcm_pairs = 0;
  // An empty list has no pair to compare; skipping the walk lets the loops below copy the other
  // list whole.
  if (first.count > 0 && second.count > 0) {
    while (true) {
      const std::int32_t a = first.primes[j];
      const std::int32_t b = second.primes[l];
      if (a < b) {
        append_pair(lcm_list, lcm_pairs, a, first.exponents[j]);
        ++j;
      } else if (a > b) {
        append_pair(lcm_list, lcm_pairs, b, second.exponents[l]);
        ++l;
      } else {
        // For 12 = (2 2)(3 1) and 18 = (2 1)(3 2), the GCD gets (2 1)(3 1) = 6 and the LCM (2 2)(3
        // 2) = 36.
        append_pair(gcd_list, gcd_pairs, a, std::min(first.exponents[j], second.exponents[l]));
        append_pair(lcm_list, lcm_pairs, a, std::max(first.exponents[j], second.exponents[l]));
        ++j;
        ++l;
      }
      if (j == first.count || l == second.count) {
        break;
      }
    }
  }
  // Whatever one list holds past the other's end belongs to the LCM alone.
  if (j == first.count) {
    for (; l < second.count; ++l) {
      append_pair(lcm_list, lcm_pairs, second.primes[l], second.exponents[l]);
    }
  } else {
    for (; j < first.count; ++j) {
      append_pair(lcm_list, lcm_pairs, first.primes[j], first.exponents[j]);
    }
  }
  gcd_list.count = gcd_pairs;
  lcm_list.count = lcm_pairs;
}

void print_gcd_lcm_report(std::int32_t first_number, std::int32_t second_number) {
  print(" n1 = %d\n", first_number);
  print(" n2 = %d\n", second_number);

  factorize(first_number);
  // Copied by value, because the next factorize call overwrites the list behind the reference.
  first_factors = factorize_result();
  factorize(second_number);
  second_factors = factorize_result();

  print("\n");
  for (std::int32_t t = 0; t < first_factors.count; ++t) {
    print(" (%d %d)", first_factors.primes[t], first_factors.exponents[t]);
  }
  print("\n");
  for (std::int32_t t = 0; t < second_factors.count; ++t) {
    print(" (%d %d)", second_factors.primes[t], second_factors.exponents[t]);
  }
  print("\n");

  merge_factor_lists(first_factors, second_factors, gcd_factors, lcm_factors);

  print("\n PGCD = ");
  for (std::int32_t t = 0; t < gcd_factors.count; ++t) {
    print("(%d %d) ", gcd_factors.primes[t], gcd_factors.exponents[t]);
  }
  print(" = %d\n ", truncate_to_int32(power_product(gcd_factors)));

  print("\n PPCM = ");
  for (std::int32_t t = 0; t < lcm_factors.count; ++t) {
    print("(%d %d) ", lcm_factors.primes[t], lcm_factors.exponents[t]);
  }
  // An LCM past 2147483647 prints as that limit in the integer column, while the double beside it
  // shows the larger value.
  const double y = power_product(lcm_factors);
  print(" = %d  %0.0lf\n\n ", truncate_to_int32(y), y);
}
