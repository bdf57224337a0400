// A library preloaded into a program under test so that time() reads the
// number of seconds given in FIXED_CLOCK_SECONDS, and the program draws what
// the test expects. Without that setting it reads the real clock.
// <time.h> is left out: its own declaration of time() names the parameter
// otherwise, which clang-tidy reports.
#include <sys/time.h>

#include <cstdlib>

extern "C" time_t time(time_t* where) noexcept {
  time_t now = 0;
  if (const char* fixed = std::getenv("FIXED_CLOCK_SECONDS"); fixed != nullptr) {
    now = static_cast<time_t>(std::strtoll(fixed, nullptr, 10));
  } else {
    timeval real{};
    gettimeofday(&real, nullptr);
    now = real.tv_sec;
  }
  if (where != nullptr) {
    *where = now;
  }
  return now;
}
