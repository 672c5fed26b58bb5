#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/math.h"
#include "engine/scene/node.h"

namespace engine {

struct RenderContext;
class Camera;
class Outline;

// Draws a sprite in the world tree. World nodes are drawn by sorting layer,
// then order in layer, then tree order; the sprite's pivot sits at the
// node's world position and its size is its world size times the node's scale.
class SpriteRenderer : public Node {
 public:
  // The sorting layers, back to front.
  static const std::vector<std::string>& SortingLayers();
  // Index of a layer name in SortingLayers(), or -1.
  static int SortingLayerIndex(std::string_view name);

  explicit SpriteRenderer(std::string name = "SpriteRenderer") : Node(std::move(name)) {}

  SpritePtr sprite;
  Color color = Color::White();
  float opacity = 1;
  bool flipX = false;
  int orderInLayer = 0;

  const std::string& SortingLayer() const;
  int SortingLayerIndex() const { return layer_; }
  // An unknown name is logged and leaves the layer unchanged.
  void SetSortingLayer(std::string_view name);

  // The sprite's world rectangle before rotation (x, y: bottom left corner).
  Rect WorldRect() const;
  // The sprite's rectangle on screen (reference pixels) before rotation.
  Rect ScreenRect(const Camera& camera) const;
  // Sum of the rotations up the tree, degrees counter-clockwise.
  float WorldRotation() const;
  // The outlines drawn around this sprite: active Outline children.
  std::vector<Outline*> Outlines() const;

  // Draws the outlines, then the sprite, through the camera of the context.
  virtual void Draw(RenderContext& context);

 private:
  int layer_ = 1;  // "Default"
};

}  // namespace engine
