/*
 * Answers whether a world point hits a node's box, what world rectangle it covers, and which nodes
 * supply its drawing order and pointer handling. The box comes from the parent's sprite when
 * useSpriteSize is on and there is one, otherwise from the collider's own offset and size.
 */
#include "engine/scene/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/sprite_renderer.h"
#include "engine/scene/world_pointer_handler.h"

namespace engine {

bool Collider::HitTest(Vec2 worldPoint) const {
  auto* renderer = dynamic_cast<SpriteRenderer*>(Parent());
  if (useSpriteSize && renderer && renderer->sprite) {
    // The box of the sprite in the renderer's own space (its pivot at the origin).
    const Sprite& s = *renderer->sprite;
    const Vec2 size = s.WorldSize();
    // Flipping mirrors the box around the pivot: a pivot of 0.25 becomes 0.75, so a sprite 4 wide
    // spans -3 to 1 instead of -1 to 3.
    const float px = renderer->flipX ? 1 - s.pivot.x : s.pivot.x;
    const Vec2 local = renderer->WorldToLocal(worldPoint);
    // The upper edges are excluded, unlike the own-size box below, which includes its edges.
    return local.x >= -px * size.x && local.x < (1 - px) * size.x && local.y >= -s.pivot.y * size.y &&
           local.y < (1 - s.pivot.y) * size.y;
  }
  const Vec2 local = WorldToLocal(worldPoint) - offset;
  return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2;
}

Rect Collider::WorldBox() const {
  Vec2 low, high;
  auto* renderer = dynamic_cast<SpriteRenderer*>(Parent());
  if (useSpriteSize && renderer && renderer->sprite) {
    const Sprite& s = *renderer->sprite;
    const Vec2 size = s.WorldSize();
    const float px = renderer->flipX ? 1 - s.pivot.x : s.pivot.x;
    low = renderer->LocalToWorld({-px * size.x, -s.pivot.y * size.y});
    high = renderer->LocalToWorld({(1 - px) * size.x, (1 - s.pivot.y) * size.y});
  } else {
    low = LocalToWorld(offset - size * 0.5f);
    high = LocalToWorld(offset + size * 0.5f);
  }
  // A negative scale can swap the corners, so they are sorted to keep width and height from going
  // negative.
  const Vec2 a{std::min(low.x, high.x), std::min(low.y, high.y)};
  const Vec2 b{std::max(low.x, high.x), std::max(low.y, high.y)};
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

SpriteRenderer* Collider::SortingSource() const {
  for (Node* n = Parent(); n; n = n->Parent())
    if (auto* r = dynamic_cast<SpriteRenderer*>(n)) return r;
  return sortedAs;
}

// The search starts at the collider itself; a handler that declines the pointer is passed over and
// the climb goes on.
Node* Collider::HandlerNode() {
  for (Node* n = this; n; n = n->Parent())
    if (auto* h = dynamic_cast<WorldPointerHandler*>(n); h && h->HandlesPointer()) return n;
  return nullptr;
}

WorldPointerHandler* Collider::Handler() { return dynamic_cast<WorldPointerHandler*>(HandlerNode()); }

}  // namespace engine
