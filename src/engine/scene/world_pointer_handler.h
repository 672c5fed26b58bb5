#pragma once

#include "engine/ui/ui_node.h"

namespace engine {

// What a world object implements to be told of the pointer on its 2D
// collider (the collider's node or one of its ancestors). The events are
// those of the screen: positions in reference pixels.
class WorldPointerHandler {
 public:
  virtual ~WorldPointerHandler() = default;
  // False lets the event go on to the next ancestor.
  virtual bool HandlesPointer() const { return true; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  // A release over the collider that received the press.
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
};

}  // namespace engine
