/*
 * Builds the purchase overlay and fades it in and out. GameSystem::LockSceneControl is a shared
 * count, so each path through Open and Close must take off exactly what it added.
 */
#include "store/loading_purchase_screen.h"

#include "characters/sprite_atlas_manager.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/ui/image.h"

namespace tumo {

LoadingPurchaseScreen::LoadingPurchaseScreen() : CanvasUI("LoadingPurchaseScreen") {
  sortOrder = kSortOrder;
  pivot = {0, 0};
  size = {1080, 1920};
  Cover = Add<engine::Image>("PurchaseCover");
  Cover->pivot = {0, 0};
  Cover->size = size;
  Cover->color = engine::Color::Hex(0x2a1c14);
  Ring = Add<engine::Image>("PurchaseRing");
  Ring->size = {260, 260};
  Ring->SetLocalPosition({540, 960});
  Ring->raycastTarget = false;
  if (SpriteAtlasManager* atlas = SpriteAtlasManager::ins()) Ring->sprite = atlas->GetCommonUI("purchase_ring");
  // Starts hidden, as Open returns at once for an active overlay.
  SetActive(false);
}

void LoadingPurchaseScreen::Open() {
  // An overlay that is fading out is still active, so Open does nothing until that fade has ended.
  if (fadeIn_.IsActive() || ActiveSelf()) return;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  ++GameSystem::LockSceneControl;
  opacity = 0;
  SetAsLastSibling();
  SetActive(true);
  fadeIn_ = engine->Tweens().Fade(*this, kShownOpacity, kFadeSeconds).OnComplete([] { --GameSystem::LockSceneControl; });
}

void LoadingPurchaseScreen::Close() {
  if (!ActiveSelf()) return;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  // A fade-in cut short gives its lock count back here, as its end would have.
  if (fadeIn_.IsActive()) {
    fadeIn_.Kill();
    --GameSystem::LockSceneControl;
  }
  // A second Close during the fade-out must not add another lock count.
  if (fadeOut_.IsActive()) return;
  ++GameSystem::LockSceneControl;
  fadeOut_ = engine->Tweens().Fade(*this, 0, kFadeSeconds).OnComplete([this] {
    SetActive(false);
    --GameSystem::LockSceneControl;
  });
}

// Scaling by the frame time keeps the speed even: a frame of 0.05 seconds turns the ring by 12.
void LoadingPurchaseScreen::Update() {
  if (engine::Engine* engine = engine::Engine::Current())
    Ring->SetLocalRotation(Ring->LocalRotation() + 240 * engine->DeltaTime());
}

}  // namespace tumo
