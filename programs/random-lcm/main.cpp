// random-lcm: the least common multiple of six numbers from 2 to 99 drawn
// with rand() after srand of the clock, and every running value; it ends
// without waiting. The draws stay here; the fold is random_lcm.cpp's.
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "random_lcm.h"
#include "report_output.h"

namespace {
constexpr std::int32_t value_count = 6;
std::int32_t values[value_count];
}  // namespace

int main() {
  start_report("random-lcm");
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  for (std::int32_t& x : values) {
    x = std::rand() % 98 + 2;
  }
  print_lcm_report(values, value_count);
  return 0;
}
