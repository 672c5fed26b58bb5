#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;

namespace engine {

struct RenderContext;
class RasterCache;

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
// sources are rasterized at the drawn size in output pixels (kept as
// textures, and on disk through the raster cache).
void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint);
void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint,
                const SpriteDrawOptions& options);

// The disk cache pictures are rasterized through (null: in memory only).
void UseRasterCache(RasterCache* cache);
RasterCache* CurrentRasterCache();

// How the textures of one SDL renderer are kept: up to a byte budget, over
// which the textures used longest ago are released (never one the last frame
// drew, nor one of a kept set, such as the HUD's).
struct SpriteTextureBudget {
  std::uint64_t bytes = 24ull << 20;
  std::vector<std::string> keptSets{"CommonUI", "DialogIcon", "GeneralScene"};
};
void SetSpriteTextureBudget(SDL_Renderer* renderer, SpriteTextureBudget budget);

// Before a frame is drawn: takes in the pictures the worker has rasterized
// and returns how many.
int BeginSpriteFrame(SDL_Renderer* renderer);
// After a frame is drawn: releases textures over the budget.
void EndSpriteFrame(SDL_Renderer* renderer);
// Rasterizes these sprites at their natural size times `pixelScale` on a
// worker thread, so that drawing them later finds them ready. `diskOnly`:
// only into the disk cache, after every other picture asked for (a warm-up
// of pictures shown later, which keeps no texture).
void PrepareSprites(SDL_Renderer* renderer, const std::vector<SpritePtr>& sprites, float pixelScale,
                    bool diskOnly = false);
// Waits until the worker has nothing left to do (tests, screenshots).
void FinishPreparingSprites(SDL_Renderer* renderer);

// Drops every texture made for this SDL renderer (call before destroying it).
void ReleaseSpriteTextures(SDL_Renderer* renderer);
// Number of textures cached for this SDL renderer (tests, diagnostics).
int CachedSpriteTextureCount(SDL_Renderer* renderer);
// Bytes of pixels in those textures.
std::uint64_t CachedSpriteTextureBytes(SDL_Renderer* renderer);

}  // namespace engine
