#pragma once

#include <functional>
#include <string>

namespace tumo {

// How a rewarded video ended, as the ad service reports it.
enum class ShowResult { Failed, Skipped, Finished };

// The rewarded-video ad service the game talks to: it is started with the
// game's identifier, says whether a placement can play, and plays one,
// reporting how it ended. The game ships with a local one (LocalAdService).
class AdService {
 public:
  virtual ~AdService() = default;

  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  // Whether the placement has a video that can play now.
  virtual bool IsReady(const std::string& placementId) const = 0;
  virtual bool IsShowing() const = 0;
  // Plays the placement's video; `onResult` is called once, when it ends.
  virtual void Show(const std::string& placementId, std::function<void(ShowResult)> onResult) = 0;
};

}  // namespace tumo
