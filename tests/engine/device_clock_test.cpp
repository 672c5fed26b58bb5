#include <gtest/gtest.h>

#include "engine/core/device_clock.h"

using engine::SettableClock;

TEST(SettableClock, LocalTimesReadAndWriteTheSameText) {
  const struct {
    const char* text;
    std::int64_t seconds;
  } cases[] = {
      {"1970-01-01T00:00:00", 0},
      {"1969-12-31T23:59:59", -1},
      {"2026-06-01T06:30:00", 1780295400},
      {"2028-02-29T12:00:00", 1835438400},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SettableClock::ParseLocalTime(c.text), c.seconds) << c.text;
    EXPECT_EQ(SettableClock::FormatLocalTime(c.seconds), c.text) << c.seconds;
  }
  for (const char* bad : {"2026-02-30T08:00:00", "2026-01-01T24:00:00", "2026-01-01T08:00:00Z", "tomorrow"})
    EXPECT_EQ(SettableClock::ParseLocalTime(bad), std::nullopt) << bad;
}
