// Each divisor scan's CPU check against a reading of the CPU made another way,
// and the scan write_divisors uses against the first that this CPU runs. A
// check that wrongly says no would leave a faster scan unused; one that wrongly
// says yes would end a run on an older CPU with an illegal instruction.
#include <gtest/gtest.h>

#include <string>

#include "cpu_reading.h"
#include "divisor_kernels.h"

namespace {

TEST(DivisorKernelChecks, AgreeWithTheCpuAsReadByCpuid) {
  for (const NamedDivisorKernel& kernel : divisor_kernels()) {
    const CpuReading cpu = read_cpu_for(kernel.name);
    EXPECT_EQ(kernel.runs_here(), cpu.runs)
        << kernel.name << ": its check says " << (kernel.runs_here() ? "yes" : "no")
        << ", the CPU reads " << (cpu.runs ? "yes" : cpu.why);
  }
}

TEST(DivisorKernelChecks, PortableScanIsBuiltLastAndRunsEverywhere) {
  const auto kernels = divisor_kernels();
  ASSERT_FALSE(kernels.empty());
  if (kernels.size() > 1) {
    EXPECT_STREQ(kernels.back().name, "portable");
    EXPECT_TRUE(kernels.back().runs_here());
  }
}

// With one scan built it is used without a check, as its packager chose;
// with several, the first (fastest) one this CPU runs.
TEST(DivisorKernelChoice, WriteDivisorsUsesTheFirstScanThisCpuRuns) {
  const auto kernels = divisor_kernels();
  ASSERT_FALSE(kernels.empty());
  std::string expected = kernels[0].name;
  if (kernels.size() > 1) {
    expected = "none";
    for (const NamedDivisorKernel& kernel : kernels) {
      if (read_cpu_for(kernel.name).runs) {
        expected = kernel.name;
        break;
      }
    }
  }
  std::string built;
  for (const NamedDivisorKernel& kernel : kernels) {
    const CpuReading cpu = read_cpu_for(kernel.name);
    built += std::string(" ") + kernel.name +
             (cpu.runs ? std::string(" (runs here)") : std::string(" (not here: ") + cpu.why + ")");
  }
  EXPECT_EQ(write_divisors_kernel_name(), expected) << "built, fastest first:" << built;
}

}  // namespace
