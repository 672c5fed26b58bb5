#include "engine/render/renderer.h"

namespace engine {

std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window*) { return nullptr; }
std::unique_ptr<Renderer> MakeOffscreenRenderer() { return nullptr; }

}  // namespace engine
