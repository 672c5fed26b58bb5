/*
 * Holds the drawing helpers that serve both real drawing and fingerprinting. FillRect paints when
 * there is a renderer; otherwise it mixes its inputs into the fingerprint and closes the call with
 * Drawn, which records the area and folds the call into the frame's hash.
 */
#include "engine/render/render_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rectangles that do not meet give a width or height of 0, never a negative one.
Rect Intersection(Rect a, Rect b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

void FrameFingerprint::Drawn(Rect area) {
  if (clip) {
    Add(*clip);
    area = Intersection(area, *clip);
  }
  const DrawnArea drawn{area, look_};
  // The call's look is already saved in `drawn`, so look_ serves as scratch space to hash area and
  // look together. Multiplying after the XOR makes the order of calls count. The second reset lets
  // the next call start clean.
  look_ = kStart;
  Add(drawn);
  value ^= look_;
  value *= 1099511628211ull;
  look_ = kStart;
  areas.push_back(drawn);
}

// Turns the four corners about the pivot and takes their extremes: a 10 x 20 rectangle at 0,0
// turned 90 degrees about its middle (5,10) gives about x -5, y 5, 20 wide and 10 high.
Rect TurnedBounds(Rect rect, float degrees, Vec2 center) {
  if (degrees == 0) return rect;
  const float radians = degrees * 3.14159265f / 180;
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 pivot{rect.x + center.x * rect.w, rect.y + center.y * rect.h};
  float x0 = pivot.x, y0 = pivot.y, x1 = pivot.x, y1 = pivot.y;
  for (const Vec2 corner : {Vec2{rect.x, rect.y}, Vec2{rect.x + rect.w, rect.y}, Vec2{rect.x, rect.y + rect.h},
                            Vec2{rect.x + rect.w, rect.y + rect.h}}) {
    const float dx = corner.x - pivot.x, dy = corner.y - pivot.y;
    const float x = pivot.x + dx * c - dy * s, y = pivot.y + dx * s + dy * c;
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void FillRect(RenderContext& context, Rect rect, Color color) {
  if (!context.sdl && !context.fingerprint) return;
  const float alpha = std::clamp(color.a * context.opacity, 0.f, 1.f);
  // Returns before hashing, so a fill that shows nothing leaves no trace in the fingerprint.
  if (alpha <= 0 || rect.w <= 0 || rect.h <= 0) return;
  if (!context.sdl) {
    context.fingerprint->Add(rect);
    context.fingerprint->Add(color);
    // The colour alone lacks the inherited opacity; without this a fading parent would not change
    // the hash.
    context.fingerprint->Add(alpha);
    context.fingerprint->Drawn(rect);
    return;
  }
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  SDL_SetRenderDrawBlendMode(context.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(context.sdl, channel(color.r), channel(color.g), channel(color.b), channel(alpha));
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(context.sdl, &r);
}

}  // namespace engine
