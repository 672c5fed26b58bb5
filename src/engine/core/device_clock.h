#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The device's clock: Unix seconds, seconds of the local day and weekday.
// The real clock reads the system time and time zone; the settable one (tests
// and the Driver) holds a local time that moves only when told.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  // Unix seconds now.
  virtual std::int64_t UnixSeconds() const = 0;
  // Seconds since local midnight, 0 to 86399, with the fraction of the second.
  virtual double DaySeconds() const = 0;
  // 0 = Sunday ... 6 = Saturday, local.
  virtual int Weekday() const = 0;
  // Local calendar date, for day keys: year, month 1-12, day 1-31.
  virtual void LocalDate(int& year, int& month, int& day) const = 0;
  // Moves the clock by frame time (only the settable clock listens).
  virtual void Advance(double /*seconds*/) {}
};

// Reads the system clock and its time zone.
class RealClock : public DeviceClock {
 public:
  std::int64_t UnixSeconds() const override;
  double DaySeconds() const override;
  int Weekday() const override;
  void LocalDate(int& year, int& month, int& day) const override;
  // The local wall time now, written as if it were UTC (what SettableClock keeps).
  std::int64_t LocalUnixSeconds() const;
};

// A clock set by tests and the Driver and advanced by frame time. Unzoned it
// keeps a local wall time of its own (local is UTC inside it), so a test
// reads the same wherever it runs. Zoned (the game binary) it keeps the
// instant and reads local time through the system time zone (TZ), as the
// real clock does: a daylight-saving change skips or repeats an hour of the
// local day as time runs on.
class SettableClock : public DeviceClock {
 public:
  explicit SettableClock(std::int64_t localUnixSeconds = 1767254400, bool zoned = false);  // 2026-01-01 08:00
  std::int64_t UnixSeconds() const override;
  double DaySeconds() const override;
  int Weekday() const override;
  void LocalDate(int& year, int& month, int& day) const override;
  void Advance(double seconds) override { now_ += seconds; }

  // Sets the local wall time; zoned, a time that the zone skips or repeats
  // is read as the C library's mktime reads it.
  void Set(std::int64_t localUnixSeconds);
  bool Zoned() const { return zoned_; }
  // Sets the clock from "YYYY-MM-DDTHH:MM:SS"; false when the text is not such a time.
  bool SetFromText(const std::string& text);
  static std::optional<std::int64_t> ParseLocalTime(const std::string& text);
  // Writes a local time as "YYYY-MM-DDTHH:MM:SS", the text ParseLocalTime reads.
  static std::string FormatLocalTime(std::int64_t localUnixSeconds);

 private:
  // The local wall time of the instant now, written as if it were UTC.
  std::int64_t LocalSeconds() const;

  double now_;  // unzoned: local wall seconds; zoned: Unix seconds
  bool zoned_;
};

}  // namespace engine
