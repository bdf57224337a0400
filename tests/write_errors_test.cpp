// Every program whose report cannot be written ends at once with status 1 and
// one line on standard error, instead of passing for a success: standard output
// on a full device, closed, or a pipe whose reader has gone.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "process.h"
#include "test_names.h"

namespace {

struct WriteErrorCase {
  std::string name;  // program and where its output goes
  const char* program;
  Output output;
  const char* reason;
  friend void PrintTo(const WriteErrorCase& c, std::ostream* os) {
    *os << c.name;
  }
};

// Standard input stays open, so a program that went on to wait for a key
// would not end by itself.
FinishedProgram run_with(const char* program, const Launch& launch) {
  RunningProgram running = start_program(program_path(program), launch);
  return finish_program(running, 10s);
}

void expect_write_error(const FinishedProgram& run, const std::string& program,
                        const std::string& reason) {
  ASSERT_TRUE(run.ended) << program << " went on after its output failed";
  EXPECT_EQ(run.signal, 0) << program;
  EXPECT_EQ(run.exit_status, 1) << program;
  EXPECT_EQ(run.err, program + ": write error: " + reason + "\n") << program;
}

class WriteErrorTest : public testing::TestWithParam<WriteErrorCase> {};

TEST_P(WriteErrorTest, ReportsItOnStandardErrorAndExitsWithStatusOne) {
  const WriteErrorCase& c = GetParam();
  expect_write_error(run_with(c.program, {.output = c.output}), c.program, c.reason);
}

std::vector<WriteErrorCase> write_error_cases() {
  const char* const programs[] = {"factor-gcd-lcm", "factor-check",  "factor-check-pow",
                                  "binary-gcd",     "euclid-gcd",    "random-lcm",
                                  "divisor-table",  "perfect-search"};
  std::vector<WriteErrorCase> cases;
  for (const char* program : programs) {
    cases.push_back({std::string(program) + " on a full device", program, Output::full_device,
                     "No space left on device"});
    cases.push_back({std::string(program) + " with output closed", program, Output::closed,
                     "Bad file descriptor"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, WriteErrorTest, testing::ValuesIn(write_error_cases()),
                         NamedAfterCase());

// perfect-search prints for a long while; once its reader has gone it must
// stop at its next print, not scan on to the end of its range.
RunningProgram start_search_and_drop_reader(const Launch& launch) {
  RunningProgram program = start_program(program_path("perfect-search"), launch);
  EXPECT_TRUE(read_output_until(program, " 6 ", 10s)) << program.out;
  close_output(program);
  return program;
}

TEST(PerfectSearchReaderGone, EndsWithAWriteErrorWhenSigpipeIsIgnored) {
  RunningProgram program = start_search_and_drop_reader({.ignore_sigpipe = true});
  expect_write_error(finish_program(program, 3s), "perfect-search", "Broken pipe");
}

TEST(PerfectSearchReaderGone, IsEndedBySigpipeByDefault) {
  RunningProgram program = start_search_and_drop_reader({});
  const FinishedProgram run = finish_program(program, 3s);
  ASSERT_TRUE(run.ended) << "perfect-search went on after its reader had gone";
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.err, "");
}

}  // namespace
