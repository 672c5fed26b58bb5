#pragma once

#include <string>

#include "engine/ui/canvas.h"

namespace tumo {

// A screen layer of the game (HUD, pop-ups, chat bubbles, the store, the
// mini-game frame). While shown, a layer whose LockSceneControl is set holds
// one count of the scene lock (GameSystem::LockSceneControl), so the scene
// ignores touches; OnOpen and OnClose run each time it is shown and hidden.
class CanvasUI : public engine::Canvas {
 public:
  explicit CanvasUI(std::string name = "CanvasUI") : engine::Canvas(std::move(name)) {}

  // A setting of the layer: whether showing it locks the scene.
  bool LockSceneControl = false;

  virtual void OnOpen() {}
  virtual void OnClose() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace tumo
