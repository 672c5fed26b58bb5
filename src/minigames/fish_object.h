#pragma once

#include <functional>

#include "engine/ui/image.h"

namespace tumo {

// One object of the fish game's ring, a fish or a piece of junk: it swims in
// from HidePos to AppearPos and out again, each over a tween, and tells the
// game when it has arrived and when it has gone. Its picture is its own touch
// target, switched on by the game only between the two swims.
class FishObject : public engine::Image {
 public:
  FishObject() : engine::Image("FishObject") { raycastTarget = false; }

  engine::Image* myRenderer = this;
  bool isFish = false;
  bool isCaught = false;
  engine::Vec2 AppearPos{};
  engine::Vec2 HidePos{};
  float SwimSeconds = 0.5f;
  std::function<void(FishObject*)> AppearCallBack;
  std::function<void(FishObject*)> HideCallBack;

  void Appear();
  // Nothing once caught: a caught object stays for the paw.
  void Hide();
};

}  // namespace tumo
