// random-lcm run with its clock set, at 200 seconds chosen below: its whole
// report must be the one this C library's generator gives after srand of that
// clock, each value drawn as (rand() % 98) + 2. A program that stopped seeding
// from the clock would print one report for every clock; one whose draws could
// leave 2..99 would print another report for each clock chosen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "lcm_report.h"
#include "process.h"
#include "test_names.h"

namespace {

// The draws srand(clock) gives, mapped as rand() % modulus + 2.
void draw(std::int64_t clock, int modulus, std::int64_t (&values)[6]) {
  std::srand(static_cast<unsigned>(clock));
  for (std::int64_t& v : values) {
    v = std::rand() % modulus + 2;
  }
}

std::string report_for_clock(std::int64_t clock, int modulus = 98) {
  std::int64_t values[6];
  draw(clock, modulus, values);
  return lcm_report_for(values);
}

struct ClockBatch {
  std::string name;
  std::vector<std::int64_t> clocks;
  friend void PrintTo(const ClockBatch& b, std::ostream* os) {
    *os << b.name;
  }
};

// The kinds of clock tried, 50 of each, in batches of 25 that run at once.
// Every clock chosen draws differently under % 99 and % 100, so that a draw
// reaching 100 or 101 always shows.
std::vector<ClockBatch> clock_batches() {
  constexpr std::size_t per_kind = 50;
  constexpr std::size_t per_batch = 25;
  // A recent time; every clock stays below 2^31, the last second a 32-bit
  // time_t holds.
  constexpr std::int64_t start = 1766361600;
  std::vector<std::int64_t> kinds[4];  // any, a 2, a 99, past 32 bits
  const char* const kind_names[4] = {"any second", "a draw of 2", "a draw of 99",
                                     "an lcm past 32 bits"};
  for (std::int64_t clock = start; clock < 2147483647; ++clock) {
    const std::string report = report_for_clock(clock);
    if (report == report_for_clock(clock, 99) || report == report_for_clock(clock, 100)) {
      continue;
    }
    std::int64_t values[6];
    draw(clock, 98, values);
    bool has[4] = {true, false, false, false};
    std::int64_t lcm = 1;
    for (const std::int64_t v : values) {
      has[1] = has[1] || v == 2;
      has[2] = has[2] || v == 99;
      lcm = std::lcm(lcm, v);
    }
    has[3] = lcm > 2147483647;
    // Each clock serves the first kind it fits that still wants one, rarest
    // first.
    for (const int kind : {3, 2, 1, 0}) {
      if (has[kind] && kinds[kind].size() < per_kind) {
        kinds[kind].push_back(clock);
        break;
      }
    }
    if (kinds[0].size() == per_kind && kinds[1].size() == per_kind && kinds[2].size() == per_kind &&
        kinds[3].size() == per_kind) {
      break;
    }
  }
  std::vector<ClockBatch> batches;
  for (int kind = 0; kind < 4; ++kind) {
    for (std::size_t first = 0; first < kinds[kind].size(); first += per_batch) {
      const auto from = kinds[kind].begin() + static_cast<std::ptrdiff_t>(first);
      const auto to = kinds[kind].begin() +
                      static_cast<std::ptrdiff_t>(std::min(first + per_batch, kinds[kind].size()));
      batches.push_back(
          {std::string(kind_names[kind]) + " " + std::to_string(first / per_batch + 1),
           std::vector<std::int64_t>(from, to)});
    }
  }
  return batches;
}

class RandomLcmClockTest : public testing::TestWithParam<ClockBatch> {};

TEST_P(RandomLcmClockTest, PrintsWhatSrandOfItsClockDraws) {
  const ClockBatch& batch = GetParam();
  ASSERT_EQ(batch.clocks.size(), 25U) << "too few clocks of this kind were found";
  // The batch can tell a program that ignores its clock from one that reads it.
  std::set<std::string> reports;
  for (const std::int64_t clock : batch.clocks) {
    reports.insert(report_for_clock(clock));
  }
  ASSERT_GT(reports.size(), 1U);

  std::vector<RunningProgram> running;
  for (const std::int64_t clock : batch.clocks) {
    Launch launch;
    launch.preload = fixed_clock_library();
    launch.environment = {"FIXED_CLOCK_SECONDS=" + std::to_string(clock)};
    running.push_back(start_program(program_path("random-lcm"), launch));
  }
  for (std::size_t i = 0; i < running.size(); ++i) {
    const std::int64_t clock = batch.clocks[i];
    const FinishedProgram run = finish_program(running[i], patience);
    ASSERT_TRUE(run.ended) << "clock " << clock << ": random-lcm did not end";
    EXPECT_EQ(run.exit_status, 0) << "clock " << clock;
    EXPECT_EQ(run.err, "") << "clock " << clock;
    EXPECT_EQ(run.out, report_for_clock(clock)) << "clock " << clock;
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, RandomLcmClockTest, testing::ValuesIn(clock_batches()),
                         NamedAfterCase());

// The loader splits a list of preloaded libraries at spaces: the harness must
// still preload one from a folder whose path has a space, as a build folder's
// may.
TEST(RandomLcmClock, IsSetThroughALibraryInAFolderWhosePathHasASpace) {
  std::string folder = (std::filesystem::temp_directory_path() / "fixed clock XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr) << "cannot make a folder like " << folder;
  const std::filesystem::path library =
      std::filesystem::path(folder) / std::filesystem::path(fixed_clock_library()).filename();
  std::filesystem::copy_file(fixed_clock_library(), library);
  const std::int64_t clock = 1766361600;
  Launch launch;
  launch.preload = library.string();
  launch.environment = {"FIXED_CLOCK_SECONDS=" + std::to_string(clock)};
  RunningProgram program = start_program(program_path("random-lcm"), launch);
  const FinishedProgram run = finish_program(program, patience);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(run.ended) << "random-lcm did not end with " << library;
  EXPECT_EQ(run.exit_status, 0) << library;
  EXPECT_EQ(run.err, "") << library;
  EXPECT_EQ(run.out, report_for_clock(clock)) << library;
}

}  // namespace
