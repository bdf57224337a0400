// The reports' output: unbuffered, so that each print reaches the console at
// once, and checked after every write, since a report that cannot be written
// must end the program with a failure rather than a success.
#include "report_output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* report_name = "report";
}

void start_report(const char* program_name) {
  report_name = program_name;
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

void print(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // clang-analyzer 14 says args is uninitialised here only when one run reads
  // this file twice (the library's and perfect-search-plain's).
  // NOLINTNEXTLINE(clang-analyzer-valist.Uninitialized)
  const int written = std::vfprintf(stdout, format, args);
  va_end(args);
  // Some C libraries (mingw's) return the character count even when the
  // write failed, leaving only the stream's error state set.
  if (written < 0 || std::ferror(stdout) != 0) {
    const int reason = errno;
    std::fprintf(stderr, "%s: write error: %s\n", report_name, std::strerror(reason));
    std::exit(EXIT_FAILURE);
  }
}
