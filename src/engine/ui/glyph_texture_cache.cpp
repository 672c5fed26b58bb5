/*
 * Renders a glyph to a texture on first request and serves it from one map shared by the whole
 * program. Get fills the map on a miss; Release, ReleaseAll and ForgetFont go through EraseIf,
 * which destroys textures as it removes their entries. The cache owns the textures, so callers
 * must not destroy what Get returns.
 */
#include "engine/ui/glyph_texture_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>

namespace engine {

namespace {

struct Key {
  // A texture works only with the renderer that made it, so the same glyph is kept once per
  // renderer.
  SDL_Renderer* renderer;
  TTF_Font* font;
  char32_t codePoint;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.renderer);
    h = h * 31 + std::hash<const void*>()(k.font);
    return h * 31 + k.codePoint;
  }
};

struct Entry {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
};

// Never destroyed: fonts closed at exit may still ask it to forget them.
std::unordered_map<Key, Entry, KeyHash>& Cache() {
  static auto* cache = new std::unordered_map<Key, Entry, KeyHash>();
  return *cache;
}

template <class Pred>
void EraseIf(Pred pred) {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) {
    if (pred(it->first)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      // The erased iterator is no longer valid, so the walk goes on from the one erase returns.
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

SDL_Texture* GlyphTextureCache::Get(SDL_Renderer* renderer, TTF_Font* font, char32_t codePoint, int& width,
                                    int& height) {
  // The key has no colour: glyphs are rendered white, so one texture can be tinted to any colour.
  const Key key{renderer, font, codePoint};
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    Entry entry;
    // A failed render is kept as an empty entry so it is not retried every frame.
    if (SDL_Surface* surface = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255})) {
      entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
      entry.width = surface->w;
      entry.height = surface->h;
      SDL_FreeSurface(surface);
      if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    it = cache.emplace(key, entry).first;
  }
  width = it->second.width;
  height = it->second.height;
  return it->second.texture;
}

// Must run before the renderer is destroyed: SDL frees a renderer's textures with it, and the
// pointers kept here would dangle.
void GlyphTextureCache::Release(SDL_Renderer* renderer) {
  EraseIf([renderer](const Key& k) { return k.renderer == renderer; });
}

void GlyphTextureCache::ReleaseAll() {
  EraseIf([](const Key&) { return true; });
}

void GlyphTextureCache::ForgetFont(TTF_Font* font) {
  EraseIf([font](const Key& k) { return k.font == font; });
}

// Entries of failed renders count too.
int GlyphTextureCache::Size() { return static_cast<int>(Cache().size()); }

}  // namespace engine
