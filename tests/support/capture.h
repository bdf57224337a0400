// Captures what a routine prints on standard output, so that a test can
// compare a report with the text it expects without running the program as
// a process.
#ifndef TESTS_SUPPORT_CAPTURE_H
#define TESTS_SUPPORT_CAPTURE_H

#include <functional>
#include <string>

std::string capture_stdout(const std::function<void()>& body);

#endif
