#pragma once

#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

// The natural pixel size of a picture read from its header alone, without
// decoding it: an SVG's width and height (in px, or converted at 96 dots per
// inch; the viewBox when they are missing), rounded up as the rasterizer
// does; a PNG's IHDR chunk. Nothing for another kind of file, or a header
// that gives no positive size.
std::optional<Vec2> ReadPictureSize(const std::string& path);

}  // namespace engine
