#pragma once

#include "engine/tween/tween_manager.h"
#include "widgets/canvas_ui.h"

namespace engine {
class Image;
}

namespace tumo {

// The purchase overlay: a dark cover with a turning ring over the whole
// screen while a purchase is handed to the purchase service. Each fade holds
// one count of the scene lock while it runs.
class LoadingPurchaseScreen : public CanvasUI {
 public:
  // Over the HUD and the store panel it opens from, under the chat pop-ups.
  static constexpr int kSortOrder = 60;
  static constexpr float kShownOpacity = 0.8f;
  static constexpr float kFadeSeconds = 0.5f;

  LoadingPurchaseScreen();

  // Fades in from 0 unless it is already shown or fading in.
  void Open();
  // Fades out and hides, unless it is hidden.
  void Close();
  bool Shown() const { return ActiveSelf(); }

  engine::Image* Cover = nullptr;
  engine::Image* Ring = nullptr;

  void Update() override;

 private:
  engine::Tween fadeIn_;
  engine::Tween fadeOut_;
};

}  // namespace tumo
