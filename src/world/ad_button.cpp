/*
 * Shows in the button's highlight and picture whether an ad can play, and requests one on a click.
 * CheckAd runs on enabling and then on each OnAdChanged signal until the button is disabled.
 */
#include "world/ad_button.h"

#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "engine/scene/sprite_renderer.h"

namespace tumo {

void AdButton::CheckAd() {
  GameServices* game = GameServices::Current();
  const bool canPlay = game && Ask(game->Hooks().ads.CanPlay, false);
  SceneButton::SetActive(canPlay);
  // The used picture needs both a spent ad and a usedSprite; otherwise availableSprite is shown.
  if (picture) picture->sprite = canPlay || !usedSprite ? availableSprite : usedSprite;
}

void AdButton::OnEnable() {
  // Checked at once, since changes signalled while disabled were not heard.
  CheckAd();
  adChanged_ = GameSystem::OnAdChanged.Connect([this] { CheckAd(); });
}

void AdButton::OnDisable() {
  GameSystem::OnAdChanged.Disconnect(adChanged_);
  adChanged_ = 0;
}

void AdButton::OnButtonDown() {
  SceneButton::OnButtonDown();
  engine::Log::Info("Down");
}

void AdButton::OnButtonUp(MouseUpState state) {
  SceneButton::OnButtonUp(state);
  if (state != MouseUpState::Click) return;
  GameServices* game = GameServices::Current();
  if (!game || !game->Hooks().ads.ShowAd) return;
  AdHooks& ads = game->Hooks().ads;
  if (ads.CanPlay()) Tell(game->Hooks().audio.PlaySoundEffect, AudioId::positive_click_weak, 1.f);
  ads.ShowAd(RewardAdType::rewardedVideo);
}

}  // namespace tumo
