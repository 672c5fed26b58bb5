#pragma once

#include <vector>

#include <SDL.h>

#include "engine/render/render_context.h"

namespace engine {

// Which parts of the frame on screen must be drawn again to show the next
// one, found by comparing what each drawing call drew and where: a call
// whose look or area changed, and calls that came or went, damage their old
// and new areas. The damaged areas are whole reference pixels with a small
// margin, inside the frame, merged where they touch and into a few at most.
class FrameDamage {
 public:
  static constexpr int kMargin = 2;    // reference pixels around each damaged area
  static constexpr int kMaxAreas = 4;  // more are merged, the closest first

  static std::vector<SDL_Rect> Between(const std::vector<DrawnArea>& shown, const std::vector<DrawnArea>& next);
  // The pixels the areas cover, counting overlaps once or more.
  static long long PixelsOf(const std::vector<SDL_Rect>& areas);
};

}  // namespace engine
