/*
 * Passes presses and releases to the owner's callbacks and, on a click, starts the attached event.
 * A non-empty savedEventId is what counts as an attached event, so attaching another simply
 * replaces it.
 */
#include "world/event_sprite_button.h"

#include "core/game_services.h"
#include "events/event_manager.h"
#include "world/scene_object.h"

namespace tumo {

namespace {
void PlayClick() {
  GameServices* game = GameServices::Current();
  if (game) Tell(game->Hooks().audio.PlaySoundEffect, AudioId::positive_click_weak, 1.f);
}
}  // namespace

void EventSpriteButton::AttachEvent(const std::string& EventId) {
  EventManager* events = EventManager::ins();
  // Worked out once here, so a later change in the event's standing shows only after another
  // AttachEvent.
  special = events && events->IsSpecialOrCritical(EventId);
  savedEventId = EventId;
}

void EventSpriteButton::DetachEvent(const std::string&) {
  special = false;
  savedEventId.clear();
}

const engine::Node* EventSpriteButton::LockTarget() const {
  return so ? static_cast<const engine::Node*>(so) : this;
}

void EventSpriteButton::OnButtonDown() {
  if (OnTouchDown) OnTouchDown();
}

void EventSpriteButton::OnButtonUp(MouseUpState state) {
  // Runs before the click test, so the owner also hears releases that are not clicks.
  if (OnTouchUp) OnTouchUp();
  if (state != MouseUpState::Click) return;
  if (HasEvent()) {
    PlayClick();
    if (EventManager* events = EventManager::ins()) events->StartEvent(savedEventId, so ? so->Id : std::string());
  } else if (OnNothingToDo) {
    PlayClick();
    OnNothingToDo();
  }
}

}  // namespace tumo
