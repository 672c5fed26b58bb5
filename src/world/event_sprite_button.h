#pragma once

#include <functional>
#include <string>

#include "world/sprite_ui.h"

namespace engine {
class Collider;
}

namespace tumo {

class SceneObject;

// The trigger of a scene object: holds the one event attached to it and
// starts it on a click; without an event a click runs OnNothingToDo.
class EventSpriteButton : public SpriteUI {
 public:
  explicit EventSpriteButton(std::string name = "Trigger") : SpriteUI(std::move(name)) {}

  bool HasEvent() const { return !savedEventId.empty(); }
  bool IsSpecial() const { return special; }
  void AttachEvent(const std::string& EventId);
  // Clears the attached event, whatever EventId says.
  void DetachEvent(const std::string& EventId);

  std::function<void()> OnTouchUp;
  std::function<void()> OnTouchDown;
  std::function<void()> OnNothingToDo;
  SceneObject* so = nullptr;
  engine::Collider* ClickCollider = nullptr;
  // The mark that something special waits here.
  engine::Node* Sign = nullptr;
  std::string savedEventId;
  bool special = false;

 protected:
  void OnButtonDown() override;
  void OnButtonUp(MouseUpState state) override;
  const engine::Node* LockTarget() const override;
};

}  // namespace tumo
