#pragma once

#include <string>

#include "core/game_types.h"
#include "core/hook_registration.h"
#include "store/ad_service.h"

namespace tumo {

struct GameHooks;
class GameServices;
class SaveGameManager;

// Rewarded videos: one per phase of the game day gives energy back. It asks
// the ad service to play a video, blocks the scene while it plays, grants the
// reward when it was watched to the end and remembers ("AdsPlayed", stored at
// once) that the phase's ad is used.
class AdManager {
 public:
  // The game's identifier with the ad service.
  static constexpr const char* kAdsGameId = "4827315";

  // The flag is kept in the game's saves.
  AdManager(GameServices& game, AdService& service);
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  // The running game's instance, or null.
  static AdManager* ins();

  // Plays an ad of the type unless the phase's ad is used, or the service is
  // not ready for it or busy (then nothing shows).
  void ShowAd(RewardAdType type);
  bool CanPlay() const { return !AdPlayedAtThisGameTime; }
  // Sets the flag and raises OnAdChanged.
  void SetAdsPlayed(bool state);
  void AdCallbackhandler(ShowResult result);
  // Grants the reward of currentRewardAdType: half the energy maximum for a rewarded video.
  void RewardThePlayer();
  void Save() const;
  void Load();

  AdService& Service() { return service_; }

  std::string gameId = kAdsGameId;
  RewardAdType currentRewardAdType = RewardAdType::none;
  bool AdPlayedAtThisGameTime = false;

 private:
  GameHooks& hooks_;
  SaveGameManager& saves_;
  AdService& service_;
  bool maskHeld_ = false;
  // The hooks the game connected for it.
  HookRegistration wiring_;
};

}  // namespace tumo
