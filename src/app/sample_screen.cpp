/*
 * Fills the engine's world and screen with a small demo whose two halves share nothing but the
 * engine. In the world, a tap starts a pair of tweens that run one after the other. On the canvas,
 * a button's click handler holds the count and rewrites the label from it. Everything is set up
 * once, and after that only taps and clicks change it.
 */
#include "app/sample_screen.h"

#include <string>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/core/log.h"
#include "engine/scene/collider.h"
#include "engine/scene/outline.h"
#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world_pointer_handler.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace tumo {

namespace {

using namespace engine;

// Three lines: English, Chinese and a coin count. The click handler below builds its text in the
// same layout, so a change here usually needs the same change there.
const char* const kGreeting =
    "<b>Welcome to Tumo Town</b>\n欢迎来到<color=#d9480f>图莫镇</color>！\n"
    "<sprite name=coin> <b>0</b> coins · 金币";

// Tumo in the world: a tap on its collider squashes it and springs it back.
class SampleTumo : public SpriteRenderer, public WorldPointerHandler {
 public:
  // Only a reference is kept, so the tween manager has to outlive this node.
  explicit SampleTumo(TweenManager& tweens) : SpriteRenderer("Tumo"), tweens_(tweens) {}

  // The bounce takes 0.35 seconds in all: 0.1 to grow to 1.12 wide and 0.88 high, then 0.25 back
  // to full size. The second tween starts from the first one's completion, so the two never pull
  // on the scale together.
  void OnPointerClick(const PointerEvent&) override {
    // Without this, a second tap would start a squash while the first bounce still drives the same
    // scale.
    if (tweens_.IsTweening(this)) return;  // one bounce at a time
    Log::Info("Sample: Tumo bounces");
    tweens_.Scale(*this, {1.12f, 0.88f}, 0.1f).SetEase(Ease::OutSine).OnComplete([this] {
      tweens_.Scale(*this, {1, 1}, 0.25f).SetEase(Ease::OutSine);
    });
  }

 private:
  TweenManager& tweens_;
};

void BuildWorld(Engine& engine) {
  auto* backdrop = engine.World().Add<SpriteRenderer>("Backdrop");
  backdrop->sprite = engine.Sprites().Get("sample", "backdrop");
  backdrop->SetSortingLayer("Background");
  backdrop->SetLocalScale({1.01f, 1.01f});  // no rounded-off seam at the screen's edges

  auto* tumo = engine.World().Add<SampleTumo>(engine.Tweens());
  tumo->sprite = engine.Sprites().Get("sample", "tumo");  // pivot at its feet
  // With the pivot at the feet, this is where Tumo stands, and the squash lowers the head while
  // the feet stay put.
  tumo->SetLocalPosition({0, -3});
  tumo->SetSortingLayer("Character");
  tumo->Add<Collider>();  // the sprite's box
  auto* outline = tumo->Add<Outline>();
  outline->enabled = true;
  outline->color = Color::Hex(0xffffff);
  outline->width = 0.06f;
}

void BuildCanvas(Engine& engine) {
  auto* canvas = engine.Screen().Add<Canvas>("SampleCanvas");

  auto* label = canvas->Add<Label>("SampleLabel");
  label->iconSet = "sample";
  label->text = kGreeting;
  label->fontSize = 56;
  label->alignment = HorizontalAlign::Center;
  label->color = Color::Hex(0x2b2d42);
  label->size = {960, 320};
  label->SetLocalPosition({540, 300});

  auto* button = canvas->Add<Button>("SampleButton");
  button->color = Color::Hex(0x3a86ff);
  button->size = {560, 150};
  button->SetLocalPosition({540, 1600});
  auto* caption = button->Add<Label>("Caption");
  caption->text = "<b>Tap me</b> · 点我";
  caption->fontSize = 52;
  caption->alignment = HorizontalAlign::Center;
  caption->verticalAlignment = VerticalAlign::Middle;
  caption->Stretch();

  // Hidden until the first click.
  auto* thanks = canvas->Add<Label>("SampleThanks");
  thanks->text = "<color=#2f9e44><b>Thank you!</b> 谢谢！</color>";
  thanks->fontSize = 48;
  thanks->alignment = HorizontalAlign::Center;
  thanks->size = {560, 70};
  thanks->SetLocalPosition({540, 1750});
  thanks->SetActive(false);

  // The count lives inside the handler itself, which is why the lambda is mutable: it starts at 0
  // and carries over from click to click. The label and the thanks line are held as plain
  // pointers, so both must exist for as long as the button can be clicked.
  button->onClick.Connect([label, thanks, clicks = 0]() mutable {
    thanks->SetActive(true);
    ++clicks;
    // The first click reads "Clicked 1 time" and the second "Clicked 2 times". The coin line shows
    // the same number.
    label->text = "<b>Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times") +
                  "</b>\n点了<color=#2f9e44>" + std::to_string(clicks) + "</color>次\n<sprite name=coin> <b>" +
                  std::to_string(clicks) + "</b> coins · 金币";
    Log::Info("Sample: SampleButton clicked " + std::to_string(clicks));
  });
}

}  // namespace

void BuildSampleScreen(Engine& engine) {
  BuildWorld(engine);
  BuildCanvas(engine);
}

}  // namespace tumo
