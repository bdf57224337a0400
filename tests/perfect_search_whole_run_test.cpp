// perfect-search over its whole range, as a process: every find and mark in
// order, then its end with status 0. Label slow: the one test that runs the
// whole search, which only the whole-suite presets run (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include "child_process.h"
#include "perfect_search_output.h"

namespace {

TEST(PerfectSearchWholeRun, PrintsEveryFindAndMarkThenEnds) {
  RunningProgram program = start_program(program_path("perfect-search"));
  // The first finds come long before the end of the run.
  EXPECT_TRUE(read_output_until(program, " 6  28  496  8128 ", patience)) << program.out;
  EXPECT_TRUE(still_running_after(program, 100ms));
  const FinishedProgram result = finish_program(program, 3000s);
  ASSERT_TRUE(result.ended) << "perfect-search did not end; so far: " << result.out;
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, perfect_search_output());
  EXPECT_EQ(result.err, "");
}

// Its divisor list is not on the stack, so that a small limit does not end it.
TEST(PerfectSearchWholeRun, PrintsEveryFindAndMarkWithA256KiBStack) {
  RunningProgram program = start_program(program_path("perfect-search"), with_small_stack());
  const FinishedProgram result = finish_program(program, 3000s);
  ASSERT_TRUE(result.ended) << "perfect-search did not end; so far: " << result.out;
  EXPECT_EQ(result.signal, 0) << "perfect-search was ended by a signal with a 256 KiB stack";
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, perfect_search_output());
  EXPECT_EQ(result.err, "");
}

}  // namespace
