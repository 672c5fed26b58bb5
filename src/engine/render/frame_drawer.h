#pragma once

#include <vector>

#include <SDL.h>

namespace engine {

class Node;
class Camera;
class SpriteRenderer;
class UiNode;
struct RenderContext;

// Draws one frame's content into an SDL renderer whose drawing area is the
// 1080 x 1920 reference: the world's sprite renderers by sorting layer, order
// in layer and tree order, through the camera; then the screen tree in tree
// order (canvases by sortOrder), opacity multiplying down, clipped where a
// node clips its children.
class FrameDrawer {
 public:
  void Draw(SDL_Renderer* sdl, Node& world, const Camera& camera, Node& screen);

 private:
  void DrawWorld(SDL_Renderer* sdl, Node& world, const Camera& camera);
  void DrawUi(Node& node, RenderContext& context, float inherited, const SDL_Rect* clip);

  std::vector<SpriteRenderer*> sprites_;
  std::vector<Node*> roots_;
};

}  // namespace engine
