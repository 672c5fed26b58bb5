#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/game_types.h"

// What the parts of GameSystem (game_system*.cpp) share: the clamp of stored
// amounts and the day's walk of phases. The hooks are asked with Ask and
// Tell of core/hook.h.
namespace tumo::game_system_calls {
inline constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// v limited to lo..hi; lo when the range is empty (a maximum stored below 0
// leaves an amount of 0, never a negative one).
inline std::int32_t ClampToInt(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return static_cast<std::int32_t>(std::max(lo, std::min(v, hi)));
}

// The next phase of the day's walk; other values stay.
inline GameTime NextDayPhase(GameTime p) {
  switch (p) {
    case GameTime::MorningStart: return GameTime::MorningEnd;
    case GameTime::MorningEnd: return GameTime::AfternoonStart;
    case GameTime::AfternoonStart: return GameTime::AfternoonEnd;
    case GameTime::AfternoonEnd: return GameTime::EveningStart;
    case GameTime::EveningStart: return GameTime::EveningEnd;
    case GameTime::EveningEnd: return GameTime::MorningStart;
    default: return p;
  }
}

}  // namespace tumo::game_system_calls
