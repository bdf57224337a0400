// The cases file that the host writes (cases.cpp) and the image reads as a
// multiboot module (image.cpp): groups of n, each n with the hash of the
// plain form's list, so that the image compares its AVX-512 scan with the
// plain form n by n without running the plain form's divisions under
// emulation. A group whose range is above 0 holds one entry: its first n
// and the hash of the lists of that many consecutive n.
#ifndef TESTS_BARE_METAL_CASES_H
#define TESTS_BARE_METAL_CASES_H

#include <cstdint>

struct CaseGroup {
  char name[48];
  std::int64_t entries;
  std::int64_t range;
};

struct CaseEntry {
  std::int64_t n;
  std::uint64_t hash;
};

// The most entries of a list: a number below 2^31 has at most 1600 divisors.
inline constexpr int most_listed = 1600;

// FNV-1a over 32-bit words: the count, then each entry. Folded into hash,
// so that the lists of a range chain into one value.
inline std::uint64_t hash_list(std::uint64_t hash, std::int32_t count, const std::int32_t* values) {
  constexpr std::uint64_t prime = 0x100000001B3;
  hash = (hash ^ static_cast<std::uint32_t>(count)) * prime;
  for (std::int32_t i = 0; i < count; ++i) {
    hash = (hash ^ static_cast<std::uint32_t>(values[i])) * prime;
  }
  return hash;
}

inline constexpr std::uint64_t hash_start = 0xCBF29CE484222325;

#endif
