#include "store/ad_manager.h"

#include "core/enum_names.h"
#include "core/game_constant.h"
#include "core/game_hooks.h"
#include "core/game_services.h"
#include "core/game_system.h"
#include "engine/core/log.h"
#include "persistence/save_game_manager.h"
#include "tutorial/scene_mask.h"

namespace tumo {

AdManager::AdManager(GameServices& game, AdService& service)
    : hooks_(game.Hooks()), saves_(game.Saves()), service_(service) {
  service_.Initialize(gameId, false);
  wiring_ = game.Connect(*this);
  // The whole-game load ran before this manager existed.
  Load();
}

AdManager* AdManager::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetAdManager() : nullptr;
}

void AdManager::ShowAd(RewardAdType type) {
  if (AdPlayedAtThisGameTime) return;
  const std::string placement = EnumNameString(type);
  if (!service_.IsReady(placement) || service_.IsShowing()) return;
  currentRewardAdType = type;
  SceneMask* mask = SceneMask::ins();
  // A mask busy with a fade would not take this cover, and must not lose one at the end.
  maskHeld_ = mask && !mask->masking;
  if (maskHeld_) mask->MaskOn(LoadingScreenType::None);
  if (GameSystem* system = GameSystem::ins())
    Tell(hooks_.analytics.LogShowAd, system->GetResource(GameConstant::RIdEnergy), system->GetTotalEventTriggerCount(),
         system->GetGameDay(), system->GetCurrentGameTime());
  service_.Show(placement, [this](ShowResult result) { AdCallbackhandler(result); });
}

void AdManager::SetAdsPlayed(bool state) {
  AdPlayedAtThisGameTime = state;
  GameSystem::OnAdChanged();
}

void AdManager::AdCallbackhandler(ShowResult result) {
  // Lifts the cover only if ShowAd put it on; a mask that was busy with its own fade is left
  // alone. The mask is looked up again because it may have gone while the video played.
  if (maskHeld_) {
    maskHeld_ = false;
    if (SceneMask* mask = SceneMask::ins()) mask->MaskOff();
  }
  switch (result) {
    case ShowResult::Finished:
      RewardThePlayer();
      SetAdsPlayed(true);
      engine::Log::Info("Ads Finished");
      break;
    // Skipping uses up the phase's ad without a reward, whereas a failure leaves the flag alone,
    // so the player can try again in the same phase.
    case ShowResult::Skipped:
      SetAdsPlayed(true);
      engine::Log::Info("Ads Skipped");
      break;
    case ShowResult::Failed:
      engine::Log::Info("Ads Failed");
      break;
  }
  // No video is shown any more, whatever its end.
  currentRewardAdType = RewardAdType::none;
  Save();
}

void AdManager::RewardThePlayer() {
  engine::Log::Info("RewardThePlayer " + EnumNameString(currentRewardAdType));
  // Its own sequence: the energy message waits for a tap, the ad has ended.
  if (currentRewardAdType == RewardAdType::rewardedVideo) Tell(hooks_.events.FillEnergyPercent, 50);
  currentRewardAdType = RewardAdType::none;
}

void AdManager::Save() const { saves_.SaveAdsPlayed(AdPlayedAtThisGameTime); }

void AdManager::Load() { SetAdsPlayed(saves_.LoadAdsPlayed()); }

}  // namespace tumo
