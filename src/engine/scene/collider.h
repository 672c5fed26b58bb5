#pragma once

#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteRenderer;
class WorldPointerHandler;

// A 2D box that the pointer hits in the world. Under a SpriteRenderer with
// useSpriteSize it covers the parent's sprite; otherwise a box of `size`
// centred at `offset` in its own space. Front-most colliders are hit first:
// the sorting layer and order of their sprite renderer (the nearest one up the
// tree, else `sortedAs`), then tree order.
class Collider : public Node {
 public:
  explicit Collider(std::string name = "Collider") : Node(std::move(name)) {}

  bool useSpriteSize = true;
  Vec2 size{1, 1};  // world units, when not from the sprite
  Vec2 offset{};
  // The renderer whose sorting it takes when no sprite renderer is above it
  // (a touch area beside the pictures it stands for); null: none.
  SpriteRenderer* sortedAs = nullptr;

  // True when the world point lies inside the box.
  bool HitTest(Vec2 worldPoint) const;
  // The box in world units: x, y its lower left corner (world y points up).
  Rect WorldBox() const;
  // The sprite renderer that sets its sorting, or null.
  SpriteRenderer* SortingSource() const;
  // The handler of its events: its own node or the nearest ancestor that
  // implements WorldPointerHandler and handles the pointer; null if none.
  WorldPointerHandler* Handler();
  // Node of the handler (for weak references), or null.
  Node* HandlerNode();
};

}  // namespace engine
