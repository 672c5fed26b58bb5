#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"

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
  // Draws and presents the frame when it would look different from the one
  // on screen; draws nothing where nobody sees it.
  virtual void Render(Node& world, const Camera& camera, Node& screen) = 0;
  // Draws the frame of this moment at reference size and writes an area of
  // it (inside the frame) as a PNG; false when it cannot.
  virtual bool SavePng(Node& world, const Camera& camera, Node& screen, const std::string& path,
                       const FrameArea& area, int& width, int& height) = 0;
  // The next Render draws whatever the fingerprint says (the window was exposed).
  virtual void Invalidate() {}
  // Rasterizes these sprites at their natural size ahead of their drawing
  // (`diskOnly`: into the disk cache alone, behind everything else).
  virtual void PrepareSprites(const std::vector<SpritePtr>& sprites, bool diskOnly = false) = 0;
  virtual void SetTextureBudget(const SpriteTextureBudget& budget) = 0;
  // Output pixels per reference pixel (a window's letterbox; 1 offscreen).
  virtual float OutputScale() const { return 1; }
  // Frames drawn so far (skipped ones not counted).
  std::uint64_t FramesDrawn() const { return framesDrawn_; }
  // Reference pixels drawn so far: a whole frame counts all of its own, a
  // frame of which only some areas were drawn again counts theirs.
  std::uint64_t PixelsDrawn() const { return pixelsDrawn_; }
  // Frames left undrawn while the pictures they show were being made.
  std::uint64_t FramesWaited() const { return framesWaited_; }

 protected:
  std::uint64_t framesDrawn_ = 0;
  std::uint64_t pixelsDrawn_ = 0;
  std::uint64_t framesWaited_ = 0;
};

// Draws into the window at its own size, scaled to fit with bars.
std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window);
// Draws into a 1080 x 1920 image in memory.
std::unique_ptr<Renderer> MakeOffscreenRenderer();

}  // namespace engine
