// Greatest common divisor by Euclid's remainders. A routine of its own, apart
// from main, so that its tests can link it; its result for negative
// arguments is stated below, since the report's numbers do not show it.
#ifndef PROGRAMS_EUCLID_GCD_EUCLID_GCD_H
#define PROGRAMS_EUCLID_GCD_EUCLID_GCD_H

#include <cstdint>

// Replaces (a, b) by (b, a mod b) until the remainder is 0 and returns the last
// divisor: for a >= 0 and b > 0 their greatest common divisor, for other signs
// the GCD or its negative (euclid_gcd(12, -18) is -6). euclid_gcd(a, 0) is a.
std::int32_t euclid_gcd(std::int32_t a, std::int32_t b);

#endif
