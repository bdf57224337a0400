// factor-check: factorises a number and multiplies it back with integer powers.
#include <cstdint>
#include <cstdio>

#include "factor_check.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t number = 1857344367;

  std::setvbuf(stdout, nullptr, _IONBF, 0);  // every print reaches the console at once
  print_factor_check(number);
  wait_for_key();
  return 0;
}
