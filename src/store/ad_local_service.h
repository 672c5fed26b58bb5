#pragma once

#include <functional>
#include <string>

#include "engine/scene/node.h"
#include "store/ad_service.h"

namespace tumo {

class AdVideoLayer;

// The ad service of the game itself: its "videos" are the local rewarded
// video layer (AdVideoLayer), made on the screen it is given. Offline, it is
// never ready, so the game's failure paths can be played.
class LocalAdService : public AdService {
 public:
  // The placements it has videos for: the value names of RewardAdType.
  static constexpr const char* kPlacements[] = {"video", "rewardedVideo"};

  LocalAdService(engine::Node& screen, bool offline);
  ~LocalAdService() override;
  LocalAdService(const LocalAdService&) = delete;
  LocalAdService& operator=(const LocalAdService&) = delete;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  bool IsShowing() const override;
  // A placement that is not ready reports Failed at once.
  void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) override;

  AdVideoLayer* Layer() const;
  bool Offline() const { return offline_; }

 private:
  engine::NodeRef<AdVideoLayer> layer_;
  bool offline_ = false;
  bool initialized_ = false;
};

}  // namespace tumo
