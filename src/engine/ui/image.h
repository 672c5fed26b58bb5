#pragma once

#include "engine/assets/sprite.h"
#include "engine/ui/ui_node.h"

namespace engine {

// A picture on screen: a sprite stretched over the node's rectangle (or fitted
// in it with preserveAspect), or a plain rectangle of its colour without one.
// It is a touch target by default.
class Image : public UiNode {
 public:
  explicit Image(std::string name = "Image") : UiNode(std::move(name)) { raycastTarget = true; }

  SpritePtr sprite;
  bool preserveAspect = false;

  // Where the sprite is drawn: the node's rectangle, or with preserveAspect
  // the largest rectangle of the sprite's shape centred in it.
  Rect DrawRect() const;
  void Draw(RenderContext& context) override;

 protected:
  // Multiplied into the colour when drawing (a pressed button darkens).
  virtual Color Tint() const { return Color::White(); }
};

}  // namespace engine
