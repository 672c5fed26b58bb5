#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"
#include "engine/scene/world_pointer_handler.h"

namespace tumo {

// A touch button of the world: told of the pointer on a 2D collider beneath
// it, it turns a press and its release into a click (the pointer moved less
// than 5 pixels) or a slide. Touches are ignored over an interface element,
// while the scene is locked (a pop-up is open) and while another object holds
// the button lock.
class SpriteUI : public engine::Node, public engine::WorldPointerHandler {
 public:
  enum class MouseUpState { Slide = 0, Click = 1 };
  // How far, in screen pixels, a release may be from its press to still click.
  static constexpr float kClickDistance = 5;

  explicit SpriteUI(std::string name = "SpriteUI") : Node(std::move(name)) {}

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

  // Where the last accepted press happened.
  engine::Vec2 mouseDownPos{};

 protected:
  virtual void OnButtonDown() {}
  virtual void OnButtonUp(MouseUpState) {}
  // The object the button lock is compared with (the pointer arrow locks a scene object).
  virtual const engine::Node* LockTarget() const { return this; }

 private:
  bool Accepts(engine::Vec2 position) const;
};

}  // namespace tumo
