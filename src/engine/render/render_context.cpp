/*
 * Fills one rectangle, or hashes it when the context has no renderer; a transparent or empty one
 * is skipped in both cases.
 */
#include "engine/render/render_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

void FillRect(RenderContext& context, Rect rect, Color color) {
  if (!context.sdl && !context.fingerprint) return;
  const float alpha = std::clamp(color.a * context.opacity, 0.f, 1.f);
  if (alpha <= 0 || rect.w <= 0 || rect.h <= 0) return;
  if (!context.sdl) {
    context.fingerprint->Add(rect);
    context.fingerprint->Add(color);
    context.fingerprint->Add(alpha);
    return;
  }
  // Maps 0 to 1 onto 0 to 255 with rounding: 0.5 gives 127.5, which lround takes to 128.
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  SDL_SetRenderDrawBlendMode(context.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(context.sdl, channel(color.r), channel(color.g), channel(color.b), channel(alpha));
  const SDL_FRect r{rect.x, rect.y, rect.w, rect.h};
  SDL_RenderFillRectF(context.sdl, &r);
}

}  // namespace engine
