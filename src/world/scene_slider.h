#pragma once

#include "engine/core/math.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"

namespace tumo {

// Pans a scene wider than the screen: a horizontal drag moves the main
// camera the other way, within the scene's edges. A drag only starts while
// no pop-up holds the scene lock (GameSystem::LockSceneControl); one that
// started before keeps panning until release. The scene layout makes one.
class SceneSlider : public engine::Node {
 public:
  // A drag across the whole screen moves the view this many world units.
  static constexpr float kDragUnitsPerScreen = 7.8f;

  SceneSlider() : Node("SceneSlider") {}

  // How far the camera may go either side of the middle, in world units:
  // half the scene's width less half the view's width.
  float BoundFor(const engine::Camera& camera) const;

  void Update() override;

  engine::NodeRef<engine::Node> SceneRoot;
  float width = 780;  // the scene's width in pixels at 100 pixels per world unit
  float CameraBoundX = 0;
  engine::Camera* myCamera = nullptr;
  bool mouse_down = false;
  engine::Vec2 previous_position{};
  engine::Vec2 delta_position{};

 protected:
  void Start() override;
};

}  // namespace tumo
