/*
 * Places a sprite in the world, projects it to reference pixels and draws it over its outlines.
 * Draw gets its rectangle from ScreenRect, which scales WorldRect by the camera; rotation stays
 * out of both and is passed as a draw option. WorldRect and Draw each work out the mirroring, so
 * the two must agree or the sprite turns about the wrong point.
 */
#include "engine/scene/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/log.h"
#include "engine/render/render_context.h"
#include "engine/scene/camera.h"
#include "engine/scene/outline.h"

namespace engine {

const std::vector<std::string>& SpriteRenderer::SortingLayers() {
  static const std::vector<std::string> layers{"Background", "Default", "Character", "Foreground", "Effect"};
  return layers;
}

int SpriteRenderer::SortingLayerIndex(std::string_view name) {
  const auto& layers = SortingLayers();
  auto it = std::find(layers.begin(), layers.end(), name);
  return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// The index is always in range, since SetSortingLayer refuses unknown names.
const std::string& SpriteRenderer::SortingLayer() const { return SortingLayers()[layer_]; }

void SpriteRenderer::SetSortingLayer(std::string_view name) {
  const int index = SortingLayerIndex(name);
  if (index < 0) {
    Log::Warning("SpriteRenderer: " + Name() + ": there is no sorting layer \"" + std::string(name) + "\"");
    return;
  }
  layer_ = index;
}

Rect SpriteRenderer::WorldRect() const {
  if (!sprite) return {WorldPosition().x, WorldPosition().y, 0, 0};
  const Vec2 scale = WorldScale();
  // The size stays positive under a negative scale; otherwise Draw would skip mirrored sprites as
  // empty.
  const Vec2 size = sprite->WorldSize() * Vec2{std::abs(scale.x), std::abs(scale.y)};
  // Mirroring turns the picture about its pivot.
  const bool mirrorX = (scale.x < 0) != flipX;
  const bool mirrorY = scale.y < 0;
  // With pivot.x 0.25 and width 4, the left edge lies 1 unit left of the node, or 3 when mirrored.
  const float px = mirrorX ? 1 - sprite->pivot.x : sprite->pivot.x;
  const float py = mirrorY ? 1 - sprite->pivot.y : sprite->pivot.y;
  const Vec2 p = WorldPosition();
  return {p.x - px * size.x, p.y - py * size.y, size.x, size.y};
}

Rect SpriteRenderer::ScreenRect(const Camera& camera) const {
  const Rect w = WorldRect();
  // World y points up, so the top edge is y + h.
  const Vec2 topLeft = camera.WorldToScreen({w.x, w.y + w.h});
  const float s = camera.Scale();
  return {topLeft.x, topLeft.y, w.w * s, w.h * s};
}

float SpriteRenderer::WorldRotation() const {
  float degrees = 0;
  for (const Node* n = this; n; n = n->Parent()) degrees += n->LocalRotation();
  return degrees;
}

std::vector<Outline*> SpriteRenderer::Outlines() const {
  std::vector<Outline*> outlines;
  for (const auto& child : Children())
    if (auto* o = dynamic_cast<Outline*>(child.get()); o && o->Visible()) outlines.push_back(o);
  return outlines;
}

void SpriteRenderer::Draw(RenderContext& context) {
  if (!sprite || !context.camera) return;
  const Rect rect = ScreenRect(*context.camera);
  if (rect.w <= 0 || rect.h <= 0) return;
  const Vec2 scale = WorldScale();
  SpriteDrawOptions options;
  options.flipX = (scale.x < 0) != flipX;
  options.flipY = scale.y < 0;
  // Negated because screen y points down, which reverses the sense of rotation.
  options.angle = -WorldRotation();
  const float px = options.flipX ? 1 - sprite->pivot.x : sprite->pivot.x;
  const float py = options.flipY ? 1 - sprite->pivot.y : sprite->pivot.y;
  // The pivot is measured from the bottom, this centre from the top: 0.25 becomes 0.75.
  options.center = {px, 1 - py};

  const float alpha = color.a * opacity;
  for (Outline* outline : Outlines()) {
    // Copies of the silhouette around the sprite; more of them for wider outlines so the ring stays closed.
    const float radius = outline->DrawnWidth() * context.camera->Scale();
    if (radius < 0.5f) continue;
    // At 100 pixels per unit, width 0.05 gives radius 5 and 16 copies; doubled to 10 it adds the
    // half-radius ring.
    const int steps = radius < 3 ? 8 : radius < 12 ? 16 : 32;
    SpriteDrawOptions shape = options;
    shape.silhouette = true;
    Color tint = outline->color;
    // The outline fades along with its sprite.
    tint.a *= alpha;
    for (float ring : {1.f, 0.5f}) {
      if (ring < 1 && radius < 6) break;
      for (int i = 0; i < steps; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * i / steps;
        const Rect at{rect.x + std::cos(a) * radius * ring, rect.y + std::sin(a) * radius * ring, rect.w, rect.h};
        DrawSprite(context, *sprite, at, tint, shape);
      }
    }
  }
  Color tint = color;
  tint.a = alpha;
  // Drawn last, to cover the silhouettes' middle.
  DrawSprite(context, *sprite, rect, tint, options);
}

}  // namespace engine
