/*
 * Finds the outlined sprite through the parent node and works out the outline's width, which
 * SpriteRenderer::Draw multiplies by the camera scale into a pixel radius.
 */
#include "engine/scene/outline.h"

#include <algorithm>

#include "engine/scene/sprite_renderer.h"
#include "engine/ui/readability.h"

namespace engine {

SpriteRenderer* Outline::Target() const { return dynamic_cast<SpriteRenderer*>(Parent()); }

float Outline::DrawnWidth() const {
  return Readability::Current().highContrast ? width * kHighContrastWidening : width;
}

void Outline::Refresh() {
  width = std::max(0.f, width);
  color.a = std::clamp(color.a, 0.f, 1.f);
}

}  // namespace engine
