// factor-check-pow: factorises a number and multiplies it back with pow.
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
