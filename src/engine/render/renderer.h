#pragma once

#include <memory>
#include <string>

#include "engine/scene/camera.h"

struct SDL_Window;

namespace engine {

class Node;

// A part of the frame in reference pixels (x, y from the top left).
struct FrameArea {
  static constexpr int kFrameWidth = static_cast<int>(Camera::kReferenceWidth);
  static constexpr int kFrameHeight = static_cast<int>(Camera::kReferenceHeight);

  int x = 0;
  int y = 0;
  int w = kFrameWidth;
  int h = kFrameHeight;

  // True when the area is not empty and lies wholly inside the frame.
  bool InsideFrame() const {
    return w > 0 && h > 0 && x >= 0 && y >= 0 && x + w <= kFrameWidth && y + h <= kFrameHeight;
  }
};

// Draws a frame: the world tree through the camera, then the screen tree on top.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws and presents one frame.
  virtual void Render(Node& world, const Camera& camera, Node& screen) = 0;
  // Writes an area of the last frame (inside the frame) as a PNG at
  // reference size; false when it cannot.
  virtual bool SavePng(const std::string& path, const FrameArea& area, int& width, int& height) = 0;
};

// Draws into the window, scaled to fit with bars.
std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window);
// Draws into a 1080 x 1920 image in memory.
std::unique_ptr<Renderer> MakeOffscreenRenderer();

}  // namespace engine
