#include "engine/assets/sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/render/render_context.h"

namespace engine {

namespace {

// An SVG drawn at many sizes (a scale tween) keeps only its most recent few.
constexpr int kMaxSizesPerSource = 8;
// Guards against a runaway scale asking for a gigantic raster.
constexpr int kMaxRasterSide = 4096;

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  std::string source;  // path plus the silhouette flag: what the size limit counts
  std::uint64_t lastUse = 0;
};

struct RendererTextures {
  std::unordered_map<std::string, CachedTexture> textures;
  std::uint64_t uses = 0;
};

std::unordered_map<SDL_Renderer*, RendererTextures>& Caches() {
  static std::unordered_map<SDL_Renderer*, RendererTextures> caches;
  return caches;
}

// Paths that failed to load once: they are reported once and then skipped.
std::set<std::string>& FailedSources() {
  static std::set<std::string> failed;
  return failed;
}

// SVG files are read once; each new size rasterizes from memory.
std::unordered_map<std::string, std::string>& SvgSources() {
  static std::unordered_map<std::string, std::string> sources;
  return sources;
}

bool IsSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".svg";
}

const std::string* SvgText(const std::string& path) {
  auto& sources = SvgSources();
  if (auto it = sources.find(path); it != sources.end()) return &it->second;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return nullptr;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) text.append(buffer, n);
  SDL_RWclose(rw);
  return &sources.emplace(path, std::move(text)).first->second;
}

SDL_Surface* Rasterize(const std::string& path, int width, int height) {
  if (!IsSvg(path)) return IMG_Load(path.c_str());
  const std::string* text = SvgText(path);
  if (!text) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(text->data(), static_cast<int>(text->size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  return surface;
}

// White where the sprite is, with its alpha: tinted, it becomes a flat silhouette.
SDL_Surface* ToSilhouette(SDL_Surface* source) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) row[x] |= 0x00ffffffu;
  }
  SDL_UnlockSurface(s);
  return s;
}

void EvictOldSizes(RendererTextures& cache, const std::string& source) {
  int count = 0;
  auto oldest = cache.textures.end();
  for (auto it = cache.textures.begin(); it != cache.textures.end(); ++it) {
    if (it->second.source != source) continue;
    ++count;
    if (oldest == cache.textures.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
  }
  if (count >= kMaxSizesPerSource && oldest != cache.textures.end()) {
    SDL_DestroyTexture(oldest->second.texture);
    cache.textures.erase(oldest);
  }
}

SDL_Texture* TextureFor(SDL_Renderer* sdl, const Sprite& sprite, int width, int height, bool silhouette) {
  const bool svg = IsSvg(sprite.path);
  // PNGs have one texture whatever the drawn size.
  if (!svg) width = height = 0;
  const std::string source = sprite.path + (silhouette ? "|s" : "|c");
  const std::string key = source + "|" + std::to_string(width) + "x" + std::to_string(height);
  RendererTextures& cache = Caches()[sdl];
  ++cache.uses;
  if (auto it = cache.textures.find(key); it != cache.textures.end()) {
    it->second.lastUse = cache.uses;
    return it->second.texture;
  }
  if (FailedSources().count(sprite.path)) return nullptr;

  SDL_Surface* surface = Rasterize(sprite.path, width, height);
  if (!surface) {
    Log::Warning("Sprite: cannot read " + sprite.path + ": " + IMG_GetError());
    FailedSources().insert(sprite.path);
    return nullptr;
  }
  if (silhouette) {
    SDL_Surface* shape = ToSilhouette(surface);
    SDL_FreeSurface(surface);
    surface = shape;
    if (!surface) return nullptr;
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
  SDL_FreeSurface(surface);
  if (!texture) {
    Log::Warning("Sprite: cannot make a texture of " + sprite.path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (svg) EvictOldSizes(cache, source);
  cache.textures[key] = {texture, source, cache.uses};
  return texture;
}

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

}  // namespace

void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint) {
  DrawSprite(context, sprite, destination, tint, SpriteDrawOptions{});
}

void DrawSprite(RenderContext& context, const Sprite& sprite, Rect destination, Color tint,
                const SpriteDrawOptions& options) {
  if (!context.sdl) return;
  const float alpha = tint.a * context.opacity;
  if (alpha <= 0 || destination.w == 0 || destination.h == 0) return;
  // A negative size mirrors the picture.
  bool flipX = options.flipX, flipY = options.flipY;
  if (destination.w < 0) {
    destination.x += destination.w;
    destination.w = -destination.w;
    flipX = !flipX;
  }
  if (destination.h < 0) {
    destination.y += destination.h;
    destination.h = -destination.h;
    flipY = !flipY;
  }
  const int width = std::clamp(static_cast<int>(std::lround(destination.w)), 1, kMaxRasterSide);
  const int height = std::clamp(static_cast<int>(std::lround(destination.h)), 1, kMaxRasterSide);
  SDL_Texture* texture = TextureFor(context.sdl, sprite, width, height, options.silhouette);
  if (!texture) return;
  SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(alpha));
  const SDL_FRect dst{destination.x, destination.y, destination.w, destination.h};
  const SDL_FPoint center{options.center.x * destination.w, options.center.y * destination.h};
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_RenderCopyExF(context.sdl, texture, nullptr, &dst, options.angle, &center, static_cast<SDL_RendererFlip>(flip));
}

void ReleaseSpriteTextures(SDL_Renderer* renderer) {
  auto& caches = Caches();
  auto it = caches.find(renderer);
  if (it == caches.end()) return;
  for (auto& [key, entry] : it->second.textures) SDL_DestroyTexture(entry.texture);
  caches.erase(it);
}

int CachedSpriteTextureCount(SDL_Renderer* renderer) {
  auto it = Caches().find(renderer);
  return it == Caches().end() ? 0 : static_cast<int>(it->second.textures.size());
}

}  // namespace engine
