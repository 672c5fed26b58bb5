#pragma once

#include "engine/core/signal.h"
#include "engine/ui/image.h"

namespace engine {

// A pressable image. It clicks only when a press that began on it is released
// over it; while pressed it is drawn with pressedTint, and with disabledTint
// while not interactable (it still catches touches then, so nothing under it
// is hit).
class Button : public Image {
 public:
  explicit Button(std::string name = "Button") : Image(std::move(name)) {}

  bool interactable = true;
  Color pressedTint = Color::Hex(0xc8c8c8);
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  Signal<> onClick;

  bool Pressed() const { return pressed_; }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = interactable; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override;

 protected:
  Color Tint() const override;
  void OnDisable() override { pressed_ = false; }
  // Runs after onClick on an accepted click (a toggle flips here).
  virtual void Clicked() {}

 private:
  bool pressed_ = false;
};

}  // namespace engine
