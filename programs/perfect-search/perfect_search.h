// perfect-search's search, apart from its main so that the benchmark can run
// the same search on another divisor list (bench/CMakeLists.txt,
// perfect-search-plain).
#ifndef PROGRAMS_PERFECT_SEARCH_PERFECT_SEARCH_H
#define PROGRAMS_PERFECT_SEARCH_PERFECT_SEARCH_H

// Prints each perfect number among the even numbers below 50000000 as it is
// found, and a progress mark after every million.
void report_perfect_numbers();

#endif
