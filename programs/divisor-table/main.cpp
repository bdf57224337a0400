// divisor-table: the divisors of every number from 2 to 99, one line each.
#include <cstdint>
#include <cstdio>

#include "divisor_list.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t first = 2;
  constexpr std::int32_t last = 99;

  std::setvbuf(stdout, nullptr, _IONBF, 0);  // every print reaches the console at once
  DivisorList<100> list;
  for (std::int32_t i = first; i <= last; ++i) {
    list_divisors(i, list);
    std::printf("\n%d : ", i);
    for (std::int32_t t = 0; t < list.count; ++t) {
      std::printf("%d ", list.values[t]);
    }
  }
  wait_for_key();
  return 0;
}
