// A library preloaded into a program under test so that time() reads the
// number of seconds given in FIXED_CLOCK_SECONDS, and the program draws what
// the test expects. Without that setting it reads the real clock.
#include <cstdlib>
#include <ctime>

extern "C" std::time_t time(std::time_t* where) noexcept {
  std::time_t now = 0;
  if (const char* fixed = std::getenv("FIXED_CLOCK_SECONDS"); fixed != nullptr) {
    now = static_cast<std::time_t>(std::strtoll(fixed, nullptr, 10));
  } else {
    std::timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    now = real.tv_sec;
  }
  if (where != nullptr) {
    *where = now;
  }
  return now;
}
