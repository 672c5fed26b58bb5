#include "engine/render/renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/render/frame_drawer.h"
#include "engine/scene/camera.h"

namespace engine {

namespace {

constexpr int kWidth = FrameArea::kFrameWidth;
constexpr int kHeight = FrameArea::kFrameHeight;

bool WritePng(SDL_Surface* surface, const std::string& path, int& width, int& height) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log::Warning("Screenshot: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  width = surface->w;
  height = surface->h;
  return true;
}

// Draws into the window. Frames are drawn into a reference-size texture when
// the renderer can, which is then scaled into the window with bars (and read
// back for screenshots); otherwise straight into the window through the
// renderer's logical size.
class WindowRenderer : public Renderer {
 public:
  explicit WindowRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
      Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
      sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
      Log::Error(std::string("The window has no renderer: ") + SDL_GetError());
      return;
    }
    target_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
  }

  ~WindowRenderer() override {
    if (!sdl_) return;
    ReleaseSpriteTextures(sdl_);
    if (target_) SDL_DestroyTexture(target_);
    SDL_DestroyRenderer(sdl_);
  }

  void Render(Node& world, const Camera& camera, Node& screen) override {
    if (!sdl_) return;
    // The logical size letterboxes the frame into the window, but only while
    // drawing: while it is in force SDL rewrites pointer events (mouse
    // positions into logical pixels, finger positions into 0..1 of the
    // letterboxed area, clamped to its edge so a touch in a bar would land on
    // the frame's edge). Cleared, events keep window coordinates and the
    // engine maps them once.
    SDL_RenderSetLogicalSize(sdl_, kWidth, kHeight);
    if (target_ && SDL_SetRenderTarget(sdl_, target_) == 0) {
      drawer_.Draw(sdl_, world, camera, screen);
      SDL_SetRenderTarget(sdl_, nullptr);
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
      SDL_RenderClear(sdl_);
      SDL_RenderCopy(sdl_, target_, nullptr, nullptr);
    } else {
      drawer_.Draw(sdl_, world, camera, screen);
    }
    SDL_RenderPresent(sdl_);
    SDL_RenderSetLogicalSize(sdl_, 0, 0);
  }

  bool SavePng(const std::string& path, const FrameArea& area, int& width, int& height) override {
    if (!sdl_ || !target_ || SDL_SetRenderTarget(sdl_, target_) != 0) {
      Log::Warning("Screenshot: this window's renderer cannot read its frames back");
      return false;
    }
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface && SDL_RenderReadPixels(sdl_, &rect, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(sdl_, nullptr);
    if (ok) ok = WritePng(surface, path, width, height);
    else Log::Warning(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
  }

 private:
  SDL_Renderer* sdl_ = nullptr;
  SDL_Texture* target_ = nullptr;
  FrameDrawer drawer_;
};

// Draws in software into a reference-size image in memory.
class OffscreenRenderer : public Renderer {
 public:
  OffscreenRenderer() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) Log::Error(std::string("The offscreen renderer could not start: ") + SDL_GetError());
  }

  ~OffscreenRenderer() override {
    if (sdl_) {
      ReleaseSpriteTextures(sdl_);
      SDL_DestroyRenderer(sdl_);
    }
    if (surface_) SDL_FreeSurface(surface_);
  }

  void Render(Node& world, const Camera& camera, Node& screen) override {
    if (!sdl_) return;
    drawer_.Draw(sdl_, world, camera, screen);
    SDL_RenderPresent(sdl_);  // flushes the queued drawing into the surface
  }

  bool SavePng(const std::string& path, const FrameArea& area, int& width, int& height) override {
    if (!sdl_) return false;
    SDL_RenderFlush(sdl_);
    // The area is a view into the frame's pixels, not a copy.
    auto* first = static_cast<Uint8*>(surface_->pixels) + area.y * surface_->pitch + area.x * 4;
    SDL_Surface* part =
        SDL_CreateRGBSurfaceWithFormatFrom(first, area.w, area.h, 32, surface_->pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!part) return false;
    const bool ok = WritePng(part, path, width, height);
    SDL_FreeSurface(part);
    return ok;
  }

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  FrameDrawer drawer_;
};

}  // namespace

std::unique_ptr<Renderer> MakeWindowRenderer(SDL_Window* window) { return std::make_unique<WindowRenderer>(window); }
std::unique_ptr<Renderer> MakeOffscreenRenderer() { return std::make_unique<OffscreenRenderer>(); }

}  // namespace engine
