#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/assets/sprite.h"
#include "engine/core/log.h"
#include "engine/render/frame_damage.h"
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

// Draws into the window at the window's own pixel size: the renderer's logical
// size maps reference pixels onto the window with bars, and sprites are
// rasterized at the scale they show at. A frame is drawn only when its
// fingerprint differs from the one on screen (or the window was exposed, or
// a sharper picture of a sprite arrived), and never while the window is
// minimised or hidden; in software, only its damaged areas are drawn again. Screenshots draw the frame again at reference size
// into a texture of their own.
class WindowRenderer : public Renderer {
 public:
  explicit WindowRenderer(SDL_Window* window) : window_(window) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A software renderer puts its frames straight into the window: by default
    // SDL would show them through an OpenGL texture, which without a GPU loads
    // a whole software GL (tens of megabytes) and spends a core on it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl_) {
      Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
      sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
      Log::Error(std::string("The window has no renderer: ") + SDL_GetError());
      return;
    }
    keepsPixels_ = KeepsPixels(sdl_);
  }

  ~WindowRenderer() override {
    if (!sdl_) return;
    ReleaseSpriteTextures(sdl_);
    SDL_DestroyRenderer(sdl_);
  }

  void Render(Node& world, const Camera& camera, Node& screen) override {
    if (!sdl_) return;
    if (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
      stale_ = true;  // drawn again once shown
      return;
    }
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(sdl_, &outputW, &outputH);
    const bool resized = outputW != outputW_ || outputH != outputH_;
    const bool sharper = BeginSpriteFrame(sdl_) > 0;
    FrameFingerprint next = drawer_.Print(world, camera, screen, sdl_, WindowScale());
    if (!stale_ && !resized && WaitsForPictures(next)) return;
    const bool whole = stale_ || resized || sharper || !keepsPixels_;
    if (!whole && next.value == shown_.value) return;
    outputW_ = outputW;
    outputH_ = outputH;
    std::vector<SDL_Rect> areas;
    if (!whole) areas = FrameDamage::Between(shown_.areas, next.areas);
    if (whole || FrameDamage::PixelsOf(areas) > kWidth * kHeight / 2) DrawWhole(world, camera, screen);
    else if (!areas.empty()) DrawAreas(world, camera, screen, areas);
    EndSpriteFrame(sdl_);
    shown_ = std::move(next);
    stale_ = false;
  }

  void Invalidate() override { stale_ = true; }
  void SetTextureBudget(const SpriteTextureBudget& budget) override {
    if (sdl_) SetSpriteTextureBudget(sdl_, budget);
  }

  void PrepareSprites(const std::vector<SpritePtr>& sprites, bool diskOnly) override {
    if (!sdl_) return;
    engine::PrepareSprites(sdl_, sprites, WindowScale(), diskOnly);
  }
  float OutputScale() const override { return sdl_ ? WindowScale() : 1; }

  bool SavePng(Node& world, const Camera& camera, Node& screen, const std::string& path, const FrameArea& area,
               int& width, int& height) override {
    SDL_Texture* target =
        sdl_ ? SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight) : nullptr;
    if (!target || SDL_SetRenderTarget(sdl_, target) != 0) {
      if (target) SDL_DestroyTexture(target);
      Log::Warning("Screenshot: this window's renderer cannot draw into a picture");
      return false;
    }
    BeginSpriteFrame(sdl_);
    drawer_.Draw(sdl_, world, camera, screen, 1, /*standIns=*/false);
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface && SDL_RenderReadPixels(sdl_, &rect, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_DestroyTexture(target);
    stale_ = true;  // the window's own frame is drawn again at its size
    if (ok) ok = WritePng(surface, path, width, height);
    else Log::Warning(std::string("Screenshot: cannot read the frame: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return ok;
  }

 private:
  // The scale at which the window shows reference pixels (the letterbox's).
  float WindowScale() const {
    int outputW = 0, outputH = 0;
    SDL_GetRendererOutputSize(sdl_, &outputW, &outputH);
    return std::min(static_cast<float>(outputW) / kWidth, static_cast<float>(outputH) / kHeight);
  }

  // The logical size letterboxes the frame into the window, but only while
  // drawing: while it is in force SDL rewrites pointer events (mouse
  // positions into logical pixels, finger positions into 0..1 of the
  // letterboxed area, clamped to its edge so a touch in a bar would land on
  // the frame's edge). Cleared, events keep window coordinates and the
  // engine maps them once.
  float BeginLetterbox() {
    SDL_RenderSetLogicalSize(sdl_, kWidth, kHeight);
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(sdl_, &scaleX, &scaleY);
    return scaleX;
  }

  void DrawWhole(Node& world, const Camera& camera, Node& screen) {
    // The first frame makes what it shows on the spot: a whole picture at once.
    drawer_.Draw(sdl_, world, camera, screen, BeginLetterbox(), /*standIns=*/framesDrawn_ > 0);
    SDL_RenderPresent(sdl_);
    SDL_RenderSetLogicalSize(sdl_, 0, 0);
    ++framesDrawn_;
    pixelsDrawn_ += static_cast<std::uint64_t>(kWidth) * kHeight;
  }

  // Draws only the damaged areas over the frame on screen and puts just
  // those on the window: a small animation costs its own pixels alone.
  void DrawAreas(Node& world, const Camera& camera, Node& screen, const std::vector<SDL_Rect>& areas) {
    const float scale = BeginLetterbox();
    for (const SDL_Rect& area : areas) drawer_.Draw(sdl_, world, camera, screen, scale, /*standIns=*/true, &area);
    SDL_RenderFlush(sdl_);
    SDL_RenderSetLogicalSize(sdl_, 0, 0);
    std::vector<SDL_Rect> shown;
    for (const SDL_Rect& area : areas) shown.push_back(InWindow(area));
    SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size()));
    ++framesDrawn_;
    pixelsDrawn_ += static_cast<std::uint64_t>(FrameDamage::PixelsOf(areas));
  }

  // An area of reference pixels as the window's pixels it shows in, a pixel wider each side.
  SDL_Rect InWindow(const SDL_Rect& area) const {
    const float scale = WindowScale();
    const float offsetX = std::floor((outputW_ - kWidth * scale) / 2), offsetY = std::floor((outputH_ - kHeight * scale) / 2);
    const int x0 = std::max(0, static_cast<int>(std::floor(offsetX + area.x * scale)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(offsetY + area.y * scale)) - 1);
    const int x1 = std::min(outputW_, static_cast<int>(std::ceil(offsetX + (area.x + area.w) * scale)) + 1);
    const int y1 = std::min(outputH_, static_cast<int>(std::ceil(offsetY + (area.y + area.h) * scale)) + 1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }

  // A frame that lacks pictures (a scene's first visit) leaves the last one
  // on screen while the worker makes them, so no frame stops to rasterize;
  // after kLongestWait it is drawn without them, and again as they come.
  // The very first frame never waits: a picture shows at once.
  bool WaitsForPictures(const FrameFingerprint& next) {
    if (next.picturesMissing == 0 || framesDrawn_ == 0) {
      lacking_ = false;
      return false;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!lacking_) waitingSince_ = now;
    lacking_ = true;  // until a frame lacks nothing: one wait, however long the pictures take
    const bool wait = now - waitingSince_ < kLongestWait;
    if (wait) ++framesWaited_;
    return wait;
  }

  // Only SDL's software renderer draws into the window's own pixels, which
  // stay from one frame to the next; others draw each frame afresh.
  static bool KeepsPixels(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(sdl, &info) == 0 && info.name && std::string(info.name) == "software";
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  FrameDrawer drawer_;
  static constexpr std::chrono::milliseconds kLongestWait{250};

  FrameFingerprint shown_;
  std::chrono::steady_clock::time_point waitingSince_;
  bool lacking_ = false;
  bool stale_ = true;
  bool keepsPixels_ = false;
  int outputW_ = 0, outputH_ = 0;
};

// Draws in software into a reference-size image in memory, only when a
// screenshot asks: nobody sees the frames in between.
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

  void Render(Node&, const Camera&, Node&) override {}
  void SetTextureBudget(const SpriteTextureBudget& budget) override {
    if (sdl_) SetSpriteTextureBudget(sdl_, budget);
  }

  // Nothing ahead of time: only screenshots draw, and they rasterize what they show.
  void PrepareSprites(const std::vector<SpritePtr>&, bool) override {}

  bool SavePng(Node& world, const Camera& camera, Node& screen, const std::string& path, const FrameArea& area,
               int& width, int& height) override {
    if (!sdl_) return false;
    BeginSpriteFrame(sdl_);
    drawer_.Draw(sdl_, world, camera, screen, 1, /*standIns=*/false);
    SDL_RenderFlush(sdl_);  // the queued drawing into the surface
    EndSpriteFrame(sdl_);
    ++framesDrawn_;
    pixelsDrawn_ += static_cast<std::uint64_t>(kWidth) * kHeight;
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
