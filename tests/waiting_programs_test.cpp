// The programs that print a fixed report and then wait for a key, each run as
// a process: the report byte for byte, no standard error, exit status 0, and
// the wait itself.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "process.h"
#include "test_names.h"

namespace {

struct WaitingProgram {
  const char* name;
  std::string_view report;
  friend void PrintTo(const WaitingProgram& p, std::ostream* os) {
    *os << p.name;
  }
};

class WaitingProgramTest : public testing::TestWithParam<WaitingProgram> {};

TEST_P(WaitingProgramTest, PrintsTheReportAndEndsAtEndOfInput) {
  const auto& [name, report] = GetParam();
  const FinishedProgram run = run_program(program_path(name), "", 10s);
  ASSERT_TRUE(run.ended) << name << " still waited with its input at end of file";
  EXPECT_EQ(run.exit_status, 0) << name;
  EXPECT_EQ(run.out, report) << name;
  EXPECT_EQ(run.err, "") << name;
}

TEST_P(WaitingProgramTest, ShowsTheWholeReportThenWaitsForOneCharacter) {
  const auto& [name, report] = GetParam();
  RunningProgram program = start_program(program_path(name));
  EXPECT_TRUE(read_output_bytes(program, report.size(), 10s))
      << name << " held its report back while waiting";
  EXPECT_EQ(program.out, report) << name;
  EXPECT_TRUE(still_running_after(program, 300ms)) << name << " did not wait for a key";

  send_input(program, "x");
  const FinishedProgram run = finish_program(program, 10s);
  ASSERT_TRUE(run.ended) << name << " went on waiting after one character";
  EXPECT_EQ(run.exit_status, 0) << name;
  EXPECT_EQ(run.out, report) << name << " printed more after the key";
  EXPECT_EQ(run.err, "") << name;
}

TEST_P(WaitingProgramTest, ReadsOnlyTheFirstCharacterOfALine) {
  const auto& [name, report] = GetParam();
  const FinishedProgram run = run_program(program_path(name), "line of text\n", 10s);
  ASSERT_TRUE(run.ended) << name;
  EXPECT_EQ(run.exit_status, 0) << name;
  EXPECT_EQ(run.out, report) << name;
}

const WaitingProgram waiting_programs[] = {
    {"factor-gcd-lcm",
     " n1 = 541008\n n2 = 951048\n\n (2 4) (3 2) (13 1) (17 2)\n (2 3) (3 3) (7 1) (17 1) (37 "
     "1)\n\n PGCD = (2 3) (3 2) (17 1)  = 1224\n \n PPCM = (2 4) (3 3) (7 1) (13 1) (17 2) (37 "
     "1)  = 420363216  420363216\n\n "},
    {"factor-check",
     "\n nombre = 1857344367\n\n(3 1)(17 1)(59 1)(499 1)(1237 1)\n\n*** 1857344367 "},
    {"factor-check-pow",
     "nombre = 1857344367\n\n*** 5 ***(3 1)(17 1)(59 1)(499 1)(1237 1)\n\n*** 1857344367 "},
    {"binary-gcd", "\nLe pgcd de 186571 et 101521 est 7\n\n"},
    {"euclid-gcd", " 505  "},
};

INSTANTIATE_TEST_SUITE_P(Programs, WaitingProgramTest, testing::ValuesIn(waiting_programs),
                         NamedAfterCase());

}  // namespace
