/*
 * Moves the main camera sideways as the pointer drags. Start takes the camera, works out its limit
 * once and centres it; Update turns each frame's pointer step into a camera step and clamps it,
 * and does nothing until Start has found a camera.
 */
#include "world/scene_slider.h"

#include <algorithm>

#include "core/game_system.h"
#include "engine/app/engine.h"

namespace tumo {

// A width of 1560 at scale 1 gives 7.8, less half the view's width: 100 pixels per unit, then
// half.
float SceneSlider::BoundFor(const engine::Camera& camera) const {
  const engine::Node* root = SceneRoot.Get();
  const float scale = root ? root->LocalScale().x : 1.f;
  return width * scale / 200 -
         camera.orthographicSize * engine::Camera::kReferenceWidth / engine::Camera::kReferenceHeight;
}

void SceneSlider::Start() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  myCamera = &engine->MainCamera();
  CameraBoundX = BoundFor(*myCamera);
  myCamera->position = {0, 0};
}

void SceneSlider::Update() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine || !myCamera) return;
  const engine::PointerState& pointer = engine->Pointer();
  if (pointer.downThisFrame && GameSystem::LockSceneControl == 0) {
    mouse_down = true;
    previous_position = pointer.position;
  }
  // Clearing the step here, before the camera moves, stops the pan in the release frame.
  if (pointer.upThisFrame) {
    mouse_down = false;
    previous_position = {};
    delta_position = {};
  }
  if (mouse_down) {
    delta_position = pointer.position - previous_position;
    previous_position = pointer.position;
  }
  const float x = myCamera->position.x - delta_position.x * kDragUnitsPerScreen / engine::Camera::kReferenceWidth;
  // The lower limit wins when the limits cross (a scene narrower than the
  // screen), so the camera rests at -CameraBoundX instead of jumping between them.
  myCamera->position = {std::max(-CameraBoundX, std::min(x, CameraBoundX)), 0};
}

}  // namespace tumo
