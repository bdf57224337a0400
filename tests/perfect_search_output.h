// The whole output of perfect-search, for the tests that run it whole: the
// four perfect numbers below 33550336, a mark for each million up to 33, the
// fifth, then the marks up to 49.
#ifndef TESTS_PERFECT_SEARCH_OUTPUT_H
#define TESTS_PERFECT_SEARCH_OUTPUT_H

#include <string>

// Builds the expected text in order: four finds, 33 marks, the find 33550336, then 16 marks, 49 in
// all.
inline std::string perfect_search_output() {
  std::string text = " 6  28  496  8128 ";
  for (int mark = 1; mark <= 33; ++mark) {
    text += " * ";
  }
  text += " 33550336 ";
  for (int mark = 34; mark <= 49; ++mark) {
    text += " * ";
  }
  return text;
}

#endif
