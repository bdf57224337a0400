// factor-check: factorises a number and multiplies it back with integer powers.
#include <cstdint>

#include "factor_check.h"
#include "report_output.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t number = 1857344367;

  start_report("factor-check");
  print_factor_check(number);
  wait_for_key();
  return 0;
}
