#pragma once

#include <cstdint>

#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace tumo {

// The combo counter the games show: a badge with the count drawn twice (an
// outline text under the face text), hidden while there is no combo.
class ComboLayout : public engine::UiNode {
 public:
  explicit ComboLayout(std::string name = "ComboLayout");

  engine::Image* ComboObj = nullptr;
  engine::Label* ComboText_Outer = nullptr;
  engine::Label* ComboText_Inner = nullptr;

  // ComboObj shows exactly when i is above 0; both texts show i.
  void SetCombo(std::int32_t i);
  std::int32_t Shown() const { return shown_; }

 private:
  std::int32_t shown_ = 0;
};

}  // namespace tumo
