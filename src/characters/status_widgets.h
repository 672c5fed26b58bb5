#pragma once

// Small builders shared by the status, skin and naming screens: children
// placed by their top left corner in the parent's rectangle, at the 1080 x
// 1920 reference size, and the common interface sprites they draw.
#include <string>

#include "characters/sprite_atlas_manager.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"
#include "widgets/palette.h"

namespace tumo::status_widgets {

// A child of `parent` whose top left corner sits at (r.x, r.y) of the parent's rectangle.
template <class T, class... Args>
T* Place(engine::Node* parent, engine::Rect r, Args&&... args) {
  auto* node = parent->Add<T>(std::forward<Args>(args)...);
  node->pivot = {0, 0};
  const auto* ui = dynamic_cast<engine::UiNode*>(parent);
  const engine::Vec2 origin = ui ? ui->pivot * ui->size : engine::Vec2{};
  node->SetLocalPosition(engine::Vec2{r.x, r.y} - origin);
  node->size = {r.w, r.h};
  return node;
}

inline engine::SpritePtr CommonUI(const std::string& name) {
  SpriteAtlasManager* atlas = SpriteAtlasManager::ins();
  return atlas ? atlas->GetCommonUI(name) : nullptr;
}

// A picture of the common interface set that lets touches through.
inline engine::Image* Picture(engine::Node* parent, const std::string& name, engine::Rect r, const std::string& sprite) {
  auto* image = Place<engine::Image>(parent, r, name);
  image->sprite = CommonUI(sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

inline engine::Label* Text(engine::Node* parent, const std::string& name, engine::Rect r, int fontSize,
                           engine::HorizontalAlign align = engine::HorizontalAlign::Left) {
  auto* label = Place<engine::Label>(parent, r, name);
  label->fontSize = fontSize;
  label->color = palette::kInk;
  label->alignment = align;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  return label;
}

// A button drawn with a common interface sprite that clicks with a sound; a
// ConditionButton (it obeys the tutorial's tap lock) unless another kind is asked for.
template <class B = ConditionButton>
B* IconButton(engine::Node* parent, const std::string& name, engine::Rect r, const std::string& sprite,
              AudioId sound = AudioId::positive_click_weak) {
  auto* button = Place<B>(parent, r, name);
  button->sprite = CommonUI(sprite);
  button->preserveAspect = true;
  if (!button->sprite) button->color = engine::Color::Hex(0xf0648f);
  button->template Add<ButtonSound>(sound);
  return button;
}

}  // namespace tumo::status_widgets
