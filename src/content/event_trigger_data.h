#pragma once

#include <cstdint>
#include <string>

#include "content/command.h"
#include "core/game_types.h"

namespace tumo {

// One row of the event table: when and where an event is offered, under
// which condition, and what running it does.
struct EventTriggerData {
  std::string EventId;
  GameTime TriggerTime = GameTime::None;
  MultipleCommand TriggerSource;
  MultipleCommand TriggerEffect;
  MultipleCommand TriggerCondition;
  bool IsCritical = false;
  MultipleCommand IsSpecial;
  float TriggerChance = 100;  // percent
  std::int32_t Priority = 0;
  bool Repeatable = false;
  bool IsAuto = false;
  bool LockByDefault = false;
  std::int32_t SourceLine = -1;  // line of the authored file the row came from

  bool operator==(const EventTriggerData&) const = default;
};

}  // namespace tumo
