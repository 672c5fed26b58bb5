/*
 * Turns one clock reading into timestamps, day seconds, weekdays and day phases. The readers at
 * the top take the running engine's clock, or the real one when there is no engine, and the other
 * methods build on them, so a settable engine clock moves every result together. No state is kept
 * between calls. The range methods work purely on the numbers they are given.
 */
#include "core/game_clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_constant.h"
#include "engine/app/engine.h"

namespace tumo {

namespace {

const engine::DeviceClock* DeviceClockNow() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? &engine->Clock() : nullptr;
}

}  // namespace

std::int64_t GameClock::GetCurrentTimeStamp() {
  const engine::DeviceClock* clock = DeviceClockNow();
  return clock ? clock->UnixSeconds() : engine::RealClock().UnixSeconds();
}

std::int32_t GameClock::CurrentTimeSecond() {
  const engine::DeviceClock* clock = DeviceClockNow();
  const double seconds = clock ? clock->DaySeconds() : engine::RealClock().DaySeconds();
  // Keeps the result within 0 to 86399 after rounding down, so 86399.7 gives 86399.
  return std::clamp(static_cast<std::int32_t>(std::floor(seconds)), 0, GameConstant::Time_Day - 1);
}

std::int32_t GameClock::CurrentDayOfWeeks() {
  const engine::DeviceClock* clock = DeviceClockNow();
  const int weekday = clock ? clock->Weekday() : engine::RealClock().Weekday();  // 0 = Sunday
  // Sunday moves from 0 to 7, which lets the weekend test be 6 or 7.
  return weekday == 0 ? 7 : weekday;
}

bool GameClock::IsWeekday() {
  const int d = CurrentDayOfWeeks();
  return d >= 1 && d <= 5;
}

bool GameClock::IsWeekend() {
  const int d = CurrentDayOfWeeks();
  return d == 6 || d == 7;
}

std::int32_t GameClock::TimeRange(GameTime gt) {
  if (gt == GameTime::MorningStart || gt == GameTime::MorningEnd) return EnumValue(GameTimeMorning);
  if (gt == GameTime::AfternoonStart || gt == GameTime::AfternoonEnd) return EnumValue(GameTimeAfternoon);
  if (gt == GameTime::EveningStart || gt == GameTime::EveningEnd) return EnumValue(GameTimeEvening);
  return 0;
}

bool GameClock::IsTimeInRange(std::int32_t v, std::int32_t s, std::int32_t e) {
  const std::int64_t day = GameConstant::Time_Day;
  std::int64_t value = v % day, start = s % day, end = e % day;
  // A range over midnight is unrolled on the side where the value lies. For 64800 to 21600, 80000
  // is tested against an end of 108000, and 3600 against a start of -21600. Equal ends hold
  // nothing.
  if (end < start) {
    if (value >= end) end += day;
    else start -= day;
  }
  return start <= value && value < end;
}

std::int32_t GameClock::DurationBetweenTime(std::int32_t v, std::int32_t s, std::int32_t e) {
  std::int64_t d = static_cast<std::int64_t>(e) - v;
  // The end falls on the next day only while v has not passed midnight: with s 64800 and e 21600,
  // v 80000 gives 28000, while v 3600 gives 18000 without the added day.
  if (e < s && v >= e) d += GameConstant::Time_Day;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(d, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

std::int32_t GameClock::RangeStart(GameTime gt) {
  switch (gt) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: return GameConstant::Time_Morning;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: return GameConstant::Time_Afternoon;
    case GameTime::EveningStart:
    case GameTime::EveningEnd: return GameConstant::Time_Evening;
    default: return -1;
  }
}

std::int32_t GameClock::DurationToNextTime(GameTime NextTime) {
  const std::int32_t target = RangeStart(NextTime);
  return target < 0 ? 0 : target - CurrentTimeSecond();
}

std::int64_t GameClock::LastTimeOfDay(std::int32_t daySecond) {
  const std::int64_t now = GetCurrentTimeStamp();
  const std::int64_t today = now - CurrentTimeSecond() + daySecond;
  // At 10:00, asking for 18:00 lands 28800 seconds ahead, so yesterday's is returned.
  return today <= now ? today : today - GameConstant::Time_Day;
}

std::int64_t GameClock::NextTimeOfDay(std::int64_t moment, std::int32_t daySecond) {
  const std::int64_t today = GetCurrentTimeStamp() - CurrentTimeSecond() + daySecond;
  // The number of whole days from today's to the last one at or before the moment, rounded down.
  const std::int64_t offset = moment - today;
  // Division truncates toward zero, so a negative remainder takes one more day off: an offset of
  // -10 gives -1, and the result is today's moment. An offset of 0 gives tomorrow's, keeping the
  // result strictly later.
  const std::int64_t days = offset / GameConstant::Time_Day - (offset % GameConstant::Time_Day < 0 ? 1 : 0);
  return today + (days + 1) * GameConstant::Time_Day;
}

GameTime GameClock::GetRealGameTime() {
  const std::int32_t t = CurrentTimeSecond() % GameConstant::Time_Day;
  if (t >= GameConstant::Time_Morning && t < GameConstant::Time_Afternoon) return GameTime::MorningStart;
  if (t >= GameConstant::Time_Afternoon && t < GameConstant::Time_Evening) return GameTime::AfternoonStart;
  // Also reached before 06:00, as the evening runs over midnight.
  return GameTime::EveningStart;
}

}  // namespace tumo
