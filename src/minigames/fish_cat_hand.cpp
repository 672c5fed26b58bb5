/*
 * Plays one grab as a chain of tweens started by an animator trigger. CatchAt places the picture
 * and sets the trigger, the change of state runs PlayClip, and PlayClip brings the paw down, calls
 * Catch on arrival and fades it on the way back. The callbacks hold a NodeRef, so they do nothing
 * once the hand is gone.
 */
#include "minigames/fish_cat_hand.h"

#include "engine/tween/tween_manager.h"
#include "minigames/mini_game_instance.h"

namespace tumo {

namespace {
// The paw waits this far above the grab point and reaches down to it.
constexpr float kReach = 260;
}  // namespace

FishCatHand::FishCatHand() : engine::UiNode("FishCatHand") {
  size = {0, 0};
  CatHandRect = Add<engine::Image>("CatHandRect");
  CatHandRect->sprite = MiniGameInstance::Sprite("CatHand");
  CatHandRect->size = {260, 300};
  CatHandRect->preserveAspect = true;
  CatHandRect->raycastTarget = false;
  CatHandRect->SetActive(false);
  CatHandAnimation = Add<engine::Animator>("CatHandAnimation");
  CatHandAnimation->MapTrigger("Catch", "Catch");
  engine::NodeRef<FishCatHand> self(this);
  CatHandAnimation->OnStateChanged.Connect([self](const std::string& state) {
    if (FishCatHand* hand = self.Get()) hand->PlayClip(state);
  });
}

void FishCatHand::CatchAt(engine::Vec2 local) {
  CatHandAnimation->Play("Idle");
  CatHandRect->SetLocalPosition(local);
  CatHandAnimation->SetTrigger("Catch");
}

void FishCatHand::Catch() {
  if (CatchFunc) CatchFunc();
}

void FishCatHand::PlayClip(const std::string& state) {
  if (state != "Catch") return;
  engine::TweenManager& tweens = MiniGameInstance::Tweens();
  engine::Image* paw = CatHandRect;
  // An earlier clip may still be moving or fading the paw, and its tweens would work against the
  // new ones.
  tweens.KillTweensOf(paw);
  // Read before the paw is raised, as CatchAt left the grab point here. A grab at y 100 starts the
  // paw at y -160.
  const engine::Vec2 grab = paw->LocalPosition();
  paw->sprite = MiniGameInstance::Sprite("CatHand");
  paw->opacity = 1;
  paw->SetLocalPosition({grab.x, grab.y - kReach});
  paw->SetActive(true);
  engine::NodeRef<FishCatHand> self(this);
  tweens.MoveLocal(*paw, grab, ReachSeconds).SetEase(engine::Ease::OutSine).OnComplete([self, grab] {
    FishCatHand* hand = self.Get();
    if (!hand) return;
    engine::Image* p = hand->CatHandRect;
    p->sprite = MiniGameInstance::Sprite("CatHandClosed");
    hand->Catch();
    engine::TweenManager& t = MiniGameInstance::Tweens();
    t.MoveLocal(*p, {grab.x, grab.y - kReach}, hand->LeaveSeconds);
    t.Fade(*p, 0, hand->LeaveSeconds).OnComplete([self] {
      FishCatHand* h = self.Get();
      if (!h) return;
      h->CatHandRect->SetActive(false);
      h->CatHandAnimation->Play("Idle");
    });
  });
}

}  // namespace tumo
