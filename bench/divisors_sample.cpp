// Runs one divisor scan over one of the fixed samples (divisor_samples.h),
// for valgrind to count its instructions: bench/check-speed runs it under
// callgrind with --toggle-collect on counted_sample, which does nothing but
// call the scan for each n of the sample, so that the count holds the scan's
// own instructions and none of the start-up's, the tables' or the printing's.
// The scan is called once before, so that a first call's own work (the
// choice of write_divisors' scan) is not counted either.
//
//   divisors_sample --list          the scans this build holds, one a line
//   divisors_sample SCAN SAMPLE     SCAN from that list or write_divisors,
//                                   SAMPLE even or odd
//
// A run prints the scan (write_divisors:NAME for the one it takes), the
// sample, its number of n and a checksum of every list, the same for every
// scan; it exits 3 when this CPU (valgrind's, under valgrind) lacks the
// scan's instructions, 2 on a wrong argument.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "divisor_kernels.h"
#include "divisor_list.h"
#include "divisor_samples.h"

namespace {

struct SampleRun {
  std::int64_t numbers;
  std::uint64_t checksum;
};

// The only function whose instructions are counted: the scan over the
// sample, with two adds and a multiply an n for the checksum. Kept whole and
// apart (noipa: not inlined, cloned or specialised), so that its name is the
// one that callgrind toggles on.
[[gnu::noipa]] SampleRun counted_sample(DivisorKernel kernel, const DivisorSample& sample,
                                        std::int32_t* values) {
  SampleRun run{0, 0};
  for (std::int32_t n = sample.first; n <= sample.last; n += sample.step) {
    const std::int32_t count = kernel(n, values);
    run.checksum = run.checksum * 31 + static_cast<std::uint32_t>(values[count - 2]);
    run.checksum += static_cast<std::uint32_t>(count);
    ++run.numbers;
  }
  return run;
}

int usage() {
  std::fprintf(stderr,
               "usage: divisors_sample --list\n"
               "       divisors_sample SCAN|write_divisors even|odd\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const NamedDivisorKernel& kernel : divisor_kernels()) {
      std::printf("%s\n", kernel.name);
    }
    return 0;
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
  DivisorKernel kernel = nullptr;
  if (name == "write_divisors") {
    kernel = write_divisors;
    name += std::string(":") + write_divisors_kernel_name();
  } else {
    for (const NamedDivisorKernel& k : divisor_kernels()) {
      if (name == k.name) {
        if (!k.runs_here()) {
          std::printf("%s: this CPU lacks its instructions\n", k.name);
          return 3;
        }
        kernel = k.write;
      }
    }
  }
  if (sample == nullptr || kernel == nullptr) {
    return usage();
  }
  static std::int32_t values[1600];
  kernel(sample->first, values);
  const SampleRun run = counted_sample(kernel, *sample, values);
  std::printf("%s %s %" PRId64 " %016" PRIx64 "\n", name.c_str(), sample->name, run.numbers,
              run.checksum);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
