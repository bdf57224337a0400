// euclid-gcd: the greatest common divisor of two numbers fixed here, by
// Euclid's remainders, printed alone between spaces; then it waits for a key.
// The routine is euclid_gcd.cpp's, which its tests link.
#include <cstdint>

#include "euclid_gcd.h"
#include "report_output.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t first_number = 62115;
  constexpr std::int32_t second_number = 258055;

  start_report("euclid-gcd");
  const std::int32_t r = euclid_gcd(first_number, second_number);
  print(" %d  ", r);
  wait_for_key();
  return 0;
}
