#pragma once

#include <functional>

#include "engine/scene/animator.h"
#include "engine/ui/image.h"

namespace tumo {

// The cat's paw of the fish game. Its animator's "Catch" trigger plays the
// catch clip: the paw reaches down open onto the place it was put at, closes
// (calling Catch, so the game scores at that moment) and pulls away.
class FishCatHand : public engine::UiNode {
 public:
  FishCatHand();

  std::function<void()> CatchFunc;
  engine::Image* CatHandRect = nullptr;  // the paw's picture, placed at the grab
  engine::Animator* CatHandAnimation = nullptr;
  float ReachSeconds = 0.2f;
  float LeaveSeconds = 0.3f;

  // Puts the paw over a point of the play area (the pool's space) and starts
  // the catch clip.
  void CatchAt(engine::Vec2 local);
  void Catch();

 private:
  void PlayClip(const std::string& state);
};

}  // namespace tumo
