// The scan of divisor_scan.h at every register width it is written for, 1,
// 4, 8 and 16 lanes, with plain vector types made of uint32 arrays, so that
// a width this CPU has no scan for (16 lanes: AVX-512) is exercised here too:
// each against the plain n % k form, with a block's 64 bits folded from its
// registers at once (as the x86 scans do) and a register at a time (as the
// NEON scan does).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "divisor_scan.h"
#include "divisor_scan_table.h"
#include "factored_divisors.h"

namespace {

// Lanes uint32 lanes; Folds gives zero_lanes_64, so that both paths of the
// scan are taken.
template <std::size_t Lanes, bool Folds>
struct PlainLanes {
  struct Reg {
    std::uint32_t lane[Lanes];
  };
  static constexpr int lanes = static_cast<int>(Lanes);
  template <class F>
  static Reg each(F f) {
    Reg r{};
    for (std::size_t i = 0; i < Lanes; ++i) {
      r.lane[i] = f(i);
    }
    return r;
  }
  static Reg load(const std::uint32_t* p) {
    return each([p](std::size_t i) { return p[i]; });
  }
  static Reg splat(std::uint32_t x) {
    return each([x](std::size_t) { return x; });
  }
  static Reg mul(Reg a, Reg b) {
    return each([&](std::size_t i) { return a.lane[i] * b.lane[i]; });
  }
  static Reg min(Reg a, Reg b) {
    return each([&](std::size_t i) { return a.lane[i] < b.lane[i] ? a.lane[i] : b.lane[i]; });
  }
  static Reg bit_and(Reg a, Reg b) {
    return each([&](std::size_t i) { return a.lane[i] & b.lane[i]; });
  }
  static Reg shift_left(Reg x, int bits) {
    return each([&](std::size_t i) { return x.lane[i] << bits; });
  }
  static Reg shift_right(Reg x, int bits) {
    return each([&](std::size_t i) { return x.lane[i] >> bits; });
  }
  static Reg load_any(const std::uint32_t* p) {
    return load(p);
  }
  static void store_any(std::uint32_t* p, Reg x) {
    for (std::size_t i = 0; i < Lanes; ++i) {
      p[i] = x.lane[i];
    }
  }
  // 16-bit lane i is the low half of lane i / 2 for an even i, the high half
  // for an odd one.
  static std::uint16_t half(const Reg& x, std::size_t i) {
    return static_cast<std::uint16_t>(x.lane[i / 2] >> (16 * (i % 2)));
  }
  static void set_half(Reg& x, std::size_t i, std::uint16_t value) {
    const std::size_t shift = 16 * (i % 2);
    x.lane[i / 2] = (x.lane[i / 2] & ~(0xFFFFU << shift)) | std::uint32_t{value} << shift;
  }
  static Reg load16(const std::uint16_t* p) {
    Reg r{};
    for (std::size_t i = 0; i < 2 * Lanes; ++i) {
      set_half(r, i, p[i]);
    }
    return r;
  }
  static void store16(std::uint16_t* p, Reg x) {
    for (std::size_t i = 0; i < 2 * Lanes; ++i) {
      p[i] = half(x, i);
    }
  }
  static Reg splat16(std::uint16_t x) {
    return each([x](std::size_t) { return x | std::uint32_t{x} << 16; });
  }
  static Reg keys16(Reg low, Reg high) {
    Reg r{};
    for (std::size_t i = 0; i < Lanes; ++i) {
      set_half(r, i, static_cast<std::uint16_t>((low.lane[i] & 0xFFFF) ^ 0x8000));
      set_half(r, Lanes + i, static_cast<std::uint16_t>((high.lane[i] & 0xFFFF) ^ 0x8000));
    }
    return r;
  }
  static void store16_high(std::uint16_t* p, Reg x) {
    for (std::size_t i = 0; i < Lanes; ++i) {
      p[i] = half(x, Lanes + i);
    }
  }
  static Reg count_below16(Reg counted, Reg these, Reg k) {
    Reg r{};
    for (std::size_t i = 0; i < 2 * Lanes; ++i) {
      const bool below =
          static_cast<std::int16_t>(half(k, i)) < static_cast<std::int16_t>(half(these, i));
      set_half(r, i, static_cast<std::uint16_t>(half(counted, i) + (below ? 1 : 0)));
    }
    return r;
  }
  static std::uint32_t zero_lanes(Reg x) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < Lanes; ++i) {
      bits |= std::uint32_t{x.lane[i] == 0 ? 1U : 0U} << i;
    }
    return bits;
  }
  static bool any_zero(Reg x) {
    return zero_lanes(x) != 0;
  }
  static std::uint64_t nonzero_entries(const divisor_scan::BlockEntry<lanes>* p) {
    std::uint64_t bits = 0;
    for (int i = 0; i < divisor_scan::register_entries<lanes>; ++i) {
      bits |= std::uint64_t{p[i] != 0 ? 1U : 0U} << i;
    }
    return bits;
  }
  static std::uint64_t zero_lanes_64(const Reg (&x)[64 / Lanes]) requires Folds {
    std::uint64_t bits = 0;
    for (std::size_t j = 0; j < 64 / Lanes; ++j) {
      bits |= std::uint64_t{zero_lanes(x[j])} << (j * Lanes);
    }
    return bits;
  }
};

struct Width {
  const char* name;
  DivisorScan write;
};

template <class V>
std::int32_t write_by(std::int32_t n, std::int32_t* values) {
  return divisor_scan::write_divisors_by<V>(n, values);
}

const Width widths[] = {
    {"1 lane", write_by<PlainLanes<1, false>>},
    {"4 lanes, folded", write_by<PlainLanes<4, true>>},
    {"4 lanes", write_by<PlainLanes<4, false>>},
    {"8 lanes, folded", write_by<PlainLanes<8, true>>},
    {"16 lanes, folded", write_by<PlainLanes<16, true>>},
    {"16 lanes", write_by<PlainLanes<16, false>>},
};

// The plain form's list of n, worked out once for every width, and from n's
// factors, so that the test stays quick under an emulator.
struct PlainList {
  std::int32_t n;
  std::int32_t count;
  std::int32_t values[1600];
};

PlainList plain_list(std::int32_t n) {
  PlainList plain{};
  plain.n = n;
  plain.count = write_divisors_by_factors(n, plain.values);
  return plain;
}

// The scan's list for plain.n against the plain form's, entry by entry.
testing::AssertionResult same_list(const Width& width, const PlainList& plain) {
  std::int32_t scanned[1600];
  const std::int32_t count = width.write(plain.n, scanned);
  if (count != plain.count) {
    return testing::AssertionFailure()
           << width.name << ", n = " << plain.n << ": " << count << " entries, not " << plain.count;
  }
  for (std::int32_t t = 0; t < count; ++t) {
    if (scanned[t] != plain.values[t]) {
      return testing::AssertionFailure() << width.name << ", n = " << plain.n << ": entry " << t
                                         << " is " << scanned[t] << ", not " << plain.values[t];
    }
  }
  return testing::AssertionSuccess();
}

// The cases: every n below 2^15 and its neighbourhood of block edges, n
// whose root lies on or beside an edge of a block of any wheel or a power of 2
// (r * r, r * r + 1, (r + 1) * (r + 1) - 1, and the least n of each root near
// a wheel's edge that takes that wheel), powers of 2 times odd numbers
// (every 2^s), the top of the range and numbers rich in divisors, and random
// numbers with random powers of 2.
std::vector<std::int32_t> cases() {
  std::vector<std::int32_t> numbers;
  for (std::int32_t n = -2; n < 32768; ++n) {
    numbers.push_back(n);
  }
  std::vector<std::int64_t> roots;
  // Each wheel's blocks from their least k, and the roots where the block
  // that the scans take for the root moves on, by the mean span of a block;
  // with the least n of each root that takes the wheel itself.
  int w = 0;
  for (const WheelView& wheel : trial_divisors.wheels) {
    std::vector<std::int64_t> edges;
    for (std::int64_t b = 0;; ++b) {
      const std::int64_t least =
          b / wheel_cycle * wheel.cycle_span + wheel.offset[b % wheel_cycle][0];
      if (least > largest_trial_divisor + 3) {
        break;
      }
      for (std::int64_t r = least - 3; r <= least + 1; ++r) {
        edges.push_back(r);
      }
      const std::int64_t moves = (b * wheel.cycle_span + wheel_cycle - 1) / wheel_cycle;
      edges.push_back(moves - 1);
      edges.push_back(moves);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    for (const std::int64_t r : edges) {
      roots.push_back(r);
      for (std::int64_t n = r * r; r >= 1 && n <= r * r + 2 * r && n <= 2147483647; ++n) {
        const int on = (n % 3 != 0 ? 1 : 0) + (n % 5 != 0 ? 2 : 0) + (n % 7 != 0 ? 4 : 0);
        if (on == w) {
          numbers.push_back(static_cast<std::int32_t>(n));
          break;
        }
      }
    }
    ++w;
  }
  for (std::int64_t power = 2; power <= 32768; power *= 2) {
    for (std::int64_t r = power - 2; r <= power + 2; ++r) {
      roots.push_back(r);
    }
  }
  for (const std::int64_t r : roots) {
    for (const std::int64_t n : {r * r, r * r + 1, r * r + 2 * r}) {
      if (r >= 1 && n <= 2147483647) {
        numbers.push_back(static_cast<std::int32_t>(n));
      }
    }
  }
  for (std::int64_t power = 1; power <= (std::int64_t{1} << 30); power *= 2) {
    for (const std::int64_t odd : {1, 3, 9, 15, 45, 105, 945, 10395, 2147483647}) {
      if (power * odd <= 2147483647) {
        numbers.push_back(static_cast<std::int32_t>(power * odd));
      }
    }
  }
  for (std::int32_t n = 2147483647; n > 2147483647 - 64; --n) {
    numbers.push_back(n);
  }
  for (const std::int32_t n :
       {2095133040, 2147395600, 2147395599, 1102701600, 49999998, 33550336, 16777216, 1073741824}) {
    numbers.push_back(n);
  }
  std::mt19937 random(17);
  std::uniform_int_distribution<std::uint32_t> any(2, 2147483647);
  std::uniform_int_distribution<int> shift(0, 12);
  for (int i = 0; i < 3000; ++i) {
    const std::uint32_t odd_part = any(random) >> shift(random) | 1;
    numbers.push_back(static_cast<std::int32_t>(odd_part << shift(random) & 0x7FFFFFFF));
  }
  return numbers;
}

TEST(DivisorScanAtEveryWidth, MatchesThePlainForm) {
  const std::vector<std::int32_t> numbers = cases();
  for (const std::int32_t n : numbers) {
    const PlainList plain = plain_list(n);
    for (const Width& width : widths) {
      ASSERT_TRUE(same_list(width, plain));
    }
  }
}

// Each n is decided afresh: right after a number with more blocks and
// divisors in many of them, whatever the scan left behind.
TEST(DivisorScanAtEveryWidth, ListsEachNumberAfreshAfterOneWithMoreBlocks) {
  std::int32_t scratch[1600];
  for (const std::int32_t n : {4, 64, 130, 16384, 16510, 1000000, 49999998, 2147395599}) {
    const PlainList plain = plain_list(n);
    for (const Width& width : widths) {
      width.write(2095133040, scratch);
      ASSERT_TRUE(same_list(width, plain)) << "after n = 2095133040";
    }
  }
}

}  // namespace
