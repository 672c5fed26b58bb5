#pragma once

#include <string>

#include "core/game_types.h"
#include "engine/scene/node.h"

namespace engine {
class SpriteRenderer;
}

namespace tumo {

// A clock on a scene's wall or tower: the hour and minute hands over the face
// drawn in the background, turned to the device's local time. The hands move
// by whole minutes, so the frames between two minutes draw nothing new. Its
// pictures are the scene's HourHand and MinuteHand of the time of day.
class WallClock : public engine::Node {
 public:
  explicit WallClock(std::string name = "WallClock") : Node(std::move(name)) {}

  // Where a hand points at a time of day (seconds since local midnight):
  // degrees clockwise from twelve, 0 up to 360.
  static float HourAngle(int daySecond);
  static float MinuteAngle(int daySecond);
  // Where a drawn hand points, read from its turn on screen, as the angles above.
  static float AngleShown(const engine::SpriteRenderer& hand);

  // Takes the hand pictures of the current phase's time of day; other phases
  // (the tutorial's) keep the morning's.
  void ShowPicturesOfPhase();
  // Turns the hands to a time of day.
  void ShowTime(int daySecond);

  SceneId scene = SceneId::None;
  engine::SpriteRenderer* hourHand = nullptr;
  engine::SpriteRenderer* minuteHand = nullptr;

 protected:
  void Start() override;
  void Update() override;

 private:
  int shownMinute_ = -1;  // minute of the day the hands show; -1 before the first
};

}  // namespace tumo
