#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/render/render_context.h"

namespace engine {

class Node;
class Camera;
class SpriteRenderer;
class UiNode;

// Draws one frame's content into an SDL renderer whose drawing area is the
// 1080 x 1920 reference: the world's sprite renderers by sorting layer, order
// in layer and tree order, through the camera; then the screen tree in tree
// order (canvases by sortOrder), opacity multiplying down, clipped where a
// node clips its children.
class FrameDrawer {
 public:
  // `pixelScale`: output pixels per reference pixel, at which sprites are
  // rasterized; `standIns`: see RenderContext; `area`: only that part of
  // the frame is drawn again (reference pixels), the rest left as it was.
  void Draw(SDL_Renderer* sdl, Node& world, const Camera& camera, Node& screen, float pixelScale = 1,
            bool standIns = false, const SDL_Rect* area = nullptr);
  // What the frame would show, drawn with no renderer: its hash alone, or
  // with each drawing call's area (and, given the renderer and scale it will
  // be drawn with, the pictures it lacks there, asked of the worker).
  std::uint64_t Fingerprint(Node& world, const Camera& camera, Node& screen);
  FrameFingerprint Print(Node& world, const Camera& camera, Node& screen, SDL_Renderer* textures = nullptr,
                         float pixelScale = 1);

 private:
  void Walk(RenderContext context, Node& world, const Camera& camera, Node& screen);
  void DrawWorld(RenderContext context, Node& world, const Camera& camera);
  void DrawUi(Node& node, RenderContext& context, float inherited, const SDL_Rect* clip);

  std::vector<SpriteRenderer*> sprites_;
  std::vector<Node*> roots_;
};

}  // namespace engine
