#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

struct SDL_Renderer;

namespace engine {

class Camera;

// A hash of everything a frame would draw, built by drawing the frame with no
// renderer: two frames with the same fingerprint look the same, so the
// second need not be drawn.
struct FrameFingerprint {
  std::uint64_t value = 14695981039346656037ull;
  void Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      value ^= bytes[i];
      value *= 1099511628211ull;
    }
  }
  template <typename T>
  void Add(const T& v) {
    Mix(&v, sizeof v);
  }
};

// What a node's Draw gets: the SDL renderer (its logical size is the
// 1080 x 1920 reference, so coordinates are reference pixels, y down), the
// camera for world nodes, and the opacity inherited from the node's parents
// (the node multiplies in its own). DrawSprite and FillRect apply `opacity`.
// With no renderer but a fingerprint, drawing only adds to the fingerprint.
struct RenderContext {
  SDL_Renderer* sdl = nullptr;
  const Camera* camera = nullptr;  // null while drawing the screen tree
  float opacity = 1;
  FrameFingerprint* fingerprint = nullptr;
  // Output pixels per reference pixel: sprites are rasterized at this scale.
  float pixelScale = 1;
  // A sprite not yet rasterized at its drawn size may show another size of it,
  // scaled, while its own size is made on a worker (windows; never screenshots).
  bool standIns = false;
};

// Fills a rectangle (reference pixels) with a colour, blended, times the context's opacity.
void FillRect(RenderContext& context, Rect rect, Color color);

}  // namespace engine
