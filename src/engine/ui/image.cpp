/*
 * Draws a node as a tinted sprite or a filled rectangle, skipping it when colour, tint and opacity
 * multiply to zero alpha.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_context.h"

namespace engine {

Rect Image::DrawRect() const {
  const Rect r = ScreenRect();
  if (!preserveAspect || !sprite || sprite->pixelSize.x <= 0 || sprite->pixelSize.y <= 0) return r;
  // The smaller ratio fits the whole sprite: 200x100 in a 300x300 rectangle scales by 1.5 to
  // 300x150, 75 pixels down.
  const float scale = std::min(std::abs(r.w) / sprite->pixelSize.x, std::abs(r.h) / sprite->pixelSize.y);
  const float w = sprite->pixelSize.x * scale, h = sprite->pixelSize.y * scale;
  return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

void Image::Draw(RenderContext& context) {
  const Color tint = Tint();
  const Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * opacity};
  if (c.a <= 0) return;
  if (sprite)
    DrawSprite(context, *sprite, DrawRect(), c);
  else
    FillRect(context, ScreenRect(), c);
}

}  // namespace engine
