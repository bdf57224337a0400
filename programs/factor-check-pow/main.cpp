// factor-check-pow: factorises a number and multiplies it back with pow.
#include <cstdint>
#include <cstdio>

#include "factor_check_pow.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t number = 1857344367;

  std::setvbuf(stdout, nullptr, _IONBF, 0);  // every print reaches the console at once
  print_factor_check_pow(number);
  wait_for_key();
  return 0;
}
