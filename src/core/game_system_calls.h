#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/game_types.h"

// What the parts of GameSystem (game_system*.cpp) share: the clamp of stored
// amounts, the day's walk of phases, and asking the hooks.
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

// Whether the hook is filled; an empty one says once which service is missing.
template <class F>
bool Filled(const F& hook) {
  if constexpr (requires { hook.Ready(); }) return hook.Ready();
  else return static_cast<bool>(hook);
}

template <class F, class... Args>
auto Ask(const F& hook, decltype(hook(std::declval<Args>()...)) fallback, Args&&... args) {
  return Filled(hook) ? hook(std::forward<Args>(args)...) : fallback;
}

template <class F, class... Args>
void Tell(const F& hook, Args&&... args) {
  if (Filled(hook)) hook(std::forward<Args>(args)...);
}
}  // namespace tumo::game_system_calls
