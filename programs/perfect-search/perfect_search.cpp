// The search: each even n's divisor list from list_divisors, whose sum less n
// itself is compared with n. The list's scan is chosen for the CPU by
// common/divisors/, which is where the run's time goes.
#include "perfect_search.h"

#include <cstdint>

#include "divisors/divisor_list.h"
#include "report_output.h"

namespace {
// About 400 KB: in static storage, so that a small stack limit does not end
// the run.
DivisorList<100000> list;
}  // namespace

void report_perfect_numbers() {
  constexpr std::int32_t last = 49999999;
  constexpr std::int32_t mark_every = 1000000;

  for (std::int32_t i = 2; i <= last; i += 2) {
    list_divisors(i, list);
    std::int32_t s = 0;
    for (std::int32_t t = 0; t < list.count - 1; ++t) {
      s += list.values[t];
    }
    if (s == i) {
      print(" %d ", i);
    }
    if (i % mark_every == 0) {
      print(" * ");
    }
  }
}
