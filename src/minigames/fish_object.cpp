/*
 * Runs the two swims as position tweens and reports the end of each through a callback. Both
 * methods stop the running tweens and put the object at the start of their own path, so a swim
 * begins there however far the previous one had got.
 */
#include "minigames/fish_object.h"

#include "engine/tween/tween_manager.h"
#include "minigames/mini_game_instance.h"

namespace tumo {

void FishObject::Appear() {
  engine::TweenManager& tweens = MiniGameInstance::Tweens();
  tweens.KillTweensOf(this);
  SetLocalPosition(HidePos);
  engine::NodeRef<FishObject> self(this);
  tweens.MoveLocal(*this, AppearPos, SwimSeconds).SetEase(engine::Ease::OutSine).OnComplete([self] {
    FishObject* fish = self.Get();
    if (fish && fish->AppearCallBack) fish->AppearCallBack(fish);
  });
}

void FishObject::Hide() {
  if (isCaught) return;
  engine::TweenManager& tweens = MiniGameInstance::Tweens();
  tweens.KillTweensOf(this);
  SetLocalPosition(AppearPos);
  engine::NodeRef<FishObject> self(this);
  tweens.MoveLocal(*this, HidePos, SwimSeconds).OnComplete([self] {
    FishObject* fish = self.Get();
    if (fish && fish->HideCallBack) fish->HideCallBack(fish);
  });
}

}  // namespace tumo
