#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace tumo {

// One row of the mini-game table.
struct SingleMiniGameData {
  std::string MiniGameId;
  std::int32_t EnergyCost = 0;
  // Money paid at no completion (x) and at full completion (y); the reward is
  // the rounded blend of the two by the completion.
  engine::Vec2 RewardRange;
  bool UnlockedByDefault = false;
  std::int32_t SourceLine = -1;  // line of the authored file the row came from

  bool operator==(const SingleMiniGameData&) const = default;
};

}  // namespace tumo
