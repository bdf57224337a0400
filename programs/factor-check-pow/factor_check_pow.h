// Self-check of factorize: multiply the pairs back with floating-point
// powers. Apart from main, so that the tests can compare the report it
// prints with what they expect.
#ifndef PROGRAMS_FACTOR_CHECK_POW_FACTOR_CHECK_POW_H
#define PROGRAMS_FACTOR_CHECK_POW_FACTOR_CHECK_POW_H

#include <cstdint>

// Prints number, how many distinct primes it has, its pairs and the number
// rebuilt by power_product, flagged "*****faux******" when the two differ.
void print_factor_check_pow(std::int32_t number);

#endif
