#pragma once

#include "engine/core/signal.h"
#include "engine/ui/button.h"

namespace engine {

// An on/off switch: a click flips it; its checkmark (a child image, made with
// the toggle and replaceable) is shown exactly while it is on.
class Toggle : public Button {
 public:
  explicit Toggle(std::string name = "Toggle");

  Signal<bool> onValueChanged;
  NodeRef<UiNode> checkmark;

  bool IsOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

 protected:
  void Clicked() override { SetIsOn(!isOn_); }
  void Start() override { ShowCheckmark(); }

 private:
  void ShowCheckmark();
  bool isOn_ = false;
};

}  // namespace engine
