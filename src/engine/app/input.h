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
};

// How far (reference pixels) a press may travel and still be a tap.
inline constexpr float kTapSlop = 10;

// Gathers pointer events between frames (from the window or the Driver) and
// turns them into the frame's PointerState.
class Input {
 public:
  void Press(Vec2 position);
  void Release(Vec2 position);
  void Move(Vec2 position);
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
  // Every movement of a held press counts, also those that frames coalesce.
  void Travel(Vec2 position);
};

}  // namespace engine
