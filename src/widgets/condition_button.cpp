/*
 * Passes a tap on to the base button only while GameSystem::CanButtonActive allows it.
 */
#include "widgets/condition_button.h"

#include "core/game_system.h"

namespace tumo {

void ConditionButton::OnPointerClick(const engine::PointerEvent& event) {
  if (GameSystem::CanButtonActive(this)) engine::Button::OnPointerClick(event);
}

}  // namespace tumo
