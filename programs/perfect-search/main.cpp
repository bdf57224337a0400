// perfect-search: the perfect numbers among the even numbers below 50000000,
// with a progress mark after every million; it ends without waiting. The
// search is perfect_search.cpp's, which the benchmark reuses.
#include "perfect_search.h"
#include "report_output.h"

int main() {
  start_report("perfect-search");
  report_perfect_numbers();
  return 0;
}
