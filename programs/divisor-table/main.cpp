// divisor-table: the divisors of every number from 2 to 99, one line each,
// from common's list_divisors (its lists hold each divisor beside its
// cofactor); then it waits for a key. A list of 100 holds any n below 100.
#include <cstdint>

#include "divisors/divisor_list.h"
#include "report_output.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t first = 2;
  constexpr std::int32_t last = 99;

  start_report("divisor-table");
  DivisorList<100> list;
  for (std::int32_t i = first; i <= last; ++i) {
    list_divisors(i, list);
    print("\n%d : ", i);
    for (std::int32_t t = 0; t < list.count; ++t) {
      print("%d ", list.values[t]);
    }
  }
  wait_for_key();
  return 0;
}
