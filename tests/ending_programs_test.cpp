// The programs that end by themselves, without waiting for a key, run as
// processes with their standard input left open and silent: their reports,
// with a 256 KiB stack too, and that they end without waiting for a key.
// Each such program that add_program names must be tried here
// (programs_tried_here).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "child_process.h"
#include "lcm_report.h"
#include "listed_programs.h"

namespace {

// The programs tried here: every one that add_program lists as not waiting.
constexpr std::string_view programs_tried_here[] = {"random-lcm", "perfect-search"};
constexpr bool tried_here(std::string_view name) {
  return std::ranges::find(programs_tried_here, name) != std::end(programs_tried_here);
}
constexpr bool tried_here_are_those_that_end() {
  const auto ends = [](const ListedProgram& listed) { return !listed.waits; };
  const auto ends_iff_tried = [](const ListedProgram& listed) {
    return listed.waits != tried_here(listed.name);
  };
  return std::ranges::all_of(listed_programs, ends_iff_tried) &&
         std::ranges::count_if(listed_programs, ends) == std::ssize(programs_tried_here);
}
static_assert(tried_here_are_those_that_end(),
              "each program that add_program lists without WAITS needs its tests here");

TEST(RandomLcmProgram, PrintsSixDrawsAndTheTrueLcmOfThemWithoutWaiting) {
  // Runs a second apart draw from different seeds.
  for (int run = 0; run < 2; ++run) {
    RunningProgram program = start_program(program_path("random-lcm"));
    const FinishedProgram result = finish_program(program, patience);
    ASSERT_TRUE(result.ended) << "random-lcm waited for input";
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.err, "");

    std::istringstream drawn(result.out);
    std::int64_t values[6];
    for (std::int64_t& v : values) {
      ASSERT_TRUE(drawn >> v) << result.out;
      EXPECT_GE(v, 2) << result.out;
      EXPECT_LE(v, 99) << result.out;
    }
    EXPECT_EQ(result.out, as_printed(lcm_report_for(values)));
    if (run == 0) {
      std::this_thread::sleep_for(1100ms);
    }
  }
}

TEST(RandomLcmProgram, PrintsTheSameReportWithA256KiBStack) {
  Launch launch = with_small_stack();
  launch.preload = fixed_clock_library();
  launch.environment = {"FIXED_CLOCK_SECONDS=1766361600"};
  RunningProgram program = start_program(program_path("random-lcm"), launch);
  const FinishedProgram with_small = finish_program(program, patience);
  launch.stack_kib = 0;
  program = start_program(program_path("random-lcm"), launch);
  const FinishedProgram with_usual = finish_program(program, patience);
  ASSERT_TRUE(with_small.ended && with_usual.ended) << "random-lcm waited for input";
  EXPECT_EQ(with_small.signal, 0) << "random-lcm was ended by a signal with a 256 KiB stack";
  EXPECT_EQ(with_small.exit_status, 0);
  EXPECT_EQ(with_small.err, "");
  EXPECT_EQ(with_small.out, with_usual.out);
}

// perfect-search shows its first finds long before the end of its run.
void expect_first_finds_at_once(const Launch& launch) {
  RunningProgram program = start_program(program_path("perfect-search"), launch);
  const std::string_view first_finds = " 6  28  496  8128 ";
  EXPECT_TRUE(read_output_until(program, first_finds, patience)) << program.out;
  EXPECT_EQ(program.out.substr(0, first_finds.size()), first_finds);
  EXPECT_TRUE(still_running_after(program, 100ms)) << "perfect-search ended early";
  EXPECT_EQ(program.err, "");
  finish_program(program, 0ms);
}

TEST(PerfectSearchProgram, ShowsItsFirstFindsAtOnce) {
  expect_first_finds_at_once({});
}

// The start of the run, where a divisor list on the stack would already have
// overflowed it; the whole run with this stack is a slow test.
TEST(PerfectSearchProgram, ScansWithA256KiBStack) {
  expect_first_finds_at_once(with_small_stack());
}

}  // namespace
