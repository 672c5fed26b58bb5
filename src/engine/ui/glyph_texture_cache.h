#pragma once

#include <cstdint>

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// White glyph pictures rendered by SDL_ttf, one texture per renderer, font and
// code point, tinted at draw time, within a byte budget: past it the glyphs
// used longest ago are released (a long Chinese text does not keep every
// glyph it ever showed). Textures belong to their renderer: whoever
// destroys a renderer calls Release for it first (the engine does on exit).
class GlyphTextureCache {
 public:
  static constexpr std::uint64_t kDefaultBudgetBytes = 4ull << 20;

  // The glyph's texture (its size in `width`, `height`), or null when it draws nothing.
  static SDL_Texture* Get(SDL_Renderer* renderer, TTF_Font* font, char32_t codePoint, int& width, int& height);
  static void Release(SDL_Renderer* renderer);
  static void ReleaseAll();
  // Drops the textures of a font that is being closed.
  static void ForgetFont(TTF_Font* font);
  static int Size();
  // Bytes of pixels held, and the most kept.
  static std::uint64_t Bytes();
  static void SetBudget(std::uint64_t bytes);
};

}  // namespace engine
