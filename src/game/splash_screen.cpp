/*
 * Runs the black cover of the start, which fades away to reveal what lies under it and fades back
 * in before the next step. ShowSplash and HideSplash are coroutines that step the cover's opacity
 * once a frame and share the masking flag, so a call made during a fade returns at once and is
 * dropped, not queued. Showing a splash other than None adds a scene lock that HideSplash gives
 * back, judging by currentSplash, so the two calls must come in pairs.
 */
#include "game/splash_screen.h"

#include <string>

#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/assets/sprite_sets.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/game.h"
#include "localization/localization_manager.h"
#include "widgets/localized_texts.h"
#include "widgets/palette.h"

namespace tumo {

namespace {

// Above every other layer, the scene mask included: nothing shows through the
// black of the start.
constexpr int kSplashSortOrder = 2000;

}  // namespace

SplashScreen* SplashScreen::ins() {
  Game* game = Game::Current();
  return game ? game->GetSplashScreen() : nullptr;
}

SplashScreen::SplashScreen() : engine::Canvas("SplashScreen") {
  sortOrder = kSplashSortOrder;

  HeadphoneLayer = Add<engine::UiNode>("HeadphoneLayer");
  HeadphoneLayer->Stretch();
  auto* backdrop = HeadphoneLayer->Add<engine::Image>("HeadphoneBackdrop");
  backdrop->Stretch();
  backdrop->color = engine::Color::Hex(0x2b2140);
  auto* icon = HeadphoneLayer->Add<engine::Image>("HeadphoneIcon");
  icon->size = {360, 360};
  icon->SetLocalPosition({0, -180});
  icon->raycastTarget = false;
  if (engine::Engine* e = engine::Engine::Current()) icon->sprite = e->Sprites().Get("CommonUI", "Headphone");
  auto* notice = HeadphoneLayer->Add<engine::Label>("HeadphoneNotice");
  notice->size = {860, 240};
  notice->SetLocalPosition({0, 140});
  notice->fontSize = 56;
  notice->alignment = engine::HorizontalAlign::Center;
  notice->verticalAlignment = engine::VerticalAlign::Middle;
  notice->color = palette::kNoticeCream;
  HeadphoneLayer->SetActive(false);

  // Added after the headphone layer so that the cover draws over it.
  mask = Add<engine::Image>("SplashMask");
  mask->Stretch();
  mask->color = engine::Color::Black();
  mask->raycastTarget = true;
}

SplashScreen::~SplashScreen() = default;

engine::Task SplashScreen::ShowSplash(SplashType splash) {
  if (masking) co_return;
  masking = true;
  SetActive(true);
  currentSplash = splash;
  HeadphoneLayer->SetActive(splash == SplashType::HeadphoneLayer);
  if (splash == SplashType::HeadphoneLayer) {
    auto* notice = static_cast<engine::Label*>(HeadphoneLayer->Find("HeadphoneNotice"));
    notice->text = LocalizedTexts::Text("splash_headphone_notice");
  }
  mask->color = engine::Color::Black();
  mask->opacity = 1;
  while (mask->opacity > 0) {
    // At a MaskSpeed of 2 and 60 frames a second each step is about 0.033, so the fade takes some
    // 30 frames, half a second.
    mask->opacity -= MaskSpeed * engine::Engine::Current()->DeltaTime();
    co_await engine::NextFrame{};
  }
  if (currentSplash != SplashType::None) GameSystem::LockSceneControl += 1;
  // The last step can overshoot below 0, so the value is pinned.
  mask->opacity = 0;
  mask->raycastTarget = false;
  // Showing nothing, the layer steps aside until the next cover.
  if (currentSplash == SplashType::None) SetActive(false);
  masking = false;
}

engine::Task SplashScreen::HideSplash() {
  if (masking) co_return;
  masking = true;
  SetActive(true);
  // Taps are blocked before the fade starts, while the cover is still transparent.
  mask->raycastTarget = true;
  if (currentSplash != SplashType::None) GameSystem::LockSceneControl -= 1;
  mask->color = engine::Color::Black();
  mask->opacity = 0;
  while (mask->opacity < 1) {
    mask->opacity += MaskSpeed * engine::Engine::Current()->DeltaTime();
    co_await engine::NextFrame{};
  }
  mask->opacity = 1;
  // The notice goes only once the cover is opaque, so it is not seen vanishing.
  HeadphoneLayer->SetActive(false);
  masking = false;
}

}  // namespace tumo
