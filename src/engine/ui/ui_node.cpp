/*
 * Screen rectangle and opacity are worked out from the ancestors on each call, while Stretch
 * copies the parent's size once, so a later resize needs another call.
 */
#include "engine/ui/ui_node.h"

namespace engine {

Rect UiNode::ScreenRect() const {
  const Vec2 scale = WorldScale();
  const Vec2 scaled = size * scale;
  // With the pivot at x 100, a scaled width of 200 and pivot 0.5, the left edge is 0.
  const Vec2 origin = WorldPosition() - pivot * scaled;
  return {origin.x, origin.y, scaled.x, scaled.y};
}

float UiNode::EffectiveOpacity() const {
  float o = opacity;
  for (Node* p = Parent(); p; p = p->Parent())
    if (auto* ui = dynamic_cast<UiNode*>(p)) o *= ui->opacity;
  return o;
}

void UiNode::Stretch() {
  auto* parent = dynamic_cast<UiNode*>(Parent());
  if (!parent) {
    SetLocalPosition({0, 0});
    pivot = {0, 0};
    size = {1080, 1920};
    return;
  }
  size = parent->size;
  // The parent's space has its origin at its pivot.
  SetLocalPosition((pivot - parent->pivot) * parent->size);
}

}  // namespace engine
