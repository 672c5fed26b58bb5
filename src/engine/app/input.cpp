#include "engine/app/input.h"

namespace engine {

void Input::Press(Vec2 position) {
  pending_ = position;
  pendingDown_ = true;
  pendingHeld_ = true;
}

void Input::Release(Vec2 position) {
  pending_ = position;
  pendingUp_ = true;
  pendingHeld_ = false;
}

void Input::Move(Vec2 position) { pending_ = position; }

void Input::BeginFrame() {
  pointer_.delta = pending_ - last_;
  last_ = pending_;
  pointer_.position = pending_;
  pointer_.downThisFrame = pendingDown_;
  pointer_.upThisFrame = pendingUp_;
  // A press and release between two frames still counts as held for this frame.
  pointer_.held = pendingHeld_ || (pendingDown_ && pendingUp_);
  pendingDown_ = pendingUp_ = false;
}

}  // namespace engine
