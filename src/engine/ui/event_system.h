#pragma once

#include "engine/app/input.h"

namespace engine {

class Node;
class Camera;

// Dispatches the frame's pointer: a press first ray-casts the screen tree
// (top-most touch target); only when nothing there is hit are the world's 2D
// colliders tested, front-most first.
class EventSystem {
 public:
  void Process(const PointerState& pointer, Node& screen, Node& world, const Camera& camera);
  // True when the pointer is over an interface element this frame.
  bool PointerOverUi() const { return overUi_; }

 private:
  bool overUi_ = false;
};

}  // namespace engine
