#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_types.h"
#include "engine/assets/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "widgets/button_sound.h"
#include "widgets/condition_button.h"
#include "widgets/localized_texts.h"

namespace tumo {

// Where a part's pivot sits in its parent, how large the part is, and which
// point of it the pivot is (the middle unless kTopLeft is given).
struct Box {
  engine::Vec2 at;
  engine::Vec2 size;
  engine::Vec2 pivot{0.5f, 0.5f};
};
inline constexpr engine::Vec2 kTopLeft{0, 0};

// How a label sets its text: always in the middle of its height.
struct TextStyle {
  int fontSize = 40;
  engine::Color color = engine::Color::White();
  bool bold = true;
  bool wrap = true;
  engine::HorizontalAlign alignment = engine::HorizontalAlign::Center;
  int minFontSize = 0;  // a text too long for the box is set smaller, down to this size
  bool followsTextSize = false;
  bool richText = true;
};

// Places a column of parts: each Next() answers the place of the next one, a gap below the last.
struct Column {
  engine::Vec2 at;
  float gap = 0;
  engine::Vec2 Next() {
    const engine::Vec2 here = at;
    at.y += gap;
    return here;
  }
};

// Builds the parts of a screen made in code: labels that show a localization
// key, pictures and buttons from one sprite set, each button with its click
// sound and its callback. The labels with a key are kept in Texts(), which the
// screen writes when it opens and refreshes every frame.
class WidgetKit {
 public:
  using SpriteSet = engine::SpritePtr (*)(std::string_view name);

  // A sprite of the common UI set; null when it lacks the name or no game runs.
  static engine::SpritePtr CommonSprite(std::string_view name);

  explicit WidgetKit(SpriteSet sprites = &CommonSprite) : sprites_(sprites) {}

  engine::SpritePtr Sprite(std::string_view name) const { return sprites_(name); }

  // A label; with a key, it shows the key's text once Texts() is written.
  engine::Label* Label(engine::Node* parent, const std::string& name, Box box, const TextStyle& style,
                       const std::string& key = {});
  // A picture that takes taps.
  engine::Image* Image(engine::Node* parent, const std::string& name, Box box, std::string_view sprite = {});
  // A picture drawn inside its box at its own proportions, which taps go through.
  engine::Image* Icon(engine::Node* parent, const std::string& name, Box box, std::string_view sprite);
  // Gives the picture the sprite, or the plain colour where the set lacks it.
  void Paint(engine::Image* image, std::string_view sprite, engine::Color bare) const;

  // A button that plays `sound` (when given) on every click and then calls onClick.
  // Without a sprite name, it is left for Paint.
  template <class B = ConditionButton>
  B* Button(engine::Node* parent, const std::string& name, Box box, std::string_view sprite,
            std::optional<AudioId> sound, std::function<void()> onClick = {}) {
    auto* button = parent->Add<B>(name);
    Place(button, box);
    if (!sprite.empty()) button->sprite = Sprite(sprite);
    if (sound) button->template Add<ButtonSound>(*sound);
    if (onClick) button->onClick.Connect(std::move(onClick));
    return button;
  }

  LocalizedTexts& Texts() { return texts_; }
  const LocalizedTexts& Texts() const { return texts_; }

 private:
  static void Place(engine::UiNode* node, Box box);

  SpriteSet sprites_;
  LocalizedTexts texts_;
};

}  // namespace tumo
