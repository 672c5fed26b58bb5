#pragma once

#include "engine/core/math.h"

struct SDL_Renderer;

namespace engine {

class Camera;

// What a node's Draw gets: the SDL renderer (its logical size is the
// 1080 x 1920 reference, so coordinates are reference pixels, y down), the
// camera for world nodes, and the opacity inherited from the node's parents
// (the node multiplies in its own). DrawSprite and FillRect apply `opacity`.
struct RenderContext {
  SDL_Renderer* sdl = nullptr;
  const Camera* camera = nullptr;  // null while drawing the screen tree
  float opacity = 1;
};

// Fills a rectangle (reference pixels) with a colour, blended, times the context's opacity.
void FillRect(RenderContext& context, Rect rect, Color color);

}  // namespace engine
