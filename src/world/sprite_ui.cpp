/*
 * Filters pointer events and passes the accepted ones on as button presses and releases. Both go
 * through the same check, so a release refused by it doesn't reach OnButtonUp.
 */
#include "world/sprite_ui.h"

#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/ui/event_system.h"

namespace tumo {

bool SpriteUI::Accepts(engine::Vec2 position) const {
  engine::Engine* engine = engine::Engine::Current();
  if (engine && engine->Events().RaycastUi(position)) return false;
  if (!GameSystem::CanButtonActive(LockTarget())) return false;
  return GameSystem::LockSceneControl == 0;
}

void SpriteUI::OnPointerDown(const engine::PointerEvent& event) {
  if (!Accepts(event.position)) return;
  mouseDownPos = event.position;
  OnButtonDown();
}

void SpriteUI::OnPointerUp(const engine::PointerEvent& event) {
  if (!Accepts(event.position)) return;
  // A move of (3, 4) pixels has length 5 and is already a slide.
  const bool click = (event.position - mouseDownPos).Length() < kClickDistance;
  OnButtonUp(click ? MouseUpState::Click : MouseUpState::Slide);
}

}  // namespace tumo
