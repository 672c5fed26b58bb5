#pragma once

#include <string>

#include "core/game_types.h"
#include "engine/core/math.h"
#include "widgets/canvas_ui.h"
#include "widgets/pool_object.h"

namespace tumo {

// Stands in for a pooled screen kind whose own screen is not built yet: a
// panel of the given size with the kind's name on it, so it shows where it
// is placed and can be taken and given back like the real one.
class PlaceholderLayer : public CanvasUI {
 public:
  PlaceholderLayer(ObjectType type, engine::Vec2 size, bool locksScene);
};

// Stands in for a pooled world kind (scene objects, fish, papers, the music
// player) that is not built yet: a plain node named after the kind.
class PlaceholderObject : public engine::Node {
 public:
  explicit PlaceholderObject(ObjectType type) : engine::Node(EnumNameString(type)) {}
};

// Stands in for a visual effect: plays for a second, then goes back to the pool.
class PlaceholderEffect : public PooledEffect {
 public:
  explicit PlaceholderEffect(VFXType type) : PooledEffect(EnumNameString(type), 1.f) {}
};

}  // namespace tumo
