// Greatest common divisor by the binary method: halvings and differences, no
// division but by 2. A routine of its own, apart from main, so that its tests
// can link it.
#ifndef PROGRAMS_BINARY_GCD_BINARY_GCD_H
#define PROGRAMS_BINARY_GCD_BINARY_GCD_H

#include <cstdint>

// The greatest common divisor of x and y by halvings and halved differences,
// with no division but by 2. Equal arguments are returned at once, whatever
// their sign; otherwise the result is the GCD of the magnitudes (the other
// argument's magnitude when one is 0). The one GCD that 32 bits cannot hold,
// 2^31 for -2147483648 and 0, comes back as -2147483648.
std::int32_t binary_gcd(std::int32_t x, std::int32_t y);

#endif
