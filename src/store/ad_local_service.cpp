/*
 * Plays ads on an AdVideoLayer that it adds to the given screen and reaches through a node
 * reference. Initialize must come before Show, because IsReady is false until then. The layer can
 * be gone before the service, so the reference is tested before use.
 */
#include "store/ad_local_service.h"

#include "engine/core/log.h"
#include "store/ad_video_layer.h"

namespace tumo {

LocalAdService::LocalAdService(engine::Node& screen, bool offline) : offline_(offline) {
  layer_ = screen.Add<AdVideoLayer>();
}

AdVideoLayer* LocalAdService::Layer() const { return layer_.Get(); }

LocalAdService::~LocalAdService() {
  if (AdVideoLayer* layer = layer_.Get()) layer->Destroy();
}

void LocalAdService::Initialize(const std::string& gameId, bool testMode) {
  initialized_ = true;
  engine::Log::Info("Ads: local videos for game " + gameId + (testMode ? " (test mode)" : "") +
                    (offline_ ? ", offline: no video will be ready" : ""));
}

bool LocalAdService::IsReady(const std::string& placementId) const {
  if (!initialized_ || offline_ || !layer_.Get()) return false;
  for (const char* placement : kPlacements)
    if (placementId == placement) return true;
  return false;
}

bool LocalAdService::IsShowing() const {
  const AdVideoLayer* layer = layer_.Get();
  return layer && layer->Showing();
}

void LocalAdService::Show(const std::string& placementId, std::function<void(ShowResult)> onResult) {
  // A second Show during a video fails only its own callback. Passing this test also proves the
  // layer exists, so Play needs no further check.
  if (!IsReady(placementId) || IsShowing()) {
    if (onResult) onResult(ShowResult::Failed);
    return;
  }
  layer_.Get()->Play(std::move(onResult));
}

}  // namespace tumo
