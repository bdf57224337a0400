// Prints, for each clock from FIRST to FIRST + COUNT - 1, one line of the
// clock and the first six values that rand() gives after srand(clock): built
// for the target, so that the tests read the draws of the target's own C
// library, whatever generator it has.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: srand_draws FIRST COUNT\n");
    return 2;
  }
  const long long first = std::strtoll(argv[1], nullptr, 10);
  const long long count = std::strtoll(argv[2], nullptr, 10);
  for (long long clock = first; clock < first + count; ++clock) {
    std::srand(static_cast<unsigned>(clock));
    std::printf("%lld", clock);
    for (int i = 0; i < 6; ++i) {
      std::printf(" %d", std::rand());
    }
    std::printf("\n");
  }
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
