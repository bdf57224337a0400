// factor-check: factorises a number fixed here and multiplies it back with
// integer powers (int_power), flagging a mismatch with "faux"; then it waits
// for a key. The check is factor_check.cpp's.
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
