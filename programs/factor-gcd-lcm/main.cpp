// factor-gcd-lcm: the GCD and LCM of two numbers fixed here, from their
// prime factorisations merged side by side; then it waits for a key. The
// merge and the report are factor_gcd_lcm.cpp's.
#include <cstdint>

#include "factor_gcd_lcm.h"
#include "report_output.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t first_number = 541008;
  constexpr std::int32_t second_number = 951048;

  start_report("factor-gcd-lcm");
  print_gcd_lcm_report(first_number, second_number);
  wait_for_key();
  return 0;
}
