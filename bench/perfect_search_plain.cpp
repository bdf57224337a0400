// perfect-search-plain: perfect-search's own search on the plain n % k form,
// to time whole runs side by side (bench/compare-perfect-search). The plain
// write_divisors (plain_divisor_list.cpp) is linked before the common
// library, whose own write_divisors is then never taken from it.
#include "perfect_search.h"
#include "report_output.h"

int main() {
  start_report("perfect-search-plain");
  report_perfect_numbers();
  return 0;
}
