// GCD and LCM of two numbers by merging their prime factorisations. Apart
// from main, so that the tests can merge lists of their own and compare the
// report.
#ifndef PROGRAMS_FACTOR_GCD_LCM_FACTOR_GCD_LCM_H
#define PROGRAMS_FACTOR_GCD_LCM_FACTOR_GCD_LCM_H

#include <cstdint>

#include "factor_list.h"

// Walks the ascending lists first and second side by side. gcd_list receives
// each shared prime with the smaller exponent, lcm_list every prime of either
// list with the larger one; both come out ascending and are overwritten.
void merge_factor_lists(const FactorList& first, const FactorList& second, FactorList& gcd_list,
                        FactorList& lcm_list);

// Prints both numbers, their factorisations, and the factorisation and value
// of their GCD ("PGCD") and LCM ("PPCM").
void print_gcd_lcm_report(std::int32_t first_number, std::int32_t second_number);

#endif
