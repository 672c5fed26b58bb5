#pragma once

#include "engine/assets/sprite.h"
#include "engine/core/signal.h"
#include "world/scene_button.h"

namespace engine {
class SpriteRenderer;
}

namespace tumo {

// The scene's rewarded-video button (the sign on the TV at Home): outlined
// and drawn lit while the phase's ad is still there, greyed once it is used;
// a click asks the ad manager (through its hooks) for a rewarded video.
class AdButton : public SceneButton {
 public:
  explicit AdButton(std::string name = "AdButton") : SceneButton(std::move(name)) {}

  // Follows AdManager::CanPlay: the highlight and the picture.
  void CheckAd();

  engine::SpriteRenderer* picture = nullptr;
  engine::SpritePtr availableSprite;
  engine::SpritePtr usedSprite;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnButtonDown() override;
  void OnButtonUp(MouseUpState state) override;

 private:
  engine::SignalConnection adChanged_ = 0;
};

}  // namespace tumo
