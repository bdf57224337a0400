// Least common multiple of a list of numbers by stepping through multiples.
// Apart from main, so that the tests can fold values of their own without
// the clock.
#ifndef PROGRAMS_RANDOM_LCM_RANDOM_LCM_H
#define PROGRAMS_RANDOM_LCM_RANDOM_LCM_H

#include <cstdint>

// The least common multiple of a and b: the first multiple of a that b
// divides, found by adding a. a and b are positive and a × b is at most
// 2^63 - 1, so that no multiple stepped through leaves 64 bits.
std::int64_t lcm_by_multiples(std::int64_t a, std::int64_t b);

// Folds lcm_by_multiples over values[0] to values[count - 1] (count >= 2) and
// prints every running value: "\n\n ***ppmc = " before the first, " ***ppmc = "
// before each later one. The running value is 64-bit, since the least common
// multiple of six numbers up to 99 can pass 2^31.
std::int64_t lcm_of_list(const std::int32_t* values, std::int32_t count);

// Prints the values, their running least common multiples and the result.
void print_lcm_report(const std::int32_t* values, std::int32_t count);

#endif
