// Runs one divisor scan over one of the fixed samples (divisor_samples.h),
// for valgrind to count its instructions: bench/check-speed runs it under
// callgrind with --toggle-collect on counted_sample, which does nothing but
// call the scan for each n of the sample, so that the count holds the scan's
// own instructions and none of the start-up's, the tables' or the printing's.
// The scan is called once before, so that a first call's own work (the
// choice of write_divisors' scan) is not counted either.
//
//   divisors_sample --list          the scans this build holds, one a line
//   divisors_sample --cpu           the CPU as cpuid shows it: vendor, family
//                                   and model (x86 only)
//   divisors_sample SCAN SAMPLE     SCAN from that list or write_divisors,
//                                   SAMPLE even or odd
//
// A run prints the scan (write_divisors:NAME for the one it takes), the
// sample, its number of n and a checksum of every list, the same for every
// scan; it exits 3 when this CPU (valgrind's, under valgrind) lacks the
// scan's instructions, 2 on a wrong argument.
#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "divisor_list.h"
#include "divisor_samples.h"
#include "divisor_scan_table.h"

namespace {

struct SampleRun {
  std::int64_t numbers;
  std::uint64_t checksum;
};

// Kept whole and apart, so that callgrind toggles on this one name: for g++
// neither inlined nor cloned nor split (noipa), which clang does not know.
#if defined(__clang__)
#define COUNTED_FUNCTION [[gnu::noinline]]
#else
#define COUNTED_FUNCTION [[gnu::noipa]]
#endif

// The only function whose instructions are counted: the scan over the
// sample, with two adds and a multiply an n for the checksum.
COUNTED_FUNCTION SampleRun counted_sample(DivisorScan scan, const DivisorSample& sample,
                                          std::int32_t* values) {
  SampleRun run{0, 0};
  for (std::int32_t n = sample.first; n <= sample.last; n += sample.step) {
    const std::int32_t count = scan(n, values);
    run.checksum = run.checksum * 31 + static_cast<std::uint32_t>(values[count - 2]);
    run.checksum += static_cast<std::uint32_t>(count);
    ++run.numbers;
  }
  return run;
}

// The vendor, family and model that cpuid gives, as /proc/cpuinfo counts
// them; under valgrind, the CPU that valgrind shows its programs.
int print_cpu() {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a = 0;
  unsigned b = 0;
  unsigned c = 0;
  unsigned d = 0;
  char vendor[13] = {};
  __get_cpuid(0, &a, &b, &c, &d);
  std::memcpy(vendor, &b, 4);
  std::memcpy(vendor + 4, &d, 4);
  std::memcpy(vendor + 8, &c, 4);
  __get_cpuid(1, &a, &b, &c, &d);
  const unsigned base_family = (a >> 8) & 0xfU;
  const unsigned family = base_family + (base_family == 0xfU ? (a >> 20) & 0xffU : 0);
  const unsigned model =
      ((a >> 4) & 0xfU) | (base_family == 0xfU || base_family == 6 ? (a >> 12) & 0xf0U : 0);
  std::printf("%s family %u model %u\n", vendor, family, model);
  return 0;
#else
  std::printf("no cpuid\n");
  return 0;
#endif
}

int usage() {
  std::fprintf(stderr,
               "usage: divisors_sample --list | --cpu\n"
               "       divisors_sample SCAN|write_divisors even|odd\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const NamedDivisorScan& scan : divisor_scans()) {
      std::printf("%s\n", scan.name);
    }
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--cpu") == 0) {
    return print_cpu();
  }
  if (argc != 3) {
    return usage();
  }
  const DivisorSample* sample = nullptr;
  for (const DivisorSample* s : {&even_sample, &odd_sample}) {
    if (std::strcmp(argv[2], s->name) == 0) {
      sample = s;
    }
  }
  std::string name = argv[1];
  DivisorScan scan = nullptr;
  if (name == "write_divisors") {
    scan = write_divisors;
    name += std::string(":") + write_divisors_scan_name();
  } else {
    for (const NamedDivisorScan& k : divisor_scans()) {
      if (name == k.name) {
        if (!k.runs_here()) {
          std::printf("%s: this CPU lacks its instructions\n", k.name);
          return 3;
        }
        scan = k.write;
      }
    }
  }
  if (sample == nullptr || scan == nullptr) {
    return usage();
  }
  static std::int32_t values[1600];
  scan(sample->first, values);
  const SampleRun run = counted_sample(scan, *sample, values);
  std::printf("%s %s %" PRId64 " %016" PRIx64 "\n", name.c_str(), sample->name, run.numbers,
              run.checksum);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
