// The divisor scans' checks and the choice of write_divisors on emulated x86
// CPUs whose features split what the checks read: SSE4.1 without SSE4.2
// (Penryn), AVX without AVX2 (SandyBridge), and the CPUs with none, one or
// more scans. A check that reads a neighbouring feature agrees with this
// machine, which has them all, and fails here. Each model's answers are in the
// table below; divisor-table's report under each must be the native one.
// qemu 7.2 runs no AVX-512 instruction under any model: on those that name it
// (Skylake-Server, Icelake-Server) it leaves AVX-512 out of cpuid, warning
// that it cannot, and so does max; there the choice must be avx2, which shows
// that the AVX-512 check reads cpuid and does not take the model's name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "test_names.h"

namespace {

struct CpuModel {
  const char* name;  // as qemu-x86_64 -cpu takes it
  bool sse41;
  bool avx2;
  bool avx512;         // as qemu runs the model, which is never
  const char* chosen;  // the scan write_divisors must take there
  friend void PrintTo(const CpuModel& model, std::ostream* os) {
    *os << model.name;
  }
};

constexpr CpuModel models[] = {
    {"Penryn", true, false, false, "sse4.1"},       // SSE4.1 without SSE4.2
    {"Nehalem", true, false, false, "sse4.1"},      // SSE4.2, no AVX
    {"SandyBridge", true, false, false, "sse4.1"},  // AVX without AVX2
    {"Haswell", true, true, false, "avx2"},
    {"qemu64", false, false, false, "portable"},  // neither SSE4.1 nor AVX2
    {"max", true, true, false, "avx2"},
    // AVX-512F and BW by name, which qemu cannot run.
    {"Skylake-Server", true, true, false, "avx2"},
    {"Icelake-Server", true, true, false, "avx2"},
};

// The probe's report on a CPU with these answers.
std::string expected_probe_report(const CpuModel& model) {
  const auto answer = [](bool yes) { return yes ? "yes\n" : "no\n"; };
  return std::string("avx512: ") + answer(model.avx512) + "avx2: " + answer(model.avx2) +
         "sse4.1: " + answer(model.sse41) + "portable: yes\nwrite_divisors: " + model.chosen +
         "\nlists: as the plain form\n";
}

// qemu-x86_64 on PATH, or empty.
std::string find_qemu() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path != nullptr ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    std::string candidate = (folder.empty() ? "." : folder) + "/qemu-x86_64";
    if (access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return "";
}

// Why these tests cannot run in this build or on this machine, or nullptr.
const char* why_not_here() {
#if !defined(__x86_64__)
  return "qemu-x86_64 runs x86-64 programs, and this build is for another target";
#elif defined(TESTS_RUN_UNDER_EMULATOR)
  return "this build runs its tests under an emulator already, on one CPU model";
#elif defined(TESTS_WITH_SANITIZERS)
  return "qemu-user does not run AddressSanitizer's programs (they hang on its shadow memory)";
#elif !(defined(DIVISOR_KERNEL_AVX512) && defined(DIVISOR_KERNEL_AVX2) && \
        defined(DIVISOR_KERNEL_SSE41) && defined(DIVISOR_KERNEL_PORTABLE))
  return "this build holds one scan, used without a check";
#else
  static const std::string qemu = find_qemu();
  if (qemu.empty()) {
    return "qemu-x86_64 is not on PATH (Debian package qemu-user)";
  }
  return nullptr;
#endif
}

// qemu's own notes on features of the model that it does not emulate, which
// matter to none of the scans, are left out of the standard error.
std::string without_qemu_notes(const std::string& err) {
  std::istringstream lines(err);
  std::string line;
  std::string kept;
  while (std::getline(lines, line)) {
    if (!line.starts_with("qemu-x86_64: warning: TCG doesn't support requested feature")) {
      kept += line + "\n";
    }
  }
  return kept;
}

FinishedProgram run_on(const CpuModel& model, const std::string& path) {
  Launch launch;
  launch.runner = {find_qemu(), "-cpu", model.name};
  RunningProgram program = start_program(path, launch);
  close_input(program);
  FinishedProgram result = finish_program(program, patience);
  result.err = without_qemu_notes(result.err);
  return result;
}

class CpuModelTest : public testing::TestWithParam<CpuModel> {
 protected:
  void SetUp() override {
    if (const char* why = why_not_here(); why != nullptr) {
      GTEST_SKIP() << why;
    }
  }
};

TEST_P(CpuModelTest, ChecksAndChoiceOfTheScanAreTheModels) {
  const CpuModel& model = GetParam();
  const FinishedProgram run = run_on(model, CPU_CHOICE_PROBE);
  ASSERT_TRUE(run.ended) << model.name << ": the probe did not end";
  EXPECT_EQ(run.signal, 0) << model.name << ": the probe was ended by signal " << run.signal
                           << " after printing:\n"
                           << run.out;
  EXPECT_EQ(run.exit_status, 0) << model.name;
  EXPECT_EQ(run.err, "") << model.name;
  EXPECT_EQ(run.out, expected_probe_report(model)) << "under qemu-x86_64 -cpu " << model.name;
}

TEST_P(CpuModelTest, DivisorTablePrintsTheNativeReport) {
  const CpuModel& model = GetParam();
  const FinishedProgram native = run_program(program_path("divisor-table"), "", patience);
  ASSERT_TRUE(native.ended && native.exit_status == 0) << "divisor-table failed natively";
  const FinishedProgram run = run_on(model, program_path("divisor-table"));
  ASSERT_TRUE(run.ended) << model.name << ": divisor-table did not end";
  EXPECT_EQ(run.signal, 0) << model.name << ": divisor-table was ended by signal " << run.signal;
  EXPECT_EQ(run.exit_status, 0) << model.name;
  EXPECT_EQ(run.err, "") << model.name;
  EXPECT_EQ(run.out, native.out) << "under qemu-x86_64 -cpu " << model.name;
}

INSTANTIATE_TEST_SUITE_P(Models, CpuModelTest, testing::ValuesIn(models), NamedAfterCase());

}  // namespace
