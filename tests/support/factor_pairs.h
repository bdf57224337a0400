// FactorList in and out of a plain vector of pairs, so that tests can state
// lists as literals and gtest can print them when they differ; a list's
// pairs past its count are left out.
#ifndef TESTS_SUPPORT_FACTOR_PAIRS_H
#define TESTS_SUPPORT_FACTOR_PAIRS_H

#include <cstdint>
#include <utility>
#include <vector>

#include "factor_list.h"

using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;

inline FactorList make_factor_list(const Pairs& pairs) {
  FactorList list{};
  for (const auto& [prime, exponent] : pairs) {
    list.primes[list.count] = prime;
    list.exponents[list.count] = exponent;
    ++list.count;
  }
  return list;
}

inline Pairs pairs_of(const FactorList& list) {
  Pairs pairs;
  for (std::int32_t t = 0; t < list.count; ++t) {
    pairs.emplace_back(list.primes[t], list.exponents[t]);
  }
  return pairs;
}

#endif
