// Every divisor scan of the web build, and write_divisors, against the plain
// n % k form, run as a WebAssembly module: GoogleTest is not built for
// WebAssembly, so this small program is the web build's test of its scans.
// It tries every n from 2 to 2^17 (every class of n, roots to 362), every odd
// and even n around each block edge and power of two of the root up to the
// largest 32-bit n, and squares and products of the primes beside those
// edges; prints each n whose list differs, naming the scan, and ends with
// "N passed, N failed".
#include <cstdint>
#include <cstdio>

#include "divisor_list.h"
#include "divisor_scan_table.h"
#include "plain_divisors.h"
#include "trial_divisors.h"

namespace {

constexpr std::int32_t int32_max = 2147483647;
// More than the most divisors of any 32-bit n (1600).
constexpr std::int32_t list_room = 4096;

std::int32_t expected[list_room];
std::int32_t got[list_room];

struct Tally {
  long long passed = 0;
  long long failed = 0;
};

bool same_list(std::int32_t count_a, const std::int32_t* a, std::int32_t count_b,
               const std::int32_t* b) {
  if (count_a != count_b) {
    return false;
  }
  for (std::int32_t i = 0; i < count_a; ++i) {
    if (a[i] != b[i]) {
      return false;
    }
  }
  return true;
}

void check(std::int32_t n, Tally& tally) {
  const std::int32_t count = write_divisors_plain(n, expected);
  const auto try_scan = [&](const char* name, DivisorScan write) {
    const std::int32_t written = write(n, got);
    if (same_list(count, expected, written, got)) {
      ++tally.passed;
      return;
    }
    ++tally.failed;
    if (tally.failed <= 20) {
      std::printf("FAILED: %s lists %d entries for n = %d, the plain form %d\n", name, written, n,
                  count);
    }
  };
  for (const NamedDivisorScan& scan : divisor_scans()) {
    try_scan(scan.name, scan.write);
  }
  try_scan("write_divisors", write_divisors);
}

bool is_prime(std::int64_t p) {
  if (p < 2) {
    return false;
  }
  for (std::int64_t k = 2; k * k <= p; ++k) {
    if (p % k == 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main() {
  Tally tally;
  for (std::int32_t n = 2; n <= (1 << 17); ++n) {
    check(n, tally);
  }
  // Roots at each block edge (multiples of 64) and each power of two, the
  // n on both sides of each edge's square.
  for (std::int64_t root = 64; root <= 46340; root += 64) {
    for (std::int64_t edge = root - 1; edge <= root + 1; ++edge) {
      const std::int64_t square = edge * edge;
      for (std::int64_t n = square - 3; n <= square + 3; ++n) {
        if (n <= int32_max) {
          check(static_cast<std::int32_t>(n), tally);
        }
      }
    }
  }
  // Products of the primes beside block edges: divisors that a block finds
  // alone, in the last block of the root or past it.
  for (std::int64_t edge = 64; edge <= 46340; edge *= 2) {
    for (std::int64_t p = edge - 40; p <= edge + 40; ++p) {
      if (!is_prime(p)) {
        continue;
      }
      for (std::int64_t q : {p, p + 2, 3 * p, 2 * edge + 1}) {
        for (std::int64_t factor : {1, 2, 4, 8, 16}) {
          const std::int64_t n = p * q * factor;
          if (n <= int32_max) {
            check(static_cast<std::int32_t>(n), tally);
          }
        }
      }
    }
  }
  for (std::int32_t n = int32_max; n > int32_max - 64; --n) {
    check(n, tally);
  }
  std::printf("%lld passed, %lld failed\n", tally.passed, tally.failed);
  return tally.failed == 0 ? 0 : 1;
}
