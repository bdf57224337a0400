// factor-check-pow: factorises a number fixed here and multiplies it back
// with floating-point powers (power_product), flagging a mismatch; then it
// waits for a key. The check is factor_check_pow.cpp's.
#include <cstdint>

#include "factor_check_pow.h"
#include "report_output.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t number = 1857344367;

  start_report("factor-check-pow");
  print_factor_check_pow(number);
  wait_for_key();
  return 0;
}
