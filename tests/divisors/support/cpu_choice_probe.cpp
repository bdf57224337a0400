// Prints what each divisor scan's own check says on the CPU it runs on, the
// scan that write_divisors takes there, and whether write_divisors then lists
// as the plain n % k form. The CPU-model tests run it under an emulated CPU,
// where a check that reads the wrong feature shows, or the chosen scan dies of
// an illegal instruction.
#include <cstdint>
#include <cstdio>

#include "divisor_list.h"
#include "divisor_scan_table.h"
#include "plain_divisors.h"

namespace {

// The first n whose list differs from the plain form's, 0 when none does.
std::int32_t first_wrong_list() {
  std::int32_t fast[1600];
  std::int32_t plain[1600];
  const auto differs = [&](std::int32_t n) {
    const std::int32_t count = write_divisors(n, fast);
    if (count != write_divisors_plain(n, plain)) {
      return true;
    }
    for (std::int32_t t = 0; t < count; ++t) {
      if (fast[t] != plain[t]) {
        return true;
      }
    }
    return false;
  };
  for (std::int32_t n = 2; n <= 40000; ++n) {
    if (differs(n)) {
      return n;
    }
  }
  for (const std::int32_t n : {2147483647, 2147395600, 2095133040, 1102701600, 33550336}) {
    if (differs(n)) {
      return n;
    }
  }
  return 0;
}

}  // namespace

int main() {
  for (const NamedDivisorScan& scan : divisor_scans()) {
    std::printf("%s: %s\n", scan.name, scan.runs_here() ? "yes" : "no");
  }
  std::printf("write_divisors: %s\n", write_divisors_scan_name());
  std::fflush(stdout);
  const std::int32_t wrong = first_wrong_list();
  if (wrong == 0) {
    std::printf("lists: as the plain form\n");
  } else {
    std::printf("lists: not the plain form's for n = %d\n", static_cast<int>(wrong));
  }
  return 0;
}
