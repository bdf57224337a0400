// A library preloaded into a program under test so that its clock reads the
// number of seconds given in FIXED_CLOCK_SECONDS, and the program draws what
// the test expects. Without that setting it reads the real clock.
//
// A Linux program reads the clock through time(); wine, which runs the
// Windows programs, through clock_gettime, and its 32-bit build through the
// 64-bit-time __clock_gettime64: the library is preloaded into wine itself.
// node, which runs the web build's modules, reads it for them through
// gettimeofday (JavaScript's Date.now()): preloaded into node.
#include <dlfcn.h>
#include <sys/time.h>

#include <cstdlib>
#include <ctime>

namespace {

bool fixed_seconds(long long& seconds) {
  const char* fixed = std::getenv("FIXED_CLOCK_SECONDS");
  if (fixed == nullptr) {
    return false;
  }
  seconds = std::strtoll(fixed, nullptr, 10);
  return true;
}

bool is_wall_clock(clockid_t clock) {
  return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

template <typename Function>
Function next_definition(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// These keep the parameter names of the C library's own declarations,
// which they stand in for.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" std::time_t time(std::time_t* __timer) noexcept {
  long long seconds = 0;
  std::time_t now = 0;
  if (fixed_seconds(seconds)) {
    now = static_cast<std::time_t>(seconds);
  } else {
    std::timespec real{};
    clock_gettime(CLOCK_REALTIME, &real);
    now = real.tv_sec;
  }
  if (__timer != nullptr) {
    *__timer = now;
  }
  return now;
}

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int clock_gettime(clockid_t __clock_id, std::timespec* __tp) noexcept {
  long long seconds = 0;
  if (is_wall_clock(__clock_id) && fixed_seconds(seconds)) {
    __tp->tv_sec = static_cast<std::time_t>(seconds);
    __tp->tv_nsec = 0;
    return 0;
  }
  using ClockGettime = int (*)(clockid_t, std::timespec*);
  static const auto real = next_definition<ClockGettime>("clock_gettime");
  return real(__clock_id, __tp);
}

// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" int gettimeofday(timeval* __restrict __tv, void* __restrict __tz) noexcept {
  long long seconds = 0;
  if (fixed_seconds(seconds)) {
    __tv->tv_sec = static_cast<std::time_t>(seconds);
    __tv->tv_usec = 0;
    return 0;
  }
  using Gettimeofday = int (*)(timeval*, void*);
  static const auto real = next_definition<Gettimeofday>("gettimeofday");
  return real(__tv, __tz);
}

#if defined(__i386__) && defined(__GLIBC__)
// glibc's struct __timespec64 on 32-bit x86.
struct Timespec64 {
  long long tv_sec;
  long tv_nsec;
  int padding;
};

extern "C" int __clock_gettime64(clockid_t clock, Timespec64* now) noexcept {
  long long seconds = 0;
  if (is_wall_clock(clock) && fixed_seconds(seconds)) {
    now->tv_sec = seconds;
    now->tv_nsec = 0;
    now->padding = 0;
    return 0;
  }
  using ClockGettime64 = int (*)(clockid_t, Timespec64*);
  static const auto real = next_definition<ClockGettime64>("__clock_gettime64");
  return real(clock, now);
}
#endif
