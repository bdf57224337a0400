// The image's checks, on the bare (emulated) CPU: what cpuid and XCR0 say,
// which scan write_divisors chooses, then the AVX-512 scan's list of every n
// of the cases module against the plain form's, by its hash, ending on
// "N passed, M failed". On a CPU, or with an XCR0, that cannot run AVX-512
// the scan's first instruction faults, and machine.cpp reports the fault.
#include <cstddef>
#include <cstdint>

#include "cases.h"
#include "divisor_list.h"
#include "divisor_scan_table.h"
#include "machine.h"

namespace {

void put_list(std::int32_t count, const std::int32_t* values) {
  for (std::int32_t i = 0; i < count; ++i) {
    put(i == 0 ? "" : " ");
    put_decimal(values[i]);
  }
  put("\n");
}

// Room past the longest list, for a scan that wrote past its count.
std::int32_t values[most_listed + 64];

}  // namespace

void image_checks(const std::uint8_t* cases, std::size_t size) {
  const Cpuid features = cpuid(7, 0);
  const bool avx512f = (features.ebx & (1U << 16)) != 0;
  const bool avx512bw = (features.ebx & (1U << 30)) != 0;
  put("cpuid: avx512f ");
  put(avx512f ? "yes" : "no");
  put(", avx512bw ");
  put(avx512bw ? "yes" : "no");
  put("; xcr0 ");
  put_hex(read_xcr0());
  put("\n");
  write_divisors(360, values);
  put("write_divisors chose: ");
  put(write_divisors_scan_name());
  put("\n");

  std::int64_t passed = 0;
  std::int64_t failed = 0;
  std::size_t at = 0;
  while (at + sizeof(CaseGroup) <= size) {
    const auto& group = *reinterpret_cast<const CaseGroup*>(cases + at);
    at += sizeof(CaseGroup);
    const auto* entries = reinterpret_cast<const CaseEntry*>(cases + at);
    at += static_cast<std::size_t>(group.entries) * sizeof(CaseEntry);
    if (at > size) {
      put("the cases module ends inside a group\n");
      ++failed;
      break;
    }
    put("group ");
    put(group.name);
    put(": ");
    put_decimal(group.range > 0 ? group.range : group.entries);
    put(" n\n");
    for (std::int64_t e = 0; e < group.entries; ++e) {
      const CaseEntry& entry = entries[e];
      const std::int64_t count = group.range > 0 ? group.range : 1;
      std::uint64_t hash = hash_start;
      for (std::int64_t i = 0; i < count; ++i) {
        const auto n = static_cast<std::int32_t>(entry.n + i);
        const std::int32_t listed = write_divisors_avx512(n, values);
        hash = hash_list(group.range > 0 ? hash : hash_start, listed, values);
        if (group.range == 0 && hash != entry.hash) {
          if (failed == 0) {
            put("first wrong n: ");
            put_decimal(n);
            put("\nthe AVX-512 scan's list: ");
            put_list(listed, values);
          }
          ++failed;
        } else if (group.range == 0) {
          ++passed;
        }
      }
      if (group.range > 0) {
        if (hash == entry.hash) {
          passed += count;
        } else {
          put("the hash of the AVX-512 scan's lists of the ");
          put_decimal(count);
          put(" n from ");
          put_decimal(entry.n);
          put(" is not the plain form's\n");
          ++failed;
        }
      }
    }
  }
  if (at != size) {
    put("the cases module has bytes past its last group\n");
    ++failed;
  }
  put_decimal(passed);
  put(" passed, ");
  put_decimal(failed);
  put(" failed\n");
}
