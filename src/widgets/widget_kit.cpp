/*
 * Each builder adds a node to the given parent, sets its box through Place and then fills in what
 * is particular to its kind. Sprites are looked up by name through the kit's sprite set, and a
 * failed lookup leaves a null sprite.
 */
#include "widgets/widget_kit.h"

#include "core/game_services.h"
#include "engine/ui/image.h"

namespace tumo {

engine::SpritePtr WidgetKit::CommonSprite(std::string_view name) {
  GameServices* game = GameServices::Current();
  if (!game || !game->Hooks().sprites.GetCommonUI) return nullptr;
  return game->Hooks().sprites.GetCommonUI(name);
}

void WidgetKit::Place(engine::UiNode* node, Box box) {
  node->SetLocalPosition(box.at);
  node->size = box.size;
  node->pivot = box.pivot;
}

engine::Label* WidgetKit::Label(engine::Node* parent, const std::string& name, Box box, const TextStyle& style,
                                const std::string& key) {
  auto* label = parent->Add<engine::Label>(name);
  Place(label, box);
  label->fontSize = style.fontSize;
  label->minFontSize = style.minFontSize;
  label->followsTextSize = style.followsTextSize;
  label->bold = style.bold;
  label->wrap = style.wrap;
  label->richText = style.richText;
  label->alignment = style.alignment;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  label->color = style.color;
  // Without a key the label is not registered in texts_, so its text is the caller's to set.
  if (!key.empty()) texts_.Add(label, key);
  return label;
}

engine::Image* WidgetKit::Image(engine::Node* parent, const std::string& name, Box box, std::string_view sprite) {
  auto* image = parent->Add<engine::Image>(name);
  Place(image, box);
  // An empty name skips the lookup, leaving the sprite to be set later, for example by Paint.
  if (!sprite.empty()) image->sprite = Sprite(sprite);
  return image;
}

engine::Image* WidgetKit::Icon(engine::Node* parent, const std::string& name, Box box, std::string_view sprite) {
  engine::Image* image = Image(parent, name, box, sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

void WidgetKit::Paint(engine::Image* image, std::string_view sprite, engine::Color bare) const {
  // The lookup comes first because its result decides the colour: a found sprite keeps the image's
  // present colour.
  image->sprite = Sprite(sprite);
  if (!image->sprite) image->color = bare;
}

}  // namespace tumo
