#include "engine/assets/sprite.h"

namespace engine {

void DrawSprite(RenderContext&, const Sprite&, Rect, Color) {}

}  // namespace engine
