// factorize by trial division by every integer from 2, dividing each factor
// out as it is found, into the one result list in static storage that the
// programs read after each call; and the products that multiply a list back.
#include "factor_list.h"

#include <cmath>
#include <limits>

namespace {
FactorList result_list;
}

void factorize(std::int32_t n) {
  std::int32_t pairs = 0;
  std::int32_t d = 2;
  while (n > 1) {
    if (n % d == 0) {
      std::int32_t e = 0;
      do {
        n /= d;
        ++e;
      } while (n % d == 0);
      result_list.primes[pairs] = d;
      result_list.exponents[pairs] = e;
      ++pairs;
    }
    // Step only while a cofactor is left: once n is 1 the loop ends, and a
    // last divisor of 2147483647 must not be stepped past the 32-bit range.
    if (n > 1) {
      ++d;
    }
  }
  result_list.count = pairs;
}

const FactorList& factorize_result() {
  return result_list;
}

double power_product(const FactorList& list) {
  double x = 1.0;
  for (std::int32_t t = 0; t < list.count; ++t) {
    x = std::pow(static_cast<double>(list.primes[t]), static_cast<double>(list.exponents[t])) * x;
  }
  return x;
}

std::int32_t truncate_to_int32(double x) {
  constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
  constexpr auto highest = std::numeric_limits<std::int32_t>::max();
  if (std::isnan(x)) {
    return 0;
  }
  if (x <= static_cast<double>(lowest)) {
    return lowest;
  }
  if (x >= static_cast<double>(highest)) {
    return highest;
  }
  return static_cast<std::int32_t>(x);
}
