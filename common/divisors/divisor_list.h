// Every divisor of a number: 1, each small divisor k with its cofactor n / k,
// then n. The programs' one header of common/divisors: which scan writes the
// list (divisor_scan_table.h) is this library's own business.
#ifndef COMMON_DIVISORS_DIVISOR_LIST_H
#define COMMON_DIVISORS_DIVISOR_LIST_H

#include <cstddef>
#include <cstdint>

// The holder sets the capacity. A 32-bit number has at most 1600 divisors, one
// below 100 at most 12, one below 50000000 at most 672; nothing checks it.
template <std::size_t Capacity>
struct DivisorList {
  std::int32_t count;
  std::int32_t values[Capacity];
};

// Writes the divisors of n (n >= 2) into values in list order, returns their
// count: 1; then for k = 2, 3, ... while k * k <= n, each k that divides n
// followed by n / k unless that is k itself; then n. Each k is decided
// afresh, from n alone; a whole class of k that n's power of 2 rules out
// (the even k for an odd n) is decided at once.
// Below 2 no k is tried and the list is 1, n.
std::int32_t write_divisors(std::int32_t n, std::int32_t* values);

// Refills list with the divisors of n (n >= 2) in the order above; the last
// entry is n, and the others add up to the sum of its proper divisors.
template <std::size_t Capacity>
void list_divisors(std::int32_t n, DivisorList<Capacity>& list) {
  list.count = write_divisors(n, list.values);
}

#endif
