// The plain form's divisor list from n's prime factors (factored_divisors.h
// says why): the primes below the root of 2^31 by a sieve once, n divided by
// them, then the divisors up to the root built from the factors and sorted.
#include "factored_divisors.h"

#include <cstdint>

namespace {

// 46341 is the first integer whose square passes 2^31 - 1; 4792 primes lie
// below it.
constexpr std::int32_t prime_limit = 46341;
constexpr std::int32_t prime_count = 4792;

// The primes below prime_limit, by the sieve of Eratosthenes. (Fixed arrays
// and no standard algorithm: the file builds in a tenth of the time.)
struct SmallPrimes {
  std::int32_t primes[prime_count];
  bool composite[prime_limit];
};

SmallPrimes sieve() {
  SmallPrimes s{};
  std::int32_t found = 0;
  for (std::int32_t p = 2; p < prime_limit; ++p) {
    if (!s.composite[p]) {
      s.primes[found++] = p;
      for (std::int32_t m = p * p; m < prime_limit; m += p) {
        s.composite[m] = true;
      }
    }
  }
  return s;
}

const SmallPrimes& small_primes() {
  static const SmallPrimes sieved = sieve();
  return sieved;
}

}  // namespace

std::int32_t write_divisors_by_factors(std::int32_t n, std::int32_t* values) {
  values[0] = 1;
  std::int32_t pos = 1;
  if (n >= 4) {
    // Every divisor of n up to its root, 1 included: each prime power in
    // turn times the divisors found so far. A product past the root is left
    // out, and so are its multiples, which come only from it.
    std::int32_t divisors[1600] = {1};
    std::int32_t count = 1;
    const auto up_to_root = [n](std::int64_t d) { return d * d <= n; };
    const auto take_prime_power = [&](std::int32_t p, std::int32_t exponent) {
      const std::int32_t before = count;
      std::int64_t power = 1;
      for (std::int32_t e = 0; e < exponent && up_to_root(power * p); ++e) {
        power *= p;
        for (std::int32_t i = 0; i < before; ++i) {
          if (up_to_root(divisors[i] * power)) {
            divisors[count++] = static_cast<std::int32_t>(divisors[i] * power);
          }
        }
      }
    };
    std::int32_t rest = n;
    for (const std::int32_t p : small_primes().primes) {
      if (std::int64_t{p} * p > rest) {
        break;
      }
      std::int32_t exponent = 0;
      while (rest % p == 0) {
        rest /= p;
        ++exponent;
      }
      if (exponent > 0) {
        take_prime_power(p, exponent);
      }
    }
    if (rest > 1) {
      take_prime_power(rest, 1);
    }
    // Into ascending order, by insertion: a few dozen divisors at most as a
    // rule, a few hundred for the numbers richest in them.
    for (std::int32_t i = 2; i < count; ++i) {
      const std::int32_t d = divisors[i];
      std::int32_t j = i;
      for (; divisors[j - 1] > d; --j) {
        divisors[j] = divisors[j - 1];
      }
      divisors[j] = d;
    }
    for (std::int32_t i = 1; i < count; ++i) {
      values[pos++] = divisors[i];
      if (n / divisors[i] != divisors[i]) {
        values[pos++] = n / divisors[i];
      }
    }
  }
  values[pos] = n;
  return pos + 1;
}
