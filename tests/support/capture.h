// Captures what a routine prints on standard output.
#ifndef TESTS_SUPPORT_CAPTURE_H
#define TESTS_SUPPORT_CAPTURE_H

#include <functional>
#include <string>

std::string capture_stdout(const std::function<void()>& body);

#endif
