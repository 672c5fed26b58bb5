#include "tutorial/scene_mask.h"

#include <algorithm>
#include <cmath>

#include "characters/sprite_atlas_manager.h"
#include "core/enum_names.h"
#include "core/game_services.h"
#include "core/game_hooks.h"
#include "core/game_system.h"
#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/scene/collider.h"
#include "engine/ui/button.h"
#include "widgets/highlight_layer.h"
#include "world/scene_manager.h"
#include "world/scene_object.h"

namespace tumo {

namespace {

// The arrow picture: 160 x 96 reference pixels, its tip at the left middle.
constexpr engine::Vec2 kArrowSize{160, 96};

// The first node of type T in the subtree of node (node included), depth first.
template <class T>
T* FirstInTree(engine::Node* node) {
  if (!node) return nullptr;
  if (auto* found = dynamic_cast<T*>(node)) return found;
  for (const auto& child : node->Children())
    if (T* found = FirstInTree<T>(child.get())) return found;
  return nullptr;
}

engine::Color White(float alpha) { return {1, 1, 1, alpha}; }

}  // namespace

SceneMask::SceneMask(GameServices& game) : engine::Canvas("SceneMask"), hooks_(game.Hooks()) {
  engine::Node& screen = game.Engine().Screen();
  sortOrder = kMaskSortOrder;
  mask = Add<engine::Image>("Mask");
  mask->Stretch();
  mask->color = White(0);
  mask->raycastTarget = false;

  // The arrow's layer has its origin at the screen's middle, as the mask has.
  arrowLayer_ = screen.Add<engine::Canvas>("PointerArrow");
  arrowLayer_->sortOrder = kArrowSortOrder;
  auto* centre = arrowLayer_->Add<engine::UiNode>("ArrowRoot");
  centre->Stretch();
  auto* picture = centre->Add<engine::Image>("Arrow");
  picture->raycastTarget = false;
  picture->size = kArrowSize;
  picture->pivot = {0, 0.5f};
  picture->SetActive(false);
  arrow = picture;

  wiring_ = game.Connect(*this);
}

SceneMask::~SceneMask() {
  wiring_.Clear();
  if (engine::Canvas* layer = arrowLayer_.Get()) layer->Destroy();
}

SceneMask* SceneMask::ins() {
  GameServices* game = GameServices::Current();
  return game ? game->GetSceneMask() : nullptr;
}

void SceneMask::Start() {
  // A second mask leaves the first in charge.
  if (ins() != this) {
    Destroy();
    return;
  }
  if (SpriteAtlasManager* atlas = SpriteAtlasManager::ins()) {
    // A white cover shows the picture as drawn, a black one darkens it to black.
    mask->sprite = atlas->GetCommonUI("LoadingCover");
    arrow->sprite = atlas->GetCommonUI("Arrow");
  }
}

// ------------------------------------------------------------------ the cover

void SceneMask::HoldCover() {
  mask->raycastTarget = true;
  ++GameSystem::LockSceneControl;
}

void SceneMask::ReleaseCover() {
  mask->raycastTarget = false;
  --GameSystem::LockSceneControl;
}

engine::Task SceneMask::MaskOn(LoadingScreenType type) {
  if (masking) co_return;
  masking = true;
  screenType = type;
  HoldCover();
  engine::Log::Info("Mask On: " + EnumNameString(type));
  switch (type) {
    case LoadingScreenType::Black:
      mask->color = engine::Color::Black();
      masking = false;
      co_await engine::NextFrame{};
      break;
    case LoadingScreenType::Normal:
      while (mask->color.a < 1) {
        mask->color = White(mask->color.a + MaskSpeed * engine::Engine::Current()->DeltaTime());
        co_await engine::NextFrame{};
      }
      mask->color = White(1);
      masking = false;
      break;
    case LoadingScreenType::None:
      masking = false;
      co_await engine::NextFrame{};
      break;
  }
}

engine::Task SceneMask::MaskOff() {
  if (masking) co_return;
  masking = true;
  engine::Log::Info("Mask Off: " + EnumNameString(screenType));
  if (screenType == LoadingScreenType::Normal || screenType == LoadingScreenType::Black) {
    const float c = screenType == LoadingScreenType::Normal ? 1.f : 0.f;
    while (mask->color.a > 0) {
      mask->color = {c, c, c, mask->color.a - MaskSpeed * engine::Engine::Current()->DeltaTime()};
      co_await engine::NextFrame{};
    }
    mask->color = White(0);
  }
  ReleaseCover();
  masking = false;
  co_await engine::NextFrame{};
}

// ------------------------------------------------------------------ the arrow

void SceneMask::Follow(engine::Node* target, engine::Node* lockHolder) {
  arrowFollow = target;
  if (lockHolder) GameSystem::LockButtonObject = lockHolder;
  else GameSystem::LockButtonObject.Reset();
}

void SceneMask::SetArrow(engine::Node* obj) {
  engine::Button* button = FirstInTree<engine::Button>(obj);
  Follow(button, button);
}

void SceneMask::SetArrow(const std::string& objectName) {
  arrowObjectName = objectName;
  Follow(nullptr, nullptr);
  UpdateArrow();
}

void SceneMask::UpdateArrow() {
  if (engine::Node* followed = arrowFollow.Get(); followed && followed->ActiveInHierarchy()) return;
  SceneManager* scenes = SceneManager::ins();
  SceneObject* object = scenes ? scenes->FindSceneObject(arrowObjectName) : nullptr;
  // A scene object's touch area answers the button lock as the object itself.
  if (auto* collider = FirstInTree<engine::Collider>(object)) Follow(collider, object);
}

void SceneMask::RemoveArrow() {
  arrowObjectName.clear();
  Follow(nullptr, nullptr);
  arrow->SetActive(false);
}

void SceneMask::LateUpdate() {
  engine::Node* followed = arrowFollow.Get();
  // While a chat shows, its box takes every tap and the arrow would lie over
  // it: the arrow waits for the chat to close.
  const bool chatOpen = Ask(hooks_.dialogue.IsInDialogue, false);
  if (!followed || !followed->ActiveInHierarchy() || chatOpen) {
    arrow->SetActive(false);
    return;
  }
  arrow->SetActive(true);
  // A screen element is placed in reference pixels; a scene object in the world.
  engine::Engine& engine = *engine::Engine::Current();
  const engine::Vec2 onScreen = dynamic_cast<engine::UiNode*>(followed)
                                    ? followed->WorldPosition()
                                    : engine.MainCamera().WorldToScreen(followed->WorldPosition());
  engine::Vec2 local = arrow->Parent()->WorldToLocal(onScreen);
  // The picture lies toward the middle of the screen, its tip on the target.
  arrow->SetLocalScale({local.x < 0 ? 1.f : -1.f, 1});
  const float half = mask->size.x / 2;
  local.x = std::clamp(local.x, -half, half);
  arrow->SetLocalPosition(local);
  // It bobs: the picture draws back from the target and returns, its place
  // staying on the target (the pivot carries the offset, mirrored with it).
  arrow->pivot = {-BobOffset(engine.Time()) / kArrowSize.x, 0.5f};
}

float SceneMask::BobOffset(double time) {
  constexpr double kTwoPi = 6.283185307179586;
  return kBobPixels * 0.5f * static_cast<float>(1 - std::cos(kTwoPi * time / kBobSeconds));
}

}  // namespace tumo
