/*
 * Turns readings of the device clock into day seconds, a weekday or a phase. The clock is the
 * running engine's, or a real one when there is no engine. Nothing is kept between calls, so two
 * readings in a row can fall on either side of midnight or of a phase boundary. The evening range
 * crosses midnight, which the range functions have to allow for.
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
  // Bounded to 0 through 86399, so the result is a valid second of the day.
  return std::clamp(static_cast<std::int32_t>(std::floor(seconds)), 0, GameConstant::Time_Day - 1);
}

std::int32_t GameClock::CurrentDayOfWeeks() {
  const engine::DeviceClock* clock = DeviceClockNow();
  const int weekday = clock ? clock->Weekday() : engine::RealClock().Weekday();  // 0 = Sunday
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
  // A range over midnight is unrolled on the side where the value lies. For 64800 to 21600, value
  // 3600 moves the start to -21600 and value 70000 moves the end to 108000; both are inside. Equal
  // bounds skip this and give an empty range.
  if (end < start) {
    if (value >= end) end += day;
    else start -= day;
  }
  return start <= value && value < end;
}

std::int32_t GameClock::DurationBetweenTime(std::int32_t v, std::int32_t s, std::int32_t e) {
  std::int64_t d = static_cast<std::int64_t>(e) - v;
  // Before midnight the end lies on the next day: at 82800 in 64800 to 21600, -61200 becomes
  // 25200. At 3600 the plain difference of 18000 already holds.
  if (e < s && v >= e) d += GameConstant::Time_Day;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(d, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
}

std::int32_t GameClock::DurationToNextTime(GameTime NextTime) {
  std::int32_t target;
  switch (NextTime) {
    case GameTime::MorningStart:
    case GameTime::MorningEnd: target = GameConstant::Time_Morning; break;
    case GameTime::AfternoonStart:
    case GameTime::AfternoonEnd: target = GameConstant::Time_Afternoon; break;
    case GameTime::EveningStart:
    case GameTime::EveningEnd: target = GameConstant::Time_Evening; break;
    default: return 0;
  }
  // No day is added: at 20:00 the morning gives 21600 - 72000 = -50400.
  return target - CurrentTimeSecond();
}

GameTime GameClock::GetRealGameTime() {
  const std::int32_t t = CurrentTimeSecond() % GameConstant::Time_Day;
  if (t >= GameConstant::Time_Morning && t < GameConstant::Time_Afternoon) return GameTime::MorningStart;
  if (t >= GameConstant::Time_Afternoon && t < GameConstant::Time_Evening) return GameTime::AfternoonStart;
  // Evening is the remainder, from 18:00 on and also before 06:00.
  return GameTime::EveningStart;
}

}  // namespace tumo
