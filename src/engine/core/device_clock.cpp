/*
 * Tells Unix time, local time of day, weekday and date, either from the system or from a settable
 * count of seconds. Local time is handled as seconds written as if the wall clock were UTC, so
 * plain day arithmetic yields the date and weekday. SettableClock turns such a count into its
 * stored time in Set and back in LocalSeconds, on which its local readings rest; parsing and
 * formatting use the same count.
 */
#include "engine/core/device_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {
// Days since 1970-01-01 for a civil date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, so the leap day falls at a year's end; January 2026 belongs to
  // 2025.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 2026-01-01, era 5, yoe 25, doy 306 and doe 9437 give 5 * 146097 + 9437 - 719468 = 20454.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: 20454 gives doe 9437, yoe 25, doy 306 and mp 10, which come out as
// 2026-01-01.
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

// Rounds down where / rounds towards zero: -1 over 86400 gives -1, so the second before 1970 falls
// on the previous day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
}  // namespace

std::int64_t RealClock::UnixSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double RealClock::DaySeconds() const {
  const auto now = std::chrono::system_clock::now();
  const double fraction =
      std::chrono::duration<double>(now.time_since_epoch()).count() -
      static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count());
  const std::tm local = LocalNow();
  return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction;
}

int RealClock::Weekday() const { return LocalNow().tm_wday; }

void RealClock::LocalDate(int& year, int& month, int& day) const {
  const std::tm local = LocalNow();
  year = local.tm_year + 1900;
  month = local.tm_mon + 1;
  day = local.tm_mday;
}

std::int64_t RealClock::LocalUnixSeconds() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is the zone's offset east of UTC in seconds, summer time included: 28800 at UTC+8.
  return static_cast<std::int64_t>(now) + local.tm_gmtoff;
}

// zoned_ has to hold its value before Set runs, as Set branches on it.
SettableClock::SettableClock(std::int64_t localUnixSeconds, bool zoned) : now_(0), zoned_(zoned) {
  Set(localUnixSeconds);
}

void SettableClock::Set(std::int64_t localUnixSeconds) {
  if (!zoned_) {
    now_ = static_cast<double>(localUnixSeconds);
    return;
  }
  const std::int64_t days = FloorDiv(localUnixSeconds, 86400);
  const std::int64_t seconds = localUnixSeconds - days * 86400;
  std::tm local{};
  CivilFromDays(days, local.tm_year, local.tm_mon, local.tm_mday);
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  local.tm_hour = static_cast<int>(seconds / 3600);
  local.tm_min = static_cast<int>(seconds / 60 % 60);
  local.tm_sec = static_cast<int>(seconds % 60);
  local.tm_isdst = -1;  // the zone decides whether summer time is in force
  now_ = static_cast<double>(std::mktime(&local));
}

std::int64_t SettableClock::LocalSeconds() const {
  // Using floor rather than a bare cast keeps times before 1970 in order: -0.5 belongs to second
  // -1.
  const std::int64_t instant = static_cast<std::int64_t>(std::floor(now_));
  if (!zoned_) return instant;
  const std::time_t t = static_cast<std::time_t>(instant);
  std::tm local{};
  localtime_r(&t, &local);
  return instant + local.tm_gmtoff;
}

std::int64_t SettableClock::UnixSeconds() const { return static_cast<std::int64_t>(std::floor(now_)); }

double SettableClock::DaySeconds() const {
  const std::int64_t seconds = LocalSeconds();
  return static_cast<double>(seconds - FloorDiv(seconds, 86400) * 86400) + (now_ - std::floor(now_));
}

int SettableClock::Weekday() const {
  // 1970-01-01 was a Thursday.
  const std::int64_t days = FloorDiv(LocalSeconds(), 86400);
  // Adding 7 lifts a negative remainder: day -1 gives (-1 + 7 + 4) % 7 = 3, a Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

void SettableClock::LocalDate(int& year, int& month, int& day) const {
  CivilFromDays(FloorDiv(LocalSeconds(), 86400), year, month, day);
}

std::optional<std::int64_t> SettableClock::ParseLocalTime(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // The final %c matches only if text follows the seconds, which makes the count 7 and refuses the
  // input.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return std::nullopt;
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59)
    return std::nullopt;
  int cy, cm, cd;
  // A day the month lacks comes back as another date: 2026-02-30 returns as 2026-03-02.
  CivilFromDays(DaysFromCivil(y, mo, d), cy, cm, cd);
  if (cy != y || cm != mo || cd != d) return std::nullopt;  // 2026-02-30 and the like
  return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

std::string SettableClock::FormatLocalTime(std::int64_t localUnixSeconds) {
  const std::int64_t days = FloorDiv(localUnixSeconds, 86400);
  // FloorDiv keeps this between 0 and 86399: an input of -1 prints as 1969-12-31T23:59:59.
  const std::int64_t seconds = localUnixSeconds - days * 86400;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return text;
}

bool SettableClock::SetFromText(const std::string& text) {
  auto parsed = ParseLocalTime(text);
  // Text that fails to parse leaves the clock where it was.
  if (!parsed) return false;
  Set(*parsed);
  return true;
}

}  // namespace engine
