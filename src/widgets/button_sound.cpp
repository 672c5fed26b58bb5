/*
 * Ties a sound to the click signal of the parent button for as long as the node is enabled.
 */
#include "widgets/button_sound.h"

#include "core/game_services.h"
#include "engine/ui/button.h"

namespace tumo {

void ButtonSound::OnEnable() {
  auto* button = dynamic_cast<engine::Button*>(Parent());
  if (!button) return;
  connection_ = button->onClick.Connect([this] {
    // Looked up at each click, so nothing plays while no game runs.
    GameServices* game = GameServices::Current();
    if (game) Tell(game->Hooks().audio.PlaySoundEffect, aid, 1.f);
  });
}

void ButtonSound::OnDisable() {
  if (auto* button = dynamic_cast<engine::Button*>(Parent()); button && connection_) button->onClick.Disconnect(connection_);
  connection_ = 0;
}

}  // namespace tumo
