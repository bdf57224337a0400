// binary-gcd: the greatest common divisor of two numbers fixed here, by the
// binary method, printed as "Le pgcd de a et b est g"; then it waits for a
// key. The method itself is binary_gcd.cpp's, which its tests link.
#include <cstdint>

#include "binary_gcd.h"
#include "report_output.h"
#include "wait_for_key.h"

int main() {
  constexpr std::int32_t first_number = 186571;
  constexpr std::int32_t second_number = 101521;

  start_report("binary-gcd");
  const std::int32_t r = binary_gcd(first_number, second_number);
  print("\nLe pgcd de %d et %d est %d\n\n", first_number, second_number, r);
  wait_for_key();
  return 0;
}
