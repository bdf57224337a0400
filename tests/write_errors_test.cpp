// Every program whose report cannot be written ends at once with status 1 and
// one line on standard error, instead of passing for a success: standard output
// on a full device, closed, or a pipe whose reader has gone (SIGPIPE ignored,
// as some supervisors start their children). Each output fails
// from the program's first write, so "at once" is a matter of what the program
// does, not of timing: it is checked on the processor time the program used,
// which a loaded or emulated machine stretches far less than the scan it
// would otherwise run.
#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's SIGPIPE

#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "listed_programs.h"
#include "test_names.h"

namespace {

struct WriteErrorCase {
  std::string name;  // program and where its output goes
  std::string program;
  Output output;
  std::string reason;
  friend void PrintTo(const WriteErrorCase& c, std::ostream* os) {
    *os << c.name;
  }
};

// Far more than starting a program takes, even emulated, and far less than
// perfect-search scanning on past a failed write, which takes seconds natively
// with the fastest scan and minutes under emulation.
constexpr std::chrono::milliseconds cpu_for_one_failed_write = 3s;

Launch output_to(Output output, bool ignore_sigpipe = false) {
  Launch launch;
  launch.output = output;
  launch.ignore_sigpipe = ignore_sigpipe;
  return launch;
}

// Standard input stays open, so a program that went on to wait for a key
// would not end by itself.
FinishedProgram run_with(std::string_view program, const Launch& launch) {
  RunningProgram running = start_program(program_path(program), launch);
  return finish_program(running, patience);
}

void expect_stopped_at_once(const FinishedProgram& run, const std::string& program) {
  EXPECT_LT(run.cpu_time, cpu_for_one_failed_write)
      << program << " used " << run.cpu_time.count() << " us of processor time";
}

void expect_write_error(const FinishedProgram& run, const std::string& program,
                        const std::string& reason) {
  ASSERT_TRUE(run.ended) << program << " went on after its output failed";
  EXPECT_EQ(run.signal, 0) << program;
  EXPECT_EQ(run.exit_status, 1) << program;
  EXPECT_EQ(run.err, as_printed(program + ": write error: " + reason + "\n")) << program;
  expect_stopped_at_once(run, program);
}

class WriteErrorTest : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteErrorTest, ReportsItOnStandardErrorAndExitsWithStatusOne) {
  const WriteErrorCase& c = GetParam();
  const bool ignore_sigpipe = c.output == Output::reader_gone;
  expect_write_error(run_with(c.program, output_to(c.output, ignore_sigpipe)), c.program, c.reason);
}

std::vector<WriteErrorCase> write_error_cases() {
  std::vector<WriteErrorCase> cases;
  for (const ListedProgram& listed : listed_programs) {
    const std::string program(listed.name);
    cases.push_back(
        {program + " on a full device", program, Output::full_device, "No space left on device"});
    cases.push_back(
        {program + " with output closed", program, Output::closed, "Bad file descriptor"});
    cases.push_back(
        {program + " with its reader gone", program, Output::reader_gone, broken_pipe_reason()});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, WriteErrorTest, testing::ValuesIn(write_error_cases()),
                         NamedAfterCase());

// perfect-search prints for a long while; once its reader has gone it must
// stop at its next print, not scan on to the end of its range. The reader is
// gone before the program starts, so that next print is its first, " 6 ".
TEST(PerfectSearchReaderGone, EndsWithAWriteErrorWhenSigpipeIsIgnored) {
  const FinishedProgram run =
      run_with("perfect-search", output_to(Output::reader_gone, /*ignore_sigpipe=*/true));
  expect_write_error(run, "perfect-search", broken_pipe_reason());
}

// Windows has no SIGPIPE: there the failed write is reported as any other.
TEST(PerfectSearchReaderGone, IsEndedBySigpipeByDefault) {
  const FinishedProgram run = run_with("perfect-search", output_to(Output::reader_gone));
  if (!programs_have_sigpipe()) {
    expect_write_error(run, "perfect-search", broken_pipe_reason());
    return;
  }
  ASSERT_TRUE(run.ended) << "perfect-search went on after its reader had gone";
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.err, "");
  expect_stopped_at_once(run, "perfect-search");
}

}  // namespace
