// The divisor scans' checks and the choice of write_divisors on emulated x86
// CPUs whose features split what the checks read, since no machine at hand
// has every such CPU: first qemu's named models, then models edited feature
// by feature from what each scan's table entry says its check reads
// (divisor_scan_table.h), so that a check reading a neighbouring feature,
// which every named model has or lacks with the right one, fails. The
// answers expected are what cpuid shows there, read apart from the checks
// (cpu_reading_probe), and divisor-table's report under each model must be
// the native one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "child_process.h"
#include "cpu_reading.h"
#include "divisor_scan_table.h"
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

// SSE4.1 without SSE4.2 (Penryn), AVX without AVX2 (SandyBridge), and the
// CPUs with neither, one or both scans. qemu 7.2 runs no AVX-512 instruction
// under any model: on those that name it (Skylake-Server, Icelake-Server) it
// leaves AVX-512 out of cpuid, warning that it cannot, and so does max; there
// the choice must be avx2, which shows that the AVX-512 check reads cpuid and
// does not take the model's name.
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
#elif !(defined(DIVISOR_SCAN_AVX512) && defined(DIVISOR_SCAN_AVX2) && \
        defined(DIVISOR_SCAN_SSE41) && defined(DIVISOR_SCAN_PORTABLE))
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

// The program run under qemu-x86_64 -cpu CPU, its standard error as qemu and
// the program wrote it.
FinishedProgram run_with_qemu_notes(const std::string& cpu, const std::string& path) {
  Launch launch;
  launch.runner = {find_qemu(), "-cpu", cpu};
  RunningProgram program = start_program(path, launch);
  close_input(program);
  return finish_program(program, patience);
}

FinishedProgram run_on(const std::string& cpu, const std::string& path) {
  FinishedProgram result = run_with_qemu_notes(cpu, path);
  result.err = without_qemu_notes(result.err);
  return result;
}

FinishedProgram run_on(const CpuModel& model, const std::string& path) {
  return run_on(model.name, path);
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

// One edited CPU for each feature that a scan's check reads: taken away from
// a model that runs the scan (qemu-x86_64 -cpu MODEL,-FEATURE), or added to
// one that does not (MODEL,+FEATURE).
struct FeatureEdit {
  std::string name;  // names the test: avx2_check_minus_avx2
  std::string scan;
  std::string feature;  // as the scan's table entry names it
  bool added;
  friend void PrintTo(const FeatureEdit& edit, std::ostream* os) {
    *os << edit.name;
  }
};

// Every feature of every scan in this build's table, both ways, so that a new
// scan or a new feature in a check brings its models with it.
std::vector<FeatureEdit> feature_edits() {
  std::vector<FeatureEdit> edits;
  for (const NamedDivisorScan& scan : divisor_scans()) {
    for (const char* feature : scan.features.names) {
      if (feature == nullptr) {
        continue;
      }
      for (const bool added : {false, true}) {
        edits.push_back(
            {std::string(scan.name) + (added ? "_check_plus_" : "_check_minus_") + feature,
             scan.name, feature, added});
      }
    }
  }
  return edits;
}

// The named models that edited ones start from, oldest first: each has every
// feature of the one before it that the checks read (Conroe: SSSE3 without
// SSE4.1; SandyBridge: AVX and its saved registers without AVX2; max: all
// that qemu emulates).
constexpr const char* base_models[] = {"qemu64",      "Conroe",  "Penryn", "Nehalem",
                                       "SandyBridge", "Haswell", "max"};

// qemu's name for a feature where it is not the one that the compilers'
// __builtin_cpu_supports takes (sse4.1, avx2, bmi2 and avx512f are the same).
std::string qemu_spelling(std::string_view feature) {
  constexpr std::pair<std::string_view, std::string_view> renamed[] = {
      {"sse3", "pni"},         {"bmi", "bmi1"},
      {"lzcnt", "abm"},        {"pclmul", "pclmulqdq"},
      {"sha", "sha-ni"},       {"avx512vpopcntdq", "avx512-vpopcntdq"},
      {"avxvnni", "avx-vnni"}, {"avx512bf16", "avx512-bf16"}};
  for (const auto& [compilers, qemus] : renamed) {
    if (feature == compilers) {
      return std::string(qemus);
    }
  }
  return std::string(feature);
}

// What cpu_reading_probe printed under one model.
struct ModelReading {
  std::string failure;                             // why there is no reading, empty when there is
  std::map<std::string, bool, std::less<>> scans;  // whether the CPU runs each scan
  std::map<std::string, std::string, std::less<>> features;  // present, absent or unread
  std::string qemu_notes;                                    // qemu's standard error
};

ModelReading read_model(const std::string& cpu) {
  ModelReading reading;
  const FinishedProgram run = run_with_qemu_notes(cpu, CPU_READING_PROBE);
  reading.qemu_notes = run.err;
  if (!run.ended || run.exit_status != 0 || !without_qemu_notes(run.err).empty()) {
    reading.failure = "cpu_reading_probe failed under qemu-x86_64 -cpu " + cpu + " (exit status " +
                      std::to_string(run.exit_status) + ", signal " + std::to_string(run.signal) +
                      "):\n" + run.err;
    return reading;
  }
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(": ");
    const std::size_t space = line.find(' ');
    if (colon == std::string::npos || space == std::string::npos || space > colon) {
      reading.failure = "cpu_reading_probe printed \"" + line + "\" under -cpu ";
      reading.failure += cpu;
      return reading;
    }
    const std::string kind = line.substr(0, space);
    const std::string name = line.substr(space + 1, colon - space - 1);
    const std::string value = line.substr(colon + 2);
    if (kind == "scan") {
      reading.scans[name] = value == "yes";
    } else {
      reading.features[name] = value;
    }
  }
  return reading;
}

// Whether qemu said that it cannot give the feature (TCG emulates no
// AVX-512, for one): "warning: TCG doesn't support requested feature:
// CPUID.07H:EBX.avx512f [bit 16]".
bool qemu_cannot_give(const ModelReading& reading, std::string_view feature) {
  const std::string mark = "." + qemu_spelling(feature) + " [bit ";
  std::istringstream lines(reading.qemu_notes);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.starts_with("qemu-x86_64: warning: TCG doesn't support requested feature") &&
        line.find(mark) != std::string::npos) {
      return true;
    }
  }
  return false;
}

// The model that the edit starts from, or the reason there is none. Taking
// a feature away starts from the oldest model that runs the scan; when none
// does (a scan that qemu cannot run), from max, whose edited model then only
// shows the choice passing the scan by. Adding one starts from the newest
// model that lacks the feature and does not run the scan.
std::string base_model_for(const FeatureEdit& edit, std::string& failure) {
  if (!edit.added) {
    for (const char* model : base_models) {
      const ModelReading reading = read_model(model);
      if (!reading.failure.empty()) {
        failure = reading.failure;
        return "";
      }
      if (reading.scans.at(edit.scan)) {
        return model;
      }
    }
    std::cout << "No model that qemu-x86_64 emulates runs the " << edit.scan
              << " scan: its feature " << edit.feature << " is taken away from max\n";
    return "max";
  }
  for (auto model = std::rbegin(base_models); model != std::rend(base_models); ++model) {
    const ModelReading reading = read_model(*model);
    if (!reading.failure.empty()) {
      failure = reading.failure;
      return "";
    }
    if (!reading.scans.at(edit.scan) && reading.features.at(edit.feature) == "absent") {
      return *model;
    }
  }
  failure = "every model tried has " + edit.feature + " or runs the " + edit.scan + " scan";
  return "";
}

// The probe's report where the CPU runs the scans as read.
std::string expected_probe_report(const ModelReading& reading) {
  std::string report;
  std::string chosen;
  for (const NamedDivisorScan& scan : divisor_scans()) {
    const bool runs = reading.scans.at(scan.name);
    report += std::string(scan.name) + ": " + (runs ? "yes\n" : "no\n");
    if (runs && chosen.empty()) {
      chosen = scan.name;
    }
  }
  return report + "write_divisors: " + chosen + "\nlists: as the plain form\n";
}

class FeatureEditedModelTest : public testing::TestWithParam<FeatureEdit> {
 protected:
  void SetUp() override {
    if (const char* why = why_not_here(); why != nullptr) {
      GTEST_SKIP() << why;
    }
    const FeatureEdit& edit = GetParam();
    std::string failure;
    const std::string base = base_model_for(edit, failure);
    ASSERT_EQ(failure, "") << edit.name;
    cpu_ = base + (edit.added ? ",+" : ",-") + qemu_spelling(edit.feature);
    std::cout << edit.name << ": qemu-x86_64 -cpu " << cpu_ << "\n";
    reading_ = read_model(cpu_);
    ASSERT_EQ(reading_.failure, "") << edit.name;
    ASSERT_TRUE(reading_.scans.contains(edit.scan)) << cpu_ << ": no reading of " << edit.scan;
    const std::string has = reading_.features[edit.feature];
    ASSERT_NE(has, "unread") << edit.feature << ", which the " << edit.scan
                             << " scan's check reads, has no cpuid bit in cpu_reading.cpp";
    if (edit.added && qemu_cannot_give(reading_, edit.feature)) {
      std::cout << "qemu-x86_64 cannot give " << edit.feature << ": under -cpu " << cpu_
                << " the CPU still lacks it, and the choice must pass the " << edit.scan
                << " scan by\n";
      ASSERT_EQ(has, "absent") << cpu_;
    } else {
      ASSERT_EQ(has, edit.added ? "present" : "absent")
          << "qemu-x86_64 -cpu " << cpu_ << " did not " << (edit.added ? "add " : "take away ")
          << edit.feature;
    }
  }

  // The edited model, as -cpu takes it.
  [[nodiscard]] const std::string& cpu() const {
    return cpu_;
  }
  // What cpuid shows under it.
  [[nodiscard]] const ModelReading& reading() const {
    return reading_;
  }

 private:
  std::string cpu_;
  ModelReading reading_;
};

TEST_P(FeatureEditedModelTest, ChecksAndChoiceOfTheScanAreTheCpus) {
  const FinishedProgram run = run_on(cpu(), CPU_CHOICE_PROBE);
  ASSERT_TRUE(run.ended) << cpu() << ": the probe did not end";
  EXPECT_EQ(run.signal, 0) << cpu() << ": the probe was ended by signal " << run.signal
                           << " after printing:\n"
                           << run.out;
  EXPECT_EQ(run.exit_status, 0) << cpu();
  EXPECT_EQ(run.err, "") << cpu();
  EXPECT_EQ(run.out, expected_probe_report(reading())) << "under qemu-x86_64 -cpu " << cpu();
}

TEST_P(FeatureEditedModelTest, DivisorTablePrintsTheNativeReport) {
  const FinishedProgram native = run_program(program_path("divisor-table"), "", patience);
  ASSERT_TRUE(native.ended && native.exit_status == 0) << "divisor-table failed natively";
  const FinishedProgram run = run_on(cpu(), program_path("divisor-table"));
  ASSERT_TRUE(run.ended) << cpu() << ": divisor-table did not end";
  EXPECT_EQ(run.signal, 0) << cpu() << ": divisor-table was ended by signal " << run.signal;
  EXPECT_EQ(run.exit_status, 0) << cpu();
  EXPECT_EQ(run.err, "") << cpu();
  EXPECT_EQ(run.out, native.out) << "under qemu-x86_64 -cpu " << cpu();
}

// A build whose scans read no feature (one scan, or aarch64's) has no edits.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(FeatureEditedModelTest);
INSTANTIATE_TEST_SUITE_P(Edits, FeatureEditedModelTest, testing::ValuesIn(feature_edits()),
                         NamedAfterCase());

}  // namespace
