/*
 * Builds one hidden full-screen canvas and reuses it for every video. Play arms a six-second clock
 * and shows the layer; Update runs the clock down and turns the time played into one of three
 * scene states for the animator, whose state-change signal redraws the card. End is the single way
 * out, reached when the clock hits zero or the skip button is tapped, and it hands the result to
 * the callback given to Play.
 */
#include "store/ad_video_layer.h"

#include <cmath>

#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/core/log.h"
#include "engine/scene/animator.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "localization/localization_manager.h"
#include "widgets/localized_texts.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

constexpr engine::Vec2 kCardSize{820, 1040};
constexpr float kCardBounceSeconds = 0.35f;
constexpr float kCardStartScale = 0.82f;

struct CardScene {
  const char* state;
  const char* picture;
  const char* titleKey;
};
// Update picks from this table with an index of 0 to 2 and splits the video by 3, so adding or
// removing a scene means changing those numbers too. The states repeat kCardStates in the header.
constexpr CardScene kScenes[] = {
    {"Bakery", "AdCardBakery", "ad_card_bakery"},
    {"Buns", "AdCardBuns", "ad_card_buns"},
    {"Offer", "AdCardOffer", "ad_card_offer"},
};

// Null when no engine is running; the images then get no sprite.
engine::SpritePtr CommonUI(const char* name) {
  engine::Engine* e = engine::Engine::Current();
  return e ? e->Sprites().Get("CommonUI", name) : nullptr;
}

engine::Label* AddLabel(engine::Node& parent, const char* name, engine::Vec2 size, engine::Vec2 at, int fontSize,
                        engine::Color color) {
  auto* label = parent.Add<engine::Label>(name);
  label->size = size;
  label->SetLocalPosition(at);
  label->fontSize = fontSize;
  label->bold = true;
  label->alignment = engine::HorizontalAlign::Center;
  label->verticalAlignment = engine::VerticalAlign::Middle;
  label->color = color;
  // Labels take no touches, so a tap on the skip button's text is left to the button itself.
  label->raycastTarget = false;
  return label;
}

}  // namespace

AdVideoLayer::AdVideoLayer() : engine::Canvas("AdVideoLayer") {
  sortOrder = kSortOrder;
  // Places below are from the screen's middle.
  auto* root = Add<engine::UiNode>("AdRoot");
  root->Stretch();
  // The backdrop takes every touch that misses the skip button.
  auto* backdrop = root->Add<engine::Image>("AdBackdrop");
  backdrop->Stretch();
  backdrop->sprite = CommonUI("AdBackdrop");
  backdrop->raycastTarget = true;

  card = root->Add<engine::Image>("AdCard");
  card->size = kCardSize;
  card->SetLocalPosition({0, -40});
  card->sprite = CommonUI("AdCard");
  card->raycastTarget = false;
  cardPicture = card->Add<engine::Image>("AdCardPicture");
  cardPicture->size = {560, 560};
  cardPicture->SetLocalPosition({0, -110});
  cardPicture->raycastTarget = false;
  cardTitle = AddLabel(*card, "AdCardTitle", {600, 170}, {0, 360}, 50, palette::kInk);

  cardAnimator = card->Add<engine::Animator>("AdCardAnimator", kScenes[0].state);
  cardAnimator->OnStateChanged.Connect([this](const std::string& state) { ShowCardState(state); });

  countdown = AddLabel(*root, "AdCountdown", {600, 90}, {-200, -860}, 44, palette::kNoticeCream);

  skipButton = root->Add<engine::Button>("SkipButton");
  skipButton->size = {300, 120};
  skipButton->SetLocalPosition({340, -860});
  skipButton->sprite = CommonUI("AdSkip");
  AddLabel(*skipButton, "SkipLabel", {280, 110}, {0, 0}, 48, palette::kInk);
  skipButton->onClick.Connect([this] {
    // A click that comes after the video has ended is dropped, so no second result is reported.
    if (showing_) End(ShowResult::Skipped);
  });

  SetActive(false);
}

void AdVideoLayer::Play(std::function<void(ShowResult)> onEnd) {
  onEnd_ = std::move(onEnd);
  remaining_ = kVideoSeconds;
  // No running video shows -1, so the first RefreshCountdown writes its text even if the last
  // video stopped on the same second.
  shownSecond_ = -1;
  showing_ = true;
  static_cast<engine::Label*>(skipButton->Find("SkipLabel"))->text = LocalizedTexts::Text("ad_skip");
  SetActive(true);
  // The first scene again from the start, whatever the last video ended on.
  cardAnimator->Play("");
  cardAnimator->Play(kScenes[0].state);
  RefreshCountdown();
}

void AdVideoLayer::Update() {
  if (!showing_) return;
  remaining_ -= engine::Engine::Current()->DeltaTime();
  if (remaining_ <= 0) {
    remaining_ = 0;
    End(ShowResult::Finished);
    // End may have run a callback that started the next video, so the rest of this update must not
    // go on with the old one's numbers.
    return;
  }
  const float played = kVideoSeconds - remaining_;
  // Each scene lasts 6 / 3 = 2 seconds: 1.9 seconds played gives 0, 2.5 gives 1, 4.1 gives 2. The
  // cap keeps rounding near the end from reading past the table.
  const int scene = std::min(2, static_cast<int>(played / (kVideoSeconds / 3)));
  cardAnimator->Play(kScenes[scene].state);
  RefreshCountdown();
}

void AdVideoLayer::RefreshCountdown() {
  // Rounded up, so 5.2 seconds left reads 6 and 0 is not shown while the video runs.
  const int second = static_cast<int>(std::ceil(remaining_));
  if (second == shownSecond_) return;
  shownSecond_ = second;
  countdown->text = LocalizationManager::UseParameter(LocalizedTexts::Text("ad_countdown"), {std::to_string(second)});
}

void AdVideoLayer::ShowCardState(const std::string& state) {
  for (const CardScene& scene : kScenes) {
    if (state != scene.state) continue;
    cardPicture->sprite = CommonUI(scene.picture);
    cardTitle->text = LocalizedTexts::Text(scene.titleKey);
    card->SetLocalScale({kCardStartScale, kCardStartScale});
    if (engine::Engine* e = engine::Engine::Current())
      e->Tweens().Scale(*card, {1, 1}, kCardBounceSeconds).SetEase(engine::Ease::OutSine);
  }
}

void AdVideoLayer::End(ShowResult result) {
  showing_ = false;
  SetActive(false);
  // The callback may start the next video.
  std::function<void(ShowResult)> onEnd = std::move(onEnd_);
  // Emptied before the call, not after it, or a callback set by a Play from inside would be wiped.
  onEnd_ = nullptr;
  if (onEnd) onEnd(result);
}

}  // namespace tumo
