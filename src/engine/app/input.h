#pragma once

#include "engine/core/math.h"

namespace engine {

// The frame's pointer: mouse and the first touch are one pointer. Positions
// are reference pixels (1080 x 1920, origin top left, y down).
struct PointerState {
  Vec2 position{};
  bool held = false;
  bool downThisFrame = false;
  bool upThisFrame = false;
  Vec2 delta{};  // movement since the previous frame
  // The current (or just ended) press has travelled farther than kTapSlop
  // from where it began: its release is the end of a drag, not a tap.
  bool dragged = false;
  // Reference pixels the mouse wheel turned this frame: positive scrolls the
  // content under the pointer up (towards its end), as a drag upwards would.
  float wheel = 0;
};

// How far (reference pixels) one notch of the mouse wheel scrolls.
inline constexpr float kWheelStep = 120;

// How far (reference pixels) a press may travel and still be a tap.
inline constexpr float kTapSlop = 10;

// Gathers pointer events between frames (from the window or the Driver) and
// turns them into the frame's PointerState.
class Input {
 public:
  void Press(Vec2 position);
  void Release(Vec2 position);
  void Move(Vec2 position);
  // The wheel turned by `notches` (positive: away from the player, which scrolls back towards the top).
  void Wheel(float notches);
  // Called at the start of a frame: what happened since the last one becomes this frame's state.
  void BeginFrame();
  const PointerState& Pointer() const { return pointer_; }

 private:
  PointerState pointer_;
  Vec2 pending_{};
  Vec2 last_{};
  bool pendingHeld_ = false;
  bool pendingDown_ = false;
  bool pendingUp_ = false;
  Vec2 pressAt_{};
  bool pendingDragged_ = false;
  float pendingWheel_ = 0;
  // Every movement of a held press counts, also those that frames coalesce.
  void Travel(Vec2 position);
};

}  // namespace engine
