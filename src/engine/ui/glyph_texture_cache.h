#pragma once

typedef struct _TTF_Font TTF_Font;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// White glyph pictures rendered by SDL_ttf, one texture per renderer, font and
// code point, tinted at draw time. Textures belong to their renderer: whoever
// destroys a renderer calls Release for it first (the engine does on exit).
class GlyphTextureCache {
 public:
  // The glyph's texture (its size in `width`, `height`), or null when it draws nothing.
  static SDL_Texture* Get(SDL_Renderer* renderer, TTF_Font* font, char32_t codePoint, int& width, int& height);
  static void Release(SDL_Renderer* renderer);
  static void ReleaseAll();
  // Drops the textures of a font that is being closed.
  static void ForgetFont(TTF_Font* font);
  static int Size();
};

}  // namespace engine
