// The report random-lcm prints for the six values it drew, built here from
// std::lcm rather than stepping through multiples, so that the process tests
// share no step with the program.
#ifndef TESTS_SUPPORT_LCM_REPORT_H
#define TESTS_SUPPORT_LCM_REPORT_H

#include <cstdint>
#include <numeric>
#include <sstream>
#include <string>

// Folds the values from the left into a running LCM, printing each step and the last one again: 2,
// 3, 4, 5, 6, 7 give 6, 12, 60, 60, 420, then 420.
inline std::string lcm_report_for(const std::int64_t (&values)[6]) {
  std::ostringstream text;
  for (const std::int64_t v : values) {
    text << ' ' << v << "  ";
  }
  std::int64_t lcm = std::lcm(values[0], values[1]);
  text << "\n\n ***ppmc = " << lcm << '\n';
  for (int i = 2; i < 6; ++i) {
    lcm = std::lcm(lcm, values[i]);
    text << " ***ppmc = " << lcm << '\n';
  }
  text << "\n ppmc = " << lcm << "\n\n";
  return text.str();
}

#endif
