#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/ui/glyph_texture_cache.h"
#include "tumo_build_paths.h"

using namespace engine;

// Past its budget the cache lets go of the glyphs used longest ago: a long
// text keeps the bytes bounded, the glyph just used stays, and a glyph let go
// comes back drawn again when asked for.
TEST(GlyphTextureCache, KeepsWithinItsBudgetReleasingTheLeastRecentlyUsed) {
  const bool started = TTF_WasInit() == 0;
  if (started) {
    ASSERT_EQ(TTF_Init(), 0);
  }
  TTF_Font* font = TTF_OpenFont((std::string(TUMO_TEST_ASSETS) + "/fonts/DejaVuSans.ttf").c_str(), 48);
  ASSERT_NE(font, nullptr);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(renderer, nullptr);
  int w = 0, h = 0;
  ASSERT_NE(GlyphTextureCache::Get(renderer, font, U'M', w, h), nullptr);
  const std::uint64_t glyph = static_cast<std::uint64_t>(w) * h * 4;
  const std::uint64_t budget = glyph * 20;
  GlyphTextureCache::SetBudget(budget);

  SDL_Texture* last = nullptr;
  for (char32_t c = U'A'; c < U'A' + 150; ++c) {
    last = GlyphTextureCache::Get(renderer, font, c, w, h);
    EXPECT_LE(GlyphTextureCache::Bytes(), budget) << static_cast<int>(c);
  }
  EXPECT_LT(GlyphTextureCache::Size(), 150);
  EXPECT_EQ(GlyphTextureCache::Get(renderer, font, U'A' + 149, w, h), last) << "the last glyph is still there";
  const int before = GlyphTextureCache::Size();
  EXPECT_NE(GlyphTextureCache::Get(renderer, font, U'A', w, h), nullptr) << "a released glyph is drawn again";
  EXPECT_GT(w, 0);
  EXPECT_LE(GlyphTextureCache::Size(), before + 1);

  GlyphTextureCache::SetBudget(GlyphTextureCache::kDefaultBudgetBytes);
  GlyphTextureCache::Release(renderer);
  EXPECT_EQ(GlyphTextureCache::Bytes(), 0u);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  TTF_CloseFont(font);
  if (started) TTF_Quit();
}
