#pragma once

#include <cstdint>

#include "core/game_types.h"

namespace tumo {

// The game's reading of the device clock (the running engine's, the real one
// when no game runs): Unix seconds, local day seconds and weekday, and the
// day ranges of the phases on the local wall clock.
class GameClock {
 public:
  static std::int64_t GetCurrentTimeStamp();
  // Seconds since local midnight.
  static std::int32_t CurrentTimeSecond();
  // Monday 1 ... Sunday 7.
  static std::int32_t CurrentDayOfWeeks();
  static bool IsWeekday();
  static bool IsWeekend();
  // The day range of a phase as a mask (3, 12, 48), or 0.
  static std::int32_t TimeRange(GameTime gt);
  // Whether day second v lies in [s, e), wrapping over midnight when e < s.
  static bool IsTimeInRange(std::int32_t v, std::int32_t s, std::int32_t e);
  // Seconds from v to the end e of the range that starts at s.
  static std::int32_t DurationBetweenTime(std::int32_t v, std::int32_t s, std::int32_t e);
  // The day second at which a phase's range starts (06:00, 13:00 or 18:00); -1 for other values.
  static std::int32_t RangeStart(GameTime gt);
  // Seconds from now to today's start of NextTime's range; negative once past.
  static std::int32_t DurationToNextTime(GameTime NextTime);
  // The latest moment, now or before, at which the local clock read daySecond.
  static std::int64_t LastTimeOfDay(std::int32_t daySecond);
  // The first moment after `moment` at which the local clock reads daySecond.
  // Both count whole days from today's local midnight, so across a
  // daylight-saving change a moment of another day may be an hour off.
  static std::int64_t NextTimeOfDay(std::int64_t moment, std::int32_t daySecond);
  // The Start phase of the range the real clock is in.
  static GameTime GetRealGameTime();
};

}  // namespace tumo
