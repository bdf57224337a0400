// random-lcm run with its clock set, at 200 seconds chosen below: its whole
// report must be the one that the target's C library draws after srand of that
// clock, each value drawn as (rand() % 98) + 2. The draws are read from a
// small program built for the target (support/srand_draws.cpp), so that no
// generator is copied here. A program that stopped seeding from the clock
// would print one report for every clock; one whose draws could leave 2..99
// would print another report for each clock chosen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "child_process.h"
#include "lcm_report.h"
#include "test_names.h"

namespace {

// The first six values of rand() after srand(clock).
struct ClockDraws {
  std::int64_t clock = 0;
  std::array<std::int64_t, 6> rand_values{};
};

// The draws of every clock from `first`, `count` of them, as the target's C
// library gives them.
std::vector<ClockDraws> target_draws(std::int64_t first, std::int64_t count) {
  Launch launch;
  launch.arguments = {std::to_string(first), std::to_string(count)};
  RunningProgram program = start_program(srand_draws_path(), launch);
  close_input(program);
  const FinishedProgram run = finish_program(program, patience);
  const std::string what = "srand_draws " + std::to_string(first) + " " + std::to_string(count);
  if (!run.ended || run.exit_status != 0 || !run.err.empty()) {
    throw std::runtime_error(what + " failed: " + run.err);
  }
  std::istringstream lines(run.out);
  std::vector<ClockDraws> draws(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    ClockDraws& d = draws[static_cast<std::size_t>(i)];
    lines >> d.clock;
    for (std::int64_t& v : d.rand_values) {
      lines >> v;
    }
    if (!lines || d.clock != first + i) {
      throw std::runtime_error(what + " printed no draws for clock " + std::to_string(first + i));
    }
  }
  return draws;
}

// The report for these draws, each mapped as rand() % modulus + 2.
std::string report_for(const ClockDraws& draws, int modulus = 98) {
  std::int64_t values[6];
  for (std::size_t i = 0; i < 6; ++i) {
    values[i] = draws.rand_values[i] % modulus + 2;
  }
  return lcm_report_for(values);
}

// The kinds of clock tried, 50 of each, in batches of 25 that run at once.
constexpr std::size_t per_kind = 50;
constexpr std::size_t per_batch = 25;
constexpr int kind_count = 4;
const char* const kind_names[kind_count] = {"any second", "a draw of 2", "a draw of 99",
                                            "an lcm past 32 bits"};

// The clocks of each kind, found once per test program. Every clock chosen
// draws differently under % 99 and % 100, so that a draw reaching 100 or 101
// always shows.
const std::vector<ClockDraws>& clocks_of_kind(int kind) {
  static const auto kinds = [] {
    std::array<std::vector<ClockDraws>, kind_count> found;  // any, a 2, a 99, past 32 bits
    // A recent time; every clock stays below 2^31, the last second a 32-bit
    // time_t holds.
    constexpr std::int64_t start = 1766361600;
    constexpr std::int64_t chunk = 4096;
    for (std::int64_t first = start; first < 2147483647 - chunk; first += chunk) {
      for (const ClockDraws& draws : target_draws(first, chunk)) {
        const std::string report = report_for(draws);
        if (report == report_for(draws, 99) || report == report_for(draws, 100)) {
          continue;
        }
        bool has[kind_count] = {true, false, false, false};
        std::int64_t lcm = 1;
        for (const std::int64_t r : draws.rand_values) {
          const std::int64_t v = r % 98 + 2;
          has[1] = has[1] || v == 2;
          has[2] = has[2] || v == 99;
          lcm = std::lcm(lcm, v);
        }
        has[3] = lcm > 2147483647;
        // Each clock serves the first kind it fits that still wants one,
        // rarest first.
        for (const int k : {3, 2, 1, 0}) {
          if (has[k] && found[static_cast<std::size_t>(k)].size() < per_kind) {
            found[static_cast<std::size_t>(k)].push_back(draws);
            break;
          }
        }
      }
      bool all = true;
      for (const auto& clocks : found) {
        all = all && clocks.size() == per_kind;
      }
      if (all) {
        break;
      }
    }
    return found;
  }();
  return kinds[static_cast<std::size_t>(kind)];
}

struct ClockBatch {
  std::string name;
  int kind;
  std::size_t first;  // the batch's first clock among those of its kind
  friend void PrintTo(const ClockBatch& b, std::ostream* os) {
    *os << b.name;
  }
};

std::vector<ClockBatch> clock_batches() {
  std::vector<ClockBatch> batches;
  for (int kind = 0; kind < kind_count; ++kind) {
    for (std::size_t first = 0; first < per_kind; first += per_batch) {
      batches.push_back(
          {std::string(kind_names[kind]) + " " + std::to_string(first / per_batch + 1), kind,
           first});
    }
  }
  return batches;
}

class RandomLcmClockTest : public testing::TestWithParam<ClockBatch> {};

TEST_P(RandomLcmClockTest, PrintsWhatSrandOfItsClockDraws) {
  const ClockBatch& batch = GetParam();
  const std::vector<ClockDraws>& clocks = clocks_of_kind(batch.kind);
  ASSERT_GE(clocks.size(), batch.first + per_batch) << "too few clocks of this kind were found";
  const std::vector<ClockDraws> chosen(
      clocks.begin() + static_cast<std::ptrdiff_t>(batch.first),
      clocks.begin() + static_cast<std::ptrdiff_t>(batch.first + per_batch));
  // The batch can tell a program that ignores its clock from one that reads it.
  std::set<std::string> reports;
  for (const ClockDraws& draws : chosen) {
    reports.insert(report_for(draws));
  }
  ASSERT_GT(reports.size(), 1U);

  std::vector<RunningProgram> running;
  for (const ClockDraws& draws : chosen) {
    Launch launch;
    launch.preload = fixed_clock_library();
    launch.environment = {"FIXED_CLOCK_SECONDS=" + std::to_string(draws.clock)};
    running.push_back(start_program(program_path("random-lcm"), launch));
  }
  for (std::size_t i = 0; i < running.size(); ++i) {
    const std::int64_t clock = chosen[i].clock;
    const FinishedProgram run = finish_program(running[i], patience);
    ASSERT_TRUE(run.ended) << "clock " << clock << ": random-lcm did not end";
    EXPECT_EQ(run.exit_status, 0) << "clock " << clock;
    EXPECT_EQ(run.err, "") << "clock " << clock;
    EXPECT_EQ(run.out, as_printed(report_for(chosen[i]))) << "clock " << clock;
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
  // Under wine the library is built once per word size, in the folders that
  // the loader's $LIB names: that whole tree is copied.
  const std::string original = fixed_clock_library();
  const std::size_t token = original.find("/$LIB/");
  std::string library;
  if (token == std::string::npos) {
    library = folder + original.substr(original.find_last_of('/'));
    std::filesystem::copy_file(original, library);
  } else {
    library = folder + original.substr(token);
    std::filesystem::copy(original.substr(0, token), folder,
                          std::filesystem::copy_options::recursive);
  }
  const std::int64_t clock = 1766361600;
  Launch launch;
  launch.preload = library;
  launch.environment = {"FIXED_CLOCK_SECONDS=" + std::to_string(clock)};
  RunningProgram program = start_program(program_path("random-lcm"), launch);
  const FinishedProgram run = finish_program(program, patience);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(run.ended) << "random-lcm did not end with " << library;
  EXPECT_EQ(run.exit_status, 0) << library;
  EXPECT_EQ(run.err, "") << library;
  EXPECT_EQ(run.out, as_printed(report_for(target_draws(clock, 1)[0]))) << library;
}

}  // namespace
