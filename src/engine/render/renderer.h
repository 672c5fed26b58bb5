#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Node;
class Camera;

// Draws a frame: the world tree through the camera, then the screen tree on top.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws and presents one frame.
  virtual void Render(Node& world, const Camera& camera, Node& screen) = 0;
  // Writes the last frame as a PNG at reference size; false when it cannot.
  virtual bool SavePng(const std::string& path, int& width, int& height) = 0;
};

// Draws into the window, scaled to fit with bars.
std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window);
// Draws into a 1080 x 1920 image in memory.
std::unique_ptr<Renderer> MakeOffscreenRenderer();

}  // namespace engine
