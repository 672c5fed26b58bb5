/*
 * Raises onClick before the Clicked hook on an accepted click, and picks the tint by state.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  if (!interactable || !ActiveInHierarchy()) return;
  onClick.Raise();
  Clicked();
}

Color Button::Tint() const {
  if (!interactable) return disabledTint;
  return pressed_ ? pressedTint : Color::White();
}

}  // namespace engine
