/*
 * Gathers pointer events into pending fields as they arrive; BeginFrame then publishes them as one
 * PointerState and clears the press, release and wheel amounts, while position, held and dragged
 * carry over.
 */
#include "engine/app/input.h"

namespace engine {

void Input::Press(Vec2 position) {
  pending_ = position;
  pressAt_ = position;
  pendingDragged_ = false;
  pendingDown_ = true;
  pendingHeld_ = true;
}

void Input::Release(Vec2 position) {
  // Must come before pendingHeld_ is cleared, or the last stretch of the press would not count
  // towards a drag.
  Travel(position);
  pending_ = position;
  pendingUp_ = true;
  pendingHeld_ = false;
}

void Input::Move(Vec2 position) {
  Travel(position);
  pending_ = position;
}

// Notches add up until the next frame: 1 and then 2 give -360.
void Input::Wheel(float notches) { pendingWheel_ -= notches * kWheelStep; }

void Input::Travel(Vec2 position) {
  if (!pendingHeld_) return;
  const Vec2 d = position - pressAt_;
  if (d.x * d.x + d.y * d.y > kTapSlop * kTapSlop) pendingDragged_ = true;
}

void Input::BeginFrame() {
  pointer_.delta = pending_ - last_;
  last_ = pending_;
  pointer_.position = pending_;
  pointer_.downThisFrame = pendingDown_;
  pointer_.upThisFrame = pendingUp_;
  // A press and release between two frames still counts as held for this frame.
  pointer_.held = pendingHeld_ || (pendingDown_ && pendingUp_);
  pointer_.dragged = pendingDragged_;
  pointer_.wheel = pendingWheel_;
  pendingWheel_ = 0;
  pendingDown_ = pendingUp_ = false;
}

}  // namespace engine
