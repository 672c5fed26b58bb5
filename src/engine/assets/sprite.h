#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct RenderContext;

// A picture of a sprite set: its source file (SVG, rasterized at the size it
// is drawn, or PNG), its pixel size, pivot (fraction, (0,0) bottom left as in
// world space) and pixels per unit (default 100).
struct Sprite {
  std::string name;
  std::string path;  // file in the asset folder
  Vec2 pixelSize{};  // natural size in pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // Size in world units.
  Vec2 WorldSize() const { return pixelSize / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// Draws the sprite into `destination` (reference pixels) with a tint; SVG
// sources are rasterized at the drawn size (cached).
void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint);

}  // namespace engine
