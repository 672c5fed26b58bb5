#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game_types.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_node.h"

namespace engine {
class Animator;
class Button;
class Label;
}  // namespace engine

namespace tumo {

// The small log drawn above the scene object of a waiting event: its message,
// a countdown ("1h:5m:0s") or the phase it waits for, and once the time is up
// the finished look; a tap on a finished log collects the event. The box
// widens to its text, and moves aside (or up) so as not to cover a face.
class WaitLogUI : public engine::UiNode {
 public:
  WaitLogUI();

  // Fills the log from the waiting event and names its button by the
  // waiting id; an unknown id leaves it as it is.
  void SetupWaitingEvent(const std::string& wid);
  void ToggleFinished(bool b);
  // Follows refParent on screen and shows the remaining seconds.
  void UpdateInfo(std::int64_t duration);
  // Widens the box to its texts, and sets it above `anchor` (screen pixels,
  // the middle of its bottom edge) clear of every rectangle of keepClearOf.
  void Place(engine::Vec2 anchor);
  // Its rectangle on screen, as last placed.
  engine::Rect ScreenBox() const;

  // The screen rectangles the log must not cover (the faces in the scene).
  std::function<std::vector<engine::Rect>()> keepClearOf;

  std::string WaitingId;
  engine::Animator* waitAnimator = nullptr;  // its bool "Finished" switches the look
  engine::Label* MessageText = nullptr;
  engine::UiNode* TimeTextArea = nullptr;
  engine::Label* TimeText = nullptr;
  engine::Button* button = nullptr;
  engine::NodeRef<engine::Node> refParent;  // the object's wait-log pivot
  std::int64_t TriggerTime = 0;             // Unix seconds
  GameTime UntilGameTime = GameTime::None;
  bool isFinished = false;

 private:
  void OnTap();
  void FitToText();
};

}  // namespace tumo
