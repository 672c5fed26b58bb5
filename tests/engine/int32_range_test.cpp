#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/int32_range.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Outside numbers to 32-bit integers: inside the range they round (halves to
// even) or truncate; beyond it they are held at its ends, never wrapped.
TEST(Int32Range, NumbersBeyondTheRangeAreHeldAtItsEnds) {
  struct Case {
    double value;
    bool fits;
    std::int32_t rounded, truncated;
  };
  const Case cases[] = {
      {0, true, 0, 0},
      {2.5, true, 2, 2},
      {3.5, true, 4, 3},
      {-2.5, true, -2, -2},
      {-2.7, true, -3, -2},
      {2147483647.0, true, kMax, kMax},
      {2147483647.4, true, kMax, kMax},
      {2147483647.5, false, kMax, kMax},
      {-2147483648.0, true, kMin, kMin},
      {-2147483648.6, false, kMin, kMin},
      {1e10, false, kMax, kMax},
      {-1e10, false, kMin, kMin},
      {std::numeric_limits<double>::infinity(), false, kMax, kMax},
      {-std::numeric_limits<double>::infinity(), false, kMin, kMin},
      {std::nan(""), false, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::FitsInt32(c.value), c.fits) << c.value;
    EXPECT_EQ(engine::RoundToInt32(c.value), c.rounded) << c.value;
    EXPECT_EQ(engine::TruncateToInt32(c.value), c.truncated) << c.value;
  }
}

}  // namespace
