// The programs that print a fixed report and then wait for a key, each run as
// a process: the report byte for byte, no standard error, exit status 0, and
// the wait itself; and a program killed while it waits, seen as killed.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "listed_programs.h"
#include "test_names.h"

namespace {

// Both members view string literals, so copies are cheap and stay valid for the whole run. An
// empty report marks a program that has no entry in the table below. The tests unpack the members
// by position as name and report, so their order matters, and NamedAfterCase reads the member
// called name.
struct WaitingProgram {
  std::string_view name;
  std::string_view report;
  // gtest finds this by argument-dependent lookup and prints only the name for a parameter, which
  // keeps a long report such as divisor-table's out of failure messages.
  friend void PrintTo(const WaitingProgram& p, std::ostream* os) {
    *os << p.name;
  }
};

class WaitingProgramTest : public testing::TestWithParam<WaitingProgram> {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body. Without this check an empty report
  // would be reached at once by read_output_bytes, which would be waiting for zero bytes.
  void SetUp() override {
    ASSERT_FALSE(GetParam().report.empty())
        << GetParam().name << " waits for a key (add_program's WAITS) but has no report here";
  }
};

// run_program closes the input without writing anything, so the wait for a key meets end of file
// instead of a character.
TEST_P(WaitingProgramTest, PrintsTheReportAndEndsAtEndOfInput) {
  const auto& [name, fixed_report] = GetParam();
  const std::string report = as_printed(fixed_report);
  const FinishedProgram run = run_program(program_path(name), "", patience);
  // Fatal, because a program killed at the limit leaves exit_status at -1 and the checks below
  // would only repeat the failure.
  ASSERT_TRUE(run.ended) << name << " still waited with its input at end of file";
  EXPECT_EQ(run.exit_status, 0) << name;
  EXPECT_EQ(run.out, report) << name;
  EXPECT_EQ(run.err, "") << name;
}

TEST_P(WaitingProgramTest, ShowsTheWholeReportThenWaitsForOneCharacter) {
  const auto& [name, fixed_report] = GetParam();
  const std::string report = as_printed(fixed_report);
  RunningProgram program = start_program(program_path(name));
  // Only the number of bytes is awaited here; the next check compares their content. Neither is
  // fatal, so that the test goes on to finish_program: RunningProgram has no destructor that would
  // reap the child or close its pipes.
  EXPECT_TRUE(read_output_bytes(program, report.size(), patience))
      << name << " held its report back while waiting";
  EXPECT_EQ(program.out, report) << name;
  // Output that arrives during these 300 ms is appended to program.out too, so the last comparison
  // of run.out also catches text printed while waiting.
  EXPECT_TRUE(still_running_after(program, 300ms)) << name << " did not wait for a key";

  // One character with no line feed, and the input stays open: finish_program closes it only after
  // the child has ended or been killed. The program therefore has to end on the character itself,
  // not on a full line or on end of file.
  send_input(program, "x");
  const FinishedProgram run = finish_program(program, patience);
  ASSERT_TRUE(run.ended) << name << " went on waiting after one character";
  EXPECT_EQ(run.exit_status, 0) << name;
  EXPECT_EQ(run.out, report) << name << " printed more after the key";
  EXPECT_EQ(run.err, "") << name;
}

// The rest of the line may stay unread in the pipe, and this must change neither the report nor
// the exit status.
TEST_P(WaitingProgramTest, ReadsOnlyTheFirstCharacterOfALine) {
  const auto& [name, fixed_report] = GetParam();
  const std::string report = as_printed(fixed_report);
  const FinishedProgram run = run_program(program_path(name), "line of text\n", patience);
  ASSERT_TRUE(run.ended) << name;
  EXPECT_EQ(run.exit_status, 0) << name;
  EXPECT_EQ(run.out, report) << name;
}

TEST_P(WaitingProgramTest, PrintsTheSameReportWithA256KiBStack) {
  const auto& [name, fixed_report] = GetParam();
  const std::string report = as_printed(fixed_report);
  // run_program takes no Launch, so its steps are spelled out here. Closing the input at once lets
  // the program end at end of file, with no key typed.
  RunningProgram program = start_program(program_path(name), with_small_stack());
  close_input(program);
  const FinishedProgram run = finish_program(program, patience);
  ASSERT_TRUE(run.ended) << name;
  // Checked apart from the exit status, which is -1 for any death by signal: this one shows which
  // signal it was, for instance SIGSEGV when the stack overflows.
  EXPECT_EQ(run.signal, 0) << name << " was ended by a signal with a 256 KiB stack";
  EXPECT_EQ(run.exit_status, 0) << name;
  EXPECT_EQ(run.out, report) << name;
  EXPECT_EQ(run.err, "") << name;
}

// Each waiting program's report. Which programs wait is add_program's to say
// (listed_programs.h): each of them is tried, and one missing here fails.
constexpr WaitingProgram reports[] = {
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
    {"divisor-table",
     "\n2 : 1 2 "
     "\n3 : 1 3 "
     "\n4 : 1 2 4 "
     "\n5 : 1 5 "
     "\n6 : 1 2 3 6 "
     "\n7 : 1 7 "
     "\n8 : 1 2 4 8 "
     "\n9 : 1 3 9 "
     "\n10 : 1 2 5 10 "
     "\n11 : 1 11 "
     "\n12 : 1 2 6 3 4 12 "
     "\n13 : 1 13 "
     "\n14 : 1 2 7 14 "
     "\n15 : 1 3 5 15 "
     "\n16 : 1 2 8 4 16 "
     "\n17 : 1 17 "
     "\n18 : 1 2 9 3 6 18 "
     "\n19 : 1 19 "
     "\n20 : 1 2 10 4 5 20 "
     "\n21 : 1 3 7 21 "
     "\n22 : 1 2 11 22 "
     "\n23 : 1 23 "
     "\n24 : 1 2 12 3 8 4 6 24 "
     "\n25 : 1 5 25 "
     "\n26 : 1 2 13 26 "
     "\n27 : 1 3 9 27 "
     "\n28 : 1 2 14 4 7 28 "
     "\n29 : 1 29 "
     "\n30 : 1 2 15 3 10 5 6 30 "
     "\n31 : 1 31 "
     "\n32 : 1 2 16 4 8 32 "
     "\n33 : 1 3 11 33 "
     "\n34 : 1 2 17 34 "
     "\n35 : 1 5 7 35 "
     "\n36 : 1 2 18 3 12 4 9 6 36 "
     "\n37 : 1 37 "
     "\n38 : 1 2 19 38 "
     "\n39 : 1 3 13 39 "
     "\n40 : 1 2 20 4 10 5 8 40 "
     "\n41 : 1 41 "
     "\n42 : 1 2 21 3 14 6 7 42 "
     "\n43 : 1 43 "
     "\n44 : 1 2 22 4 11 44 "
     "\n45 : 1 3 15 5 9 45 "
     "\n46 : 1 2 23 46 "
     "\n47 : 1 47 "
     "\n48 : 1 2 24 3 16 4 12 6 8 48 "
     "\n49 : 1 7 49 "
     "\n50 : 1 2 25 5 10 50 "
     "\n51 : 1 3 17 51 "
     "\n52 : 1 2 26 4 13 52 "
     "\n53 : 1 53 "
     "\n54 : 1 2 27 3 18 6 9 54 "
     "\n55 : 1 5 11 55 "
     "\n56 : 1 2 28 4 14 7 8 56 "
     "\n57 : 1 3 19 57 "
     "\n58 : 1 2 29 58 "
     "\n59 : 1 59 "
     "\n60 : 1 2 30 3 20 4 15 5 12 6 10 60 "
     "\n61 : 1 61 "
     "\n62 : 1 2 31 62 "
     "\n63 : 1 3 21 7 9 63 "
     "\n64 : 1 2 32 4 16 8 64 "
     "\n65 : 1 5 13 65 "
     "\n66 : 1 2 33 3 22 6 11 66 "
     "\n67 : 1 67 "
     "\n68 : 1 2 34 4 17 68 "
     "\n69 : 1 3 23 69 "
     "\n70 : 1 2 35 5 14 7 10 70 "
     "\n71 : 1 71 "
     "\n72 : 1 2 36 3 24 4 18 6 12 8 9 72 "
     "\n73 : 1 73 "
     "\n74 : 1 2 37 74 "
     "\n75 : 1 3 25 5 15 75 "
     "\n76 : 1 2 38 4 19 76 "
     "\n77 : 1 7 11 77 "
     "\n78 : 1 2 39 3 26 6 13 78 "
     "\n79 : 1 79 "
     "\n80 : 1 2 40 4 20 5 16 8 10 80 "
     "\n81 : 1 3 27 9 81 "
     "\n82 : 1 2 41 82 "
     "\n83 : 1 83 "
     "\n84 : 1 2 42 3 28 4 21 6 14 7 12 84 "
     "\n85 : 1 5 17 85 "
     "\n86 : 1 2 43 86 "
     "\n87 : 1 3 29 87 "
     "\n88 : 1 2 44 4 22 8 11 88 "
     "\n89 : 1 89 "
     "\n90 : 1 2 45 3 30 5 18 6 15 9 10 90 "
     "\n91 : 1 7 13 91 "
     "\n92 : 1 2 46 4 23 92 "
     "\n93 : 1 3 31 93 "
     "\n94 : 1 2 47 94 "
     "\n95 : 1 5 19 95 "
     "\n96 : 1 2 48 3 32 4 24 6 16 8 12 96 "
     "\n97 : 1 97 "
     "\n98 : 1 2 49 7 14 98 "
     "\n99 : 1 3 33 9 11 99 "},
};

// False both for a name that is not listed and for a listed program that does not wait. It is
// constexpr so that the assertion below can use it.
constexpr bool listed_as_waiting(std::string_view name) {
  return std::ranges::any_of(listed_programs, [name](const ListedProgram& listed) {
    return listed.name == name && listed.waits;
  });
}
// waiting_programs walks listed_programs, so a report under a misspelt or non-waiting name would
// never be tried. This stops the build instead; the opposite case, a waiting program with no
// report, fails in SetUp.
static_assert(
    std::ranges::all_of(reports, [](const WaitingProgram& p) { return listed_as_waiting(p.name); }),
    "a report above is for a program that add_program does not list as waiting");

std::vector<WaitingProgram> waiting_programs() {
  std::vector<WaitingProgram> programs;
  for (const ListedProgram& listed : listed_programs) {
    if (listed.waits) {
      // The projection compares names only. A program without a report still becomes a case, with
      // an empty report, so that it fails visibly rather than being left out.
      const auto* found = std::ranges::find(reports, listed.name, &WaitingProgram::name);
      programs.push_back(found != std::end(reports) ? *found : WaitingProgram{listed.name, {}});
    }
  }
  return programs;
}

// NamedAfterCase turns each hyphen into an underscore, so factor-gcd-lcm gives cases ending in
// /factor_gcd_lcm. Two names that differ only in punctuation would clash, as gtest requires unique
// case names.
INSTANTIATE_TEST_SUITE_P(Programs, WaitingProgramTest, testing::ValuesIn(waiting_programs()),
                         NamedAfterCase());

struct KillingSignal {
  const char* name;
  int number;
  friend void PrintTo(const KillingSignal& signal, std::ostream* os) {
    *os << signal.name;
  }
};

// A program could catch or ignore SIGTERM, but never SIGKILL.
constexpr KillingSignal killing_signals[] = {{"SIGTERM", SIGTERM}, {"SIGKILL", SIGKILL}};

class KilledProgramTest : public testing::TestWithParam<KillingSignal> {};

// The process that the tests wait for is the program's own, so that a signal
// that ends the program ends it, and is never taken for exit status 0. (Under
// wine, Debian's wine command would run a 64-bit program apart from the
// process it leaves, 32-bit wine's start.exe, which exits 0 when the program
// is killed.)
TEST_P(KilledProgramTest, IsSeenEndedByTheSignal) {
  const KillingSignal& signal = GetParam();
  const std::string report = as_printed("\nLe pgcd de 186571 et 101521 est 7\n\n");
  RunningProgram program = start_program(program_path("binary-gcd"));
  // Waiting for the report makes sure that the program itself is up and running before it is
  // signalled, not still being started.
  ASSERT_TRUE(read_output_bytes(program, report.size(), patience))
      << "binary-gcd printed no report";
  if (const std::string own_name = own_process_name("binary-gcd"); !own_name.empty()) {
    std::string name;
    // getline drops the line feed that ends comm. If the file cannot be opened, name stays empty
    // and the comparison fails. This has to come before finish_program, which reaps the process
    // and so removes its /proc entry.
    std::getline(std::ifstream("/proc/" + std::to_string(program.pid) + "/comm"), name);
    EXPECT_EQ(name, own_name) << "the tests wait for a process that is not binary-gcd's own";
  }
  // The input is still open and no key was sent, so the signal is what should end the program.
  ASSERT_EQ(kill(program.pid, signal.number), 0);
  const FinishedProgram run = finish_program(program, patience);
  // When finish_program itself has to kill the child at the limit, it leaves ended false and
  // signal 0. Its own SIGKILL is thus not mistaken for the one sent here.
  ASSERT_TRUE(run.ended) << "binary-gcd went on after " << signal.name;
  EXPECT_EQ(run.signal, signal.number) << "binary-gcd killed by " << signal.name;
  EXPECT_EQ(run.exit_status, -1) << "binary-gcd killed by " << signal.name;
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledProgramTest, testing::ValuesIn(killing_signals),
                         NamedAfterCase());

}  // namespace
