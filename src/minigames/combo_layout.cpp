/*
 * Builds the badge and its two stacked count texts once, then SetCombo alone changes them, so both
 * texts and the badge's visibility follow one number.
 */
#include "minigames/combo_layout.h"

#include <string>

#include "minigames/mini_game_instance.h"
#include "widgets/palette.h"

namespace tumo {

ComboLayout::ComboLayout(std::string name) : engine::UiNode(std::move(name)) {
  size = {320, 140};
  ComboObj = Add<engine::Image>("ComboObj");
  ComboObj->size = size;
  ComboObj->raycastTarget = false;
  ComboObj->sprite = MiniGameInstance::Sprite("ComboBadge");
  auto text = [&](const char* name, engine::Color color, int fontSize, engine::Vec2 offset) {
    auto* label = ComboObj->Add<engine::Label>(name);
    label->size = size;
    label->SetLocalPosition(offset);
    label->fontSize = fontSize;
    label->bold = true;
    label->color = color;
    label->alignment = engine::HorizontalAlign::Center;
    label->verticalAlignment = engine::VerticalAlign::Middle;
    return label;
  };
  // The outer text is added first and set 4 units off on both axes, so its edge shows from behind
  // the face text.
  ComboText_Outer = text("ComboText_Outer", palette::kGameInk, 64, {4, 4});
  ComboText_Inner = text("ComboText_Inner", palette::kGameCream, 64, {0, 0});
  // Needs both labels to exist, since it writes to them; 0 starts the badge hidden.
  SetCombo(0);
}

void ComboLayout::SetCombo(std::int32_t i) {
  shown_ = i;
  ComboObj->SetActive(i > 0);
  const std::string text = std::to_string(i);
  ComboText_Outer->text = text;
  ComboText_Inner->text = text;
}

}  // namespace tumo
