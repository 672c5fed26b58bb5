/*
 * Each value change goes through SetIsOnWithoutNotify, which also refreshes the checkmark; SetIsOn
 * adds an equality check before it and the signal after it, so listeners already see the new
 * state.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/image.h"

namespace engine {

Toggle::Toggle(std::string name) : Button(std::move(name)) {
  auto* mark = Add<Image>("Checkmark");
  mark->raycastTarget = false;
  mark->size = size * 0.7f;
  mark->color = Color::Hex(0x3a7d44);
  checkmark = mark;
  ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (UiNode* mark = checkmark.Get()) mark->SetActive(isOn_);
}

}  // namespace engine
