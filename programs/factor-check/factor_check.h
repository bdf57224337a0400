// Self-check of factorize: multiply the pairs back with integer powers.
// Apart from main, so that the tests can try int_power and the report on
// numbers of their own.
#ifndef PROGRAMS_FACTOR_CHECK_FACTOR_CHECK_H
#define PROGRAMS_FACTOR_CHECK_FACTOR_CHECK_H

#include <cstdint>

// base to the power exponent by exponent - 1 multiplications; an exponent of 1
// or less returns base. Products wrap modulo 2^32, as the machine's 32-bit
// multiply does, instead of overflowing; no prime power of a factorisation of
// a 32-bit number reaches that.
std::int32_t int_power(std::int32_t base, std::int32_t exponent);

// Prints number, its pairs and the number rebuilt from them, flagged
// "*****faux******" when the two differ.
void print_factor_check(std::int32_t number);

#endif
