#pragma once

#include "core/game_types.h"
#include "engine/task/task.h"
#include "engine/ui/canvas.h"

namespace engine {
class Image;
}

namespace tumo {

// The splash layers of the start: a full-screen black cover whose opacity
// fades at MaskSpeed, and under it the headphone notice. While the notice
// shows, it holds one count of the scene lock. It sits above every other layer.
class SplashScreen : public engine::Canvas {
 public:
  SplashScreen();
  ~SplashScreen() override;

  // The running game's instance, or null.
  static SplashScreen* ins();

  // Uncovers the screen, showing the headphone notice for HeadphoneLayer and
  // nothing for None. Does nothing while a splash fade runs.
  engine::Task ShowSplash(SplashType splash);
  // Covers the screen in black again and hides the notice. Does nothing
  // while a splash fade runs.
  engine::Task HideSplash();

  engine::Image* mask = nullptr;
  engine::UiNode* HeadphoneLayer = nullptr;
  // Opacity change of the cover per second.
  float MaskSpeed = 2;
  bool masking = false;
  SplashType currentSplash = SplashType::None;
};

}  // namespace tumo
