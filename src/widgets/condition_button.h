#pragma once

#include "engine/ui/button.h"

namespace tumo {

// A button that obeys the tutorial's tap lock: while another object holds
// GameSystem::LockButtonObject, its taps are ignored.
class ConditionButton : public engine::Button {
 public:
  explicit ConditionButton(std::string name = "ConditionButton") : engine::Button(std::move(name)) {}

  void OnPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace tumo
