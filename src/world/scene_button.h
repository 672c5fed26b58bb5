#pragma once

#include <vector>

#include "engine/core/math.h"
#include "world/scene_object.h"
#include "world/sprite_ui.h"

namespace engine {
class Outline;
}

namespace tumo {

// A stand-alone outlined button of the world (the rewarded-ad button): its
// outline shows while it is active and turns green while pressed. It starts
// nothing by itself; its owner reacts to the touch.
class SceneButton : public SpriteUI {
 public:
  explicit SceneButton(std::string name = "SceneButton") : SpriteUI(std::move(name)) {}

  // The creation step: collects the outlines beneath it.
  void Init();
  // Whether the button offers something now: switches its highlight (the
  // node stays shown; Node::SetActive still shows and hides it).
  void SetActive(bool Active);
  void ToggleHighlight(bool isHighlight);
  void SetOutlineColor(engine::Color color);
  void SetOutlineWidth(float width);

  bool IsActive = false;
  float outLineWidthA = 3;
  engine::Color outLineColorA = engine::Outline::kYellow;
  engine::Color outLineColorB = SceneObject::kOutlineGreen;
  std::vector<engine::Outline*> outlineEffects;

 protected:
  void OnButtonDown() override;
  void OnButtonUp(MouseUpState state) override;
};

}  // namespace tumo
