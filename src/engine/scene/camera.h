#pragma once

#include "engine/core/math.h"

namespace engine {

// The orthographic main camera. 100 world pixels per unit at the reference
// height: the view is 19.2 units tall (orthographic size 9.6) and 10.8 wide.
// World y points up; screen (reference pixel) y points down.
class Camera {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;
  static constexpr float kPixelsPerUnit = 100;

  Vec2 position{};          // world point at the centre of the screen
  float orthographicSize = kReferenceHeight / kPixelsPerUnit / 2;

  // Reference pixels per world unit.
  float Scale() const { return kReferenceHeight / (2 * orthographicSize); }
  Vec2 WorldToScreen(Vec2 world) const {
    const float s = Scale();
    return {kReferenceWidth / 2 + (world.x - position.x) * s, kReferenceHeight / 2 - (world.y - position.y) * s};
  }
  Vec2 ScreenToWorld(Vec2 screen) const {
    const float s = Scale();
    return {position.x + (screen.x - kReferenceWidth / 2) / s, position.y - (screen.y - kReferenceHeight / 2) / s};
  }
  // Width of the view in world units.
  float WorldWidth() const { return kReferenceWidth / Scale(); }
};

}  // namespace engine
