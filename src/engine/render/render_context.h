#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/math.h"

struct SDL_Renderer;
struct SDL_Rect;

namespace engine {

class Camera;

// Where one drawing call put something (reference pixels, clipped to what
// showed of it) and a hash of how it drew there.
struct DrawnArea {
  Rect area;
  std::uint64_t look = 0;
  bool operator==(const DrawnArea&) const = default;
};

// A hash of everything a frame would draw, built by drawing the frame with no
// renderer: two frames with the same fingerprint look the same, so the
// second need not be drawn. Each drawing call also lists its area and look,
// so two frames can be compared area by area (see FrameDamage).
struct FrameFingerprint {
  static constexpr std::uint64_t kStart = 14695981039346656037ull;
  std::uint64_t value = kStart;
  std::vector<DrawnArea> areas;
  // The clip in force: areas are cut to it, and it is part of their look.
  std::optional<Rect> clip;
  // When set, sprites are checked for a texture in this renderer at the
  // context's pixel scale; those with none are asked of the worker and counted.
  SDL_Renderer* textures = nullptr;
  int picturesMissing = 0;

  void Mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      look_ ^= bytes[i];
      look_ *= 1099511628211ull;
    }
  }
  template <typename T>
  void Add(const T& v) {
    Mix(&v, sizeof v);
  }
  // Ends one drawing call, which covered `area` (its bounds before clipping).
  void Drawn(Rect area);

 private:
  std::uint64_t look_ = kStart;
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
  // A sprite not yet rasterized at its drawn size is made on a worker, and
  // meanwhile shows another size of it, scaled, or nothing (windows after
  // their first frame; never screenshots).
  bool standIns = false;
  // The part of the frame being drawn again (null: all of it); clips start inside it.
  const SDL_Rect* area = nullptr;
};

// Fills a rectangle (reference pixels) with a colour, blended, times the context's opacity.
void FillRect(RenderContext& context, Rect rect, Color color);

// The bounds of `rect` turned by `degrees` about `center` (a fraction of the
// rectangle from its top left).
Rect TurnedBounds(Rect rect, float degrees, Vec2 center);

}  // namespace engine
