// Names parameterised tests after the case's own `name`, in the characters
// gtest allows, so that a failing case is named by what it tries rather
// than by its index.
#ifndef TESTS_SUPPORT_TEST_NAMES_H
#define TESTS_SUPPORT_TEST_NAMES_H

#include <gtest/gtest.h>

#include <cctype>
#include <string>

struct NamedAfterCase {
  template <typename Case>
  std::string operator()(const testing::TestParamInfo<Case>& test) const {
    std::string name(test.param.name);
    for (char& c : name) {
      if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
        c = '_';
      }
    }
    return name;
  }
};

#endif
