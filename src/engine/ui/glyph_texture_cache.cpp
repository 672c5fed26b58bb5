/*
 * Keeps rendered glyphs as textures in one process-wide map, so that a glyph is rendered again
 * only after it was dropped. Get looks a glyph up or renders it, stamps it with a rising use
 * number and hands out the texture. Each insertion adds to bytesHeld and each Erase subtracts, and
 * KeepWithinBudget evicts by the oldest stamps. The cache owns the textures, so a returned pointer
 * must not be kept: a later Get may destroy it.
 */
#include "engine/ui/glyph_texture_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

namespace {

// There is no size or style here: the font pointer stands for both. An address can be reused after
// a font is closed, hence ForgetFont.
struct Key {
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
  std::uint64_t lastUse = 0;
};

// A counter, not a time. Stamps are unique and start at 1.
std::uint64_t useCount = 0;
std::uint64_t bytesHeld = 0;
std::uint64_t budgetBytes = GlyphTextureCache::kDefaultBudgetBytes;

// A 20 x 24 glyph counts as 1920 bytes. The size must not change after insertion, or Erase would
// subtract a different amount than was added.
std::uint64_t BytesOf(const Entry& e) { return static_cast<std::uint64_t>(e.width) * e.height * 4; }

// Never destroyed: fonts closed at exit may still ask it to forget them.
std::unordered_map<Key, Entry, KeyHash>& Cache() {
  static auto* cache = new std::unordered_map<Key, Entry, KeyHash>();
  return *cache;
}

std::unordered_map<Key, Entry, KeyHash>::iterator Erase(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  bytesHeld -= std::min(bytesHeld, BytesOf(it->second));
  return Cache().erase(it);
}

template <class Pred>
void EraseIf(Pred pred) {
  auto& cache = Cache();
  for (auto it = cache.begin(); it != cache.end();) it = pred(it->first, it->second) ? Erase(it) : std::next(it);
}

// Over the budget, the glyphs used longest ago go until three quarters of it
// are left (the one just used always stays).
void KeepWithinBudget() {
  if (bytesHeld <= budgetBytes) return;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> byUse;  // last use, bytes
  for (const auto& [key, entry] : Cache()) byUse.emplace_back(entry.lastUse, BytesOf(entry));
  std::sort(byUse.begin(), byUse.end());
  std::uint64_t left = bytesHeld, cut = 0;
  // With a budget of 4194304 bytes, eviction goes on until at most 3145728 are left, so the next
  // new glyph does not trigger it again. If the newest entry is alone, cut stays 0 and nothing
  // goes.
  for (std::size_t i = 0; i + 1 < byUse.size() && left > budgetBytes / 4 * 3; ++i) {
    left -= std::min(left, byUse[i].second);
    cut = byUse[i].first;
  }
  EraseIf([cut](const Key&, const Entry& e) { return e.lastUse <= cut; });
}

}  // namespace

SDL_Texture* GlyphTextureCache::Get(SDL_Renderer* renderer, TTF_Font* font, char32_t codePoint, int& width,
                                    int& height) {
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
    // Stamped before the budget check: with lastUse still 0 the new glyph would be the first to
    // go.
    entry.lastUse = ++useCount;
    bytesHeld += BytesOf(entry);
    cache.emplace(key, entry);
    KeepWithinBudget();
    // Looked up again because the insertion and evictions leave the earlier iterator unusable.
    it = cache.find(key);
  }
  it->second.lastUse = ++useCount;
  width = it->second.width;
  height = it->second.height;
  return it->second.texture;
}

// A smaller budget takes effect at once; even with 0 the most recently used glyph stays.
void GlyphTextureCache::SetBudget(std::uint64_t bytes) {
  budgetBytes = bytes;
  KeepWithinBudget();
}

std::uint64_t GlyphTextureCache::Bytes() { return bytesHeld; }

void GlyphTextureCache::Release(SDL_Renderer* renderer) {
  EraseIf([renderer](const Key& k, const Entry&) { return k.renderer == renderer; });
}

void GlyphTextureCache::ReleaseAll() {
  EraseIf([](const Key&, const Entry&) { return true; });
}

void GlyphTextureCache::ForgetFont(TTF_Font* font) {
  EraseIf([font](const Key& k, const Entry&) { return k.font == font; });
}

// Counts the empty entries of failed renders too.
int GlyphTextureCache::Size() { return static_cast<int>(Cache().size()); }

}  // namespace engine
