// write_divisors as the plain n % k form, for perfect-search-plain.
#include "divisor_list.h"
#include "plain_divisors.h"

std::int32_t write_divisors(std::int32_t n, std::int32_t* values) {
  return write_divisors_plain(n, values);
}
