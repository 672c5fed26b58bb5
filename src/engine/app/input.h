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
};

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
};

}  // namespace engine
