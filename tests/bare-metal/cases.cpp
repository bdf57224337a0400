// Writes the cases module that the image checks (cases.h): the n to try and
// the plain form's list of each, by its hash. Run on the host as
//   cases FILE SEED     the module, its groups' sizes on standard output
//   cases --list N      the plain form's list of N
// The random n come from SEED, which the runner prints, so that a failure
// can be replayed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cases.h"
#include "plain_divisors.h"

namespace {

constexpr std::int64_t top = 0x7FFFFFFF;

std::int32_t values[most_listed + 1];

std::uint64_t plain_hash(std::int64_t n) {
  const std::int32_t count = write_divisors_plain(static_cast<std::int32_t>(n), values);
  return hash_list(hash_start, count, values);
}

struct Output {
  std::FILE* file;
  std::int64_t total;
};

void write_group(Output& out, const char* name, const std::vector<std::int64_t>& numbers) {
  CaseGroup group{};
  std::snprintf(group.name, sizeof group.name, "%s", name);
  group.entries = static_cast<std::int64_t>(numbers.size());
  std::fwrite(&group, sizeof group, 1, out.file);
  for (const std::int64_t n : numbers) {
    const CaseEntry entry{n, plain_hash(n)};
    std::fwrite(&entry, sizeof entry, 1, out.file);
  }
  std::printf("%-48s %8zu n\n", name, numbers.size());
  out.total += group.entries;
}

void write_range(Output& out, const char* name, std::int64_t first, std::int64_t count) {
  CaseGroup group{};
  std::snprintf(group.name, sizeof group.name, "%s", name);
  group.entries = 1;
  group.range = count;
  std::uint64_t hash = hash_start;
  for (std::int64_t n = first; n < first + count; ++n) {
    const std::int32_t listed = write_divisors_plain(static_cast<std::int32_t>(n), values);
    hash = hash_list(hash, listed, values);
  }
  const CaseEntry entry{first, hash};
  std::fwrite(&group, sizeof group, 1, out.file);
  std::fwrite(&entry, sizeof entry, 1, out.file);
  std::printf("%-48s %8lld n, by one hash\n", name, static_cast<long long>(count));
  out.total += count;
}

// Adds n where it is a valid 32-bit n.
void add(std::vector<std::int64_t>& numbers, std::int64_t n) {
  if (n >= 2 && n <= top) {
    numbers.push_back(n);
  }
}

bool is_prime(std::int64_t p) {
  if (p < 2) {
    return false;
  }
  for (std::int64_t d = 2; d * d <= p; ++d) {
    if (p % d == 0) {
      return false;
    }
  }
  return true;
}

// Every n below 2^31 whose exponents over the primes 2, 3, 5, ... never rise:
// the highly composite numbers among them, and the longest lists.
void add_smooth(std::vector<std::int64_t>& numbers, std::int64_t n, int prime_index,
                int most_exponent) {
  static const int primes[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
  add(numbers, n);
  if (prime_index == static_cast<int>(std::size(primes))) {
    return;
  }
  std::int64_t m = n;
  for (int e = 1; e <= most_exponent; ++e) {
    m *= primes[prime_index];
    if (m > top) {
      break;
    }
    add_smooth(numbers, m, prime_index + 1, e);
  }
}

// splitmix64.
std::uint64_t next_random(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--list") == 0) {
    const auto n = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
    const std::int32_t count = write_divisors_plain(n, values);
    for (std::int32_t i = 0; i < count; ++i) {
      std::printf(i == 0 ? "%d" : " %d", values[i]);
    }
    std::printf("\n");
    return 0;
  }
  if (argc != 3) {
    std::fprintf(stderr, "usage: cases FILE SEED | cases --list N\n");
    return 2;
  }
  Output out{std::fopen(argv[1], "wb"), 0};
  if (out.file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::uint64_t state = std::strtoull(argv[2], nullptr, 10);

  std::vector<std::int64_t> numbers;
  for (std::int64_t n = -3; n < 65536; ++n) {
    numbers.push_back(n);
  }
  write_group(out, "every n from -3 to 65535", numbers);

  // Roots at the edges of the blocks of each wheel (spans of 128, 192, 160
  // and 240 k for the wheels that keep the multiples of 7; those that skip
  // them, 64 k to a block too, have their blocks' first k and the roots where
  // the scan's block moves on, 3 root / span of 3 blocks), of the blocks of
  // 64 k and of a register's 16 lanes, and at each power of 2: n about k^2,
  // and k times a k just above it.
  numbers.clear();
  std::vector<std::int64_t> edges;
  for (const std::int64_t span : {16, 64, 128, 160, 192, 240}) {
    for (std::int64_t edge = span; edge <= 46342; edge += span) {
      edges.push_back(edge);
    }
  }
  for (const std::int64_t skipped : {7, 21, 35, 105}) {
    const auto on_wheel = [skipped](std::int64_t k) {
      return k % 2 != 0 && (skipped % 3 != 0 || k % 3 != 0) && (skipped % 5 != 0 || k % 5 != 0) &&
             k % 7 != 0;
    };
    std::int64_t lanes = 0;
    std::int64_t per_cycle = 0;
    for (std::int64_t k = 1; k < 2 * skipped; ++k) {
      per_cycle += on_wheel(k) ? 1 : 0;
    }
    const std::int64_t cycle_span = 192 / per_cycle * 2 * skipped;
    for (std::int64_t k = 1; k <= 46342; ++k) {
      if (on_wheel(k) && lanes++ % 64 == 0) {
        edges.push_back(k);
        edges.push_back((lanes / 64 * cycle_span + 2) / 3);
      }
    }
  }
  for (const std::int64_t edge : edges) {
    for (std::int64_t k = edge - 2; k <= edge + 2; ++k) {
      for (const std::int64_t n : {k * k - 1, k * k, k * k + 1, k * (k + 2), k * (k + 6)}) {
        add(numbers, n);
      }
    }
  }
  for (int bits = 1; bits < 31; ++bits) {
    const std::int64_t p = std::int64_t{1} << bits;
    for (const std::int64_t n : {p - 1, p, p + 1, 3 * p, 15 * p}) {
      add(numbers, n);
    }
  }
  write_group(out, "block, wheel, lane and power-of-2 edges", numbers);

  // The squares of the primes near the largest root, 46340, and their
  // neighbours; and the products of neighbouring primes there.
  numbers.clear();
  std::int64_t previous = 0;
  for (std::int64_t p = 44000; p <= 46349; ++p) {
    if (!is_prime(p)) {
      continue;
    }
    for (std::int64_t d = -2; d <= 2; ++d) {
      add(numbers, p * p + d);
    }
    add(numbers, p * previous);
    previous = p;
  }
  write_group(out, "squares of primes near 46341, neighbours", numbers);

  numbers.clear();
  for (std::int64_t n = top; n > top - 4000; --n) {
    add(numbers, n);
  }
  for (std::int64_t k = 2; k <= 3000; ++k) {
    add(numbers, top / k * k);
  }
  write_group(out, "2^31-1 and below, k (2^31-1)/k", numbers);

  numbers.clear();
  add_smooth(numbers, 1, 0, 31);
  write_group(out, "highly composite (falling exponents)", numbers);

  numbers.clear();
  for (int i = 0; i < 20000; ++i) {
    add(numbers, static_cast<std::int64_t>(next_random(state) % top) + 1);
  }
  for (int i = 0; i < 20000; ++i) {
    add(numbers, static_cast<std::int64_t>(next_random(state) % (1U << 24)));
  }
  write_group(out, "random n (the seed above)", numbers);

  write_range(out, "every n from 65536 to 2^20-1", 65536, (1 << 20) - 65536);

  std::printf("%lld n in all\n", static_cast<long long>(out.total));
  return std::fclose(out.file) == 0 ? 0 : 1;
}
