#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"

struct SDL_Renderer;

namespace engine {

struct RenderContext;

// A picture of a sprite set: its source file (SVG, rasterized at the size it
// is drawn, or PNG), its pixel size, pivot (fraction, (0,0) bottom left as in
// world space) and pixels per unit (default 100).
struct Sprite {
  std::string name;
  std::string path;  // the file, as found under the asset folder
  Vec2 pixelSize{};  // natural size in pixels
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  // Size in world units.
  Vec2 WorldSize() const { return pixelSize / pixelsPerUnit; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

// How a sprite is put on screen beyond its rectangle.
struct SpriteDrawOptions {
  bool flipX = false;
  bool flipY = false;
  float angle = 0;            // degrees, clockwise on screen
  Vec2 center{0.5f, 0.5f};    // rotation centre, fraction of the rectangle from its top left
  bool silhouette = false;    // the sprite's shape in the tint's flat colour (outlines)
};

// Draws the sprite into `destination` (reference pixels) with a tint; SVG
// sources are rasterized at the drawn size (cached).
void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint);
void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint,
                const SpriteDrawOptions& options);

// Drops every texture made for this SDL renderer (call before destroying it).
void ReleaseSpriteTextures(SDL_Renderer* renderer);
// Number of textures cached for this SDL renderer (tests, diagnostics).
int CachedSpriteTextureCount(SDL_Renderer* renderer);

}  // namespace engine
