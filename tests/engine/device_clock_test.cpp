#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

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

// Sets TZ for the life of a test and puts the old value back.
class ScopedZone {
 public:
  explicit ScopedZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

// Zoned, the clock runs on the instant and reads the local day through the
// zone: London's spring change skips 01:00-01:59, its autumn change repeats
// 01:00-01:59; unzoned, the same local time reads the same in any zone.
TEST(SettableClock, AZonedClockSkipsAndRepeatsTheHoursOfADaylightSavingChange) {
  ScopedZone london("Europe/London");
  const struct {
    const char* set;
    double advance;
    double daySeconds;  // local day seconds after the advance
    int hoursOfOffset;  // local minus Unix after the advance
  } cases[] = {
      {"2026-03-29T00:59:59", 1, 2 * 3600, 1},         // the hour from 01:00 is skipped
      {"2026-03-28T12:00:00", 0, 12 * 3600, 0},        // winter time the day before
      {"2026-10-25T00:59:59", 3600, 3600 + 3599, 1},   // 01:59:59 summer time ...
      {"2026-10-25T00:59:59", 3601, 3600, 0},          // ... and 01:00:00 again, winter time
      {"2026-07-01T06:00:00", 0, 6 * 3600, 1},
  };
  for (const auto& c : cases) {
    SettableClock clock(*SettableClock::ParseLocalTime(c.set), true);
    clock.Advance(c.advance);
    EXPECT_DOUBLE_EQ(clock.DaySeconds(), c.daySeconds) << c.set << " + " << c.advance;
    const std::int64_t local = *SettableClock::ParseLocalTime(c.set) + static_cast<std::int64_t>(c.advance);
    // Local wall time advances by an hour less (spring) or more (autumn) than the instant.
    const std::int64_t wall = static_cast<std::int64_t>(clock.DaySeconds()) + local / 86400 * 86400;
    EXPECT_EQ(wall - clock.UnixSeconds(), c.hoursOfOffset * 3600) << c.set << " + " << c.advance;
  }
  SettableClock plain(*SettableClock::ParseLocalTime("2026-03-29T00:59:59"));
  plain.Advance(1);
  EXPECT_DOUBLE_EQ(plain.DaySeconds(), 3600);
  EXPECT_EQ(plain.UnixSeconds(), *SettableClock::ParseLocalTime("2026-03-29T01:00:00"));
}
