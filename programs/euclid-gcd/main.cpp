// euclid-gcd: the greatest common divisor of two numbers by Euclid's remainders.
#include <cstdint>
#include <cstdio>

#include "euclid_gcd.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t first_number = 62115;
  constexpr std::int32_t second_number = 258055;

  std::setvbuf(stdout, nullptr, _IONBF, 0);  // every print reaches the console at once
  const std::int32_t r = euclid_gcd(first_number, second_number);
  std::printf(" %d  ", r);
  wait_for_key();
  return 0;
}
